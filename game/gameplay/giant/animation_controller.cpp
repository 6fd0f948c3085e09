/*
 * Turns level events into animator triggers for the giant. Start and revive arrive through their
 * own event types, the rest through the hub, and the handlers send their trigger to whichever
 * animator is set at that moment. The start, falls and deaths are also recorded in state, which
 * OnRevive reads to decide whether there is anything to get up from.
 */
#include "game/gameplay/giant/animation_controller.h"

#include "engine/animation/animator.h"
#include "engine/animation/particles/particle_system.h"
#include "engine/scene/reflection.h"
#include "game/core/events/level_events.h"
#include "game/flow/require_hub.h"
#include "game/gameplay/giant/player_controller.h"

void AnimationController::Awake() {
    Events& hub = RequireHub("AnimationController");
    Keep(LevelStarted::Subscribe<&AnimationController::OnLevelStarted>(this));
    Keep(ReviveUsed::Subscribe<&AnimationController::OnRevive>(this));
    Keep(hub.LevelWin.Subscribe<&AnimationController::OnLevelWin>(this));
    Keep(hub.BridgeDestroyed.Subscribe<&AnimationController::OnBridgeDestroyed>(this));
    Keep(hub.AirFunTop.Subscribe<&AnimationController::OnAirFunTop>(this));
    // A mouse hole and a wall hit end the same way, so both events share one handler.
    Keep(hub.MouseHole.Subscribe<&AnimationController::OnDeath>(this));
    Keep(hub.WallHitting.Subscribe<&AnimationController::OnDeath>(this));
    Keep(hub.Climbing.Subscribe<&AnimationController::OnClimbing>(this));
}

void AnimationController::Trigger(const char* name) {
    if (engine::Animator* target = animator.Get()) {
        target->SetTrigger(name);
    }
}

void AnimationController::OnLevelStarted() {
    Trigger("isRun");
    state = AnimState::run;
}

void AnimationController::OnRevive() {
    // A dance or a climb is not written to state, so this test sees the last start, fall or death.
    // A giant still in run ignores the event.
    if (state != AnimState::death && state != AnimState::fall) {
        return;
    }
    if (engine::Animator* target = animator.Get()) {
        // The animator is enabled before the trigger is set, so a revive also works on one that
        // was switched off.
        target->SetEnabled(true);
        target->SetTrigger("isRevive");
    }
}

void AnimationController::OnLevelWin() {
    Trigger("isDance");
}

void AnimationController::OnBridgeDestroyed() {
    Trigger("isFall");
    state = AnimState::fall;
}

void AnimationController::OnAirFunTop() {
    // Only the big giant falls here. For the other sizes neither the animation nor state changes,
    // so a later revive does not count the updraft as a fall.
    if (PlayerController::scale != Scale::Big) {
        return;
    }
    Trigger("isFall");
    state = AnimState::fall;
}

void AnimationController::OnDeath() {
    if (engine::ParticleSystem* effect = explosion.Get()) {
        effect->Play();
    }
    Trigger("isDeath");
    state = AnimState::death;
}

void AnimationController::OnClimbing() {
    Trigger("isClimbing");
}

void AnimationController::Reflect(engine::TypeBuilder<AnimationController>& type) {
    type.Field("animator", &AnimationController::animator)
        .Field("explosion", &AnimationController::explosion)
        .Field("state", &AnimationController::state);
}
