/*
 * Carries the giant forward by a velocity that is applied in each fixed step while the game runs
 * and isMoving is set. A climb clears isMoving, leaves the position to a timed chain of tweens,
 * then sets it again and tells the hub. The revive move is a tween too, but leaves isMoving alone.
 */
#include "game/gameplay/giant/player_moving.h"

#include "engine/scene/reflection.h"
#include "engine/scene/transform.h"
#include "engine/time/time.h"
#include "engine/tween/transform_tweens.h"
#include "game/core/events/level_events.h"
#include "game/flow/game.h"
#include "game/flow/require_hub.h"

void PlayerMoving::Awake() {
    movingTransform = &GetTransform();
    isMoving = true;
    Events& hub = RequireHub("PlayerMoving");
    Keep(hub.Climbing.Subscribe<&PlayerMoving::OnClimbing>(this));
    Keep(hub.SpeedIncreased.Subscribe<&PlayerMoving::OnSpeedIncreased>(this));
    Keep(ReviveUsed::Subscribe<&PlayerMoving::OnReviveUsed>(this));
}

void PlayerMoving::Start() {
    // Replaces any direction loaded through reflection; speed is the value that counts.
    direction = engine::Vector3(0.0f, 0.0f, speed);
}

void PlayerMoving::FixedUpdate() {
    const Game* game = Game::Instance();
    if (game == nullptr || game->state != State::GameIsRunning || !isMoving) {
        return;
    }
    GetTransform().Translate(direction * engine::Time::FixedDeltaTime(), engine::Space::Self);
}

void PlayerMoving::OnClimbing() {
    isMoving = false;
    StartCoroutine(Climbing());
}

void PlayerMoving::OnSpeedIncreased() {
    // Taken from speed and not from the current z, so boosts do not add up: a speed of 10 gives 13
    // after one boost and after two.
    direction.z = speed * 1.3f;
}

void PlayerMoving::OnReviveUsed() {
    if (const Game* game = Game::Instance()) {
        engine::DOMove(GetTransform(), game->revivePosition, 2.0f);
    }
}

engine::Routine PlayerMoving::Climbing() {
    engine::Transform& self = GetTransform();
    isMoving = false;
    co_await engine::WaitForSeconds(0.7f);
    // The heights are fixed targets, while the forward 9 is added to the current z. The forward
    // move starts 1.5 s into this 2.5 s rise, so the two overlap.
    engine::DOMoveY(self, 14.0f, 2.5f);
    co_await engine::WaitForSeconds(1.5f);
    engine::DOMoveZ(self, self.Position().z + 9.0f, 0.7f);
    co_await engine::WaitForSeconds(0.6f);
    // The run resumes while this last rise is still under way.
    engine::DOMoveY(self, 16.0f, 0.5f);
    isMoving = true;
    // Reached 2.8 s after the climb began (0.7 + 1.5 + 0.6). PlayerController allows steering
    // again on this event.
    if (Events* hub = Events::Instance()) {
        hub->EndClimbing();
    }
}

void PlayerMoving::Reflect(engine::TypeBuilder<PlayerMoving>& type) {
    type.Field("speed", &PlayerMoving::speed)
        .Field("direction", &PlayerMoving::direction)
        .Field("isMoving", &PlayerMoving::isMoving);
}
