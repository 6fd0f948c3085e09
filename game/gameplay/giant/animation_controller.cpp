/*
 * Turns game events into animator triggers and remembers the last run, death or fall in state.
 * Level start and revive come from static events, the others from the hub, and each subscription
 * made in Awake is undone in OnDestroy. The handlers go through the animator reference at the
 * moment of the event, so they reach whichever model was handed over last. The remembered state
 * matters to OnRevive alone, which plays only after a death or a fall.
 */
#include "game/gameplay/giant/animation_controller.h"

#include "engine/animation/animator.h"
#include "engine/animation/particles/particle_system.h"
#include "game/core/events/level_events.h"
#include "game/flow/require_hub.h"
#include "game/gameplay/giant/player_controller.h"

void AnimationController::Awake() {
    Events& hub = RequireHub("AnimationController");
    LevelStarted::AddListener<&AnimationController::OnLevelStarted>(this);
    ReviveUsed::AddListener<&AnimationController::OnRevive>(this);
    hub.LevelWin.Add<&AnimationController::OnLevelWin>(this);
    hub.BridgeDestroyed.Add<&AnimationController::OnBridgeDestroyed>(this);
    hub.AirFunTop.Add<&AnimationController::OnAirFunTop>(this);
    hub.MouseHole.Add<&AnimationController::OnDeath>(this);
    hub.WallHitting.Add<&AnimationController::OnDeath>(this);
    hub.Climbing.Add<&AnimationController::OnClimbing>(this);
}

void AnimationController::OnDestroy() {
    LevelStarted::RemoveListener<&AnimationController::OnLevelStarted>(this);
    ReviveUsed::RemoveListener<&AnimationController::OnRevive>(this);
    // The two static events above need no hub, so they are released even when the hub has already
    // gone.
    if (Events* hub = Events::Instance()) {
        hub->LevelWin.Remove<&AnimationController::OnLevelWin>(this);
        hub->BridgeDestroyed.Remove<&AnimationController::OnBridgeDestroyed>(this);
        hub->AirFunTop.Remove<&AnimationController::OnAirFunTop>(this);
        hub->MouseHole.Remove<&AnimationController::OnDeath>(this);
        hub->WallHitting.Remove<&AnimationController::OnDeath>(this);
        hub->Climbing.Remove<&AnimationController::OnClimbing>(this);
    }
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
    if (state != AnimState::death && state != AnimState::fall) {
        return;
    }
    if (engine::Animator* target = animator.Get()) {
        // Switched on before the trigger, in case the animator was turned off since the death or
        // the fall.
        target->SetEnabled(true);
        target->SetTrigger("isRevive");
    }
}

void AnimationController::OnLevelWin() {
    // Dance leaves state alone, as climbing does, so neither changes whether a later revive is
    // accepted.
    Trigger("isDance");
}

void AnimationController::OnBridgeDestroyed() {
    Trigger("isFall");
    state = AnimState::fall;
}

void AnimationController::OnAirFunTop() {
    // An updraft brings down only a big giant; at another size neither the trigger nor the state
    // changes.
    if (PlayerController::scale != Scale::Big) {
        return;
    }
    Trigger("isFall");
    state = AnimState::fall;
}

// Serves both the mouse hole and the wall hit. The state is set even without an animator or an
// explosion effect.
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
