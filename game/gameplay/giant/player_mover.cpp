/*
 * Pulls its object down at a fixed speed without acceleration, so a long fall is no faster than a
 * short one.
 */
#include "game/gameplay/giant/player_mover.h"

#include "engine/core/log.h"
#include "engine/physics/character_controller.h"
#include "engine/scene/reflection.h"
#include "engine/time/time.h"

void PlayerMover::Start() {
    character = GetComponent<engine::CharacterController>();
    if (!character) {
        engine::Log::Error("PlayerMover on '" + GetGameObject().Path() +
                           "' needs a CharacterController on the same object.");
    }
}

void PlayerMover::FixedUpdate() {
    if (engine::CharacterController* mover = character.Get()) {
        // The speed is 10 units per second, so a step of 0.02 s moves it down by 0.2 units.
        mover->Move(engine::Vector3(0.0f, -10.0f, 0.0f) * engine::Time::FixedDeltaTime());
    }
}

void PlayerMover::Reflect(engine::TypeBuilder<PlayerMover>& type) {
    (void)type;
}
