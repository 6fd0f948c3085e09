/*
 * Drives an enemy giant along its own facing through its character controller, one fixed step at a
 * time. The run animation is started separately by the level start event, so movement does not
 * depend on the animator.
 */
#include "game/gameplay/battle/gigant_moving.h"

#include "engine/animation/animator.h"
#include "engine/physics/character_controller.h"
#include "engine/scene/reflection.h"
#include "engine/scene/transform.h"
#include "engine/time/time.h"
#include "game/core/events/level_events.h"
#include "game/flow/game.h"

void GigantMoving::Awake() {
    Keep(LevelStarted::Subscribe<&GigantMoving::OnLevelStarted>(this));
}

void GigantMoving::OnLevelStarted() {
    if (engine::Animator* giant = animator.Get()) {
        giant->SetTrigger("isRun");
    }
}

void GigantMoving::FixedUpdate() {
    const Game* game = Game::Instance();
    engine::CharacterController* mover = controller.Get();
    // Checked at every step, so the giant halts as soon as the run is no longer on.
    if (game == nullptr || game->state != State::GameIsRunning || mover == nullptr) {
        return;
    }
    // Scaled by the step: speed 5 with a step of 0.02 moves it 0.1.
    mover->Move(GetTransform().Forward() * speed * engine::Time::FixedDeltaTime());
}

void GigantMoving::Reflect(engine::TypeBuilder<GigantMoving>& type) {
    type.Field("controller", &GigantMoving::controller)
        .Field("animator", &GigantMoving::animator)
        .Field("speed", &GigantMoving::speed);
}
