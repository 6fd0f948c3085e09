/*
 * Sets the camera's z every frame from the giant's z plus an offset measured at the level start,
 * while x stays put and y changes just during the win motion. Events steer it through two flags
 * and a running fall-back distance that LateUpdate reads. A spawn has to come before the start
 * event, because the offset is taken from wherever the camera stands at that moment.
 */
#include "game/camera/camera_controller.h"

#include "engine/scene/reflection.h"
#include "engine/scene/transform.h"
#include "game/core/events/level_events.h"
#include "game/flow/events.h"
#include "game/flow/require_hub.h"
#include "game/gameplay/giant/player_controller.h"

namespace {

constexpr float SinkFloor = 10.0f;
constexpr float SinkPerFrame = 0.09f;
constexpr float FallBackPerFrame = 0.03f;

// Null while there is no giant; both callers check for that.
engine::Transform* Giant() {
    return PlayerController::playerTransform.Get();
}

}  // namespace

void CameraController::Awake() {
    Events& hub = RequireHub("CameraController");
    // Taken before the subscriptions, so a spawn event finds a valid position to return to.
    startPosition = GetTransform().Position();
    Keep(LevelStarted::Subscribe<&CameraController::OnLevelStarted>(this));
    Keep(LevelFinished::Subscribe<&CameraController::OnLevelFinished>(this));
    Keep(hub.LevelSpawned.Subscribe<&CameraController::OnLevelSpawned>(this));
    Keep(hub.LevelWin.Subscribe<&CameraController::OnLevelWin>(this));
}

void CameraController::OnLevelSpawned(CustomLevel*) {
    decrease = 0.0f;
    GetTransform().SetPosition(startPosition);
    isWin = false;
    StopAllCoroutines();
}

void CameraController::OnLevelStarted() {
    if (engine::Transform* giant = Giant()) {
        // With the camera at z -12 and the giant at 0, offset.z is -12, and a giant at 30 puts the
        // camera at 18.
        offset = GetTransform().Position() - giant->Position();
    }
    isMove = true;
}

void CameraController::OnLevelFinished() {
    isMove = false;
}

void CameraController::OnLevelWin() {
    isWin = true;
}

void CameraController::LateUpdate() {
    engine::Transform* giant = Giant();
    if (!isMove || giant == nullptr) {
        return;
    }
    engine::Transform& self = GetTransform();
    const engine::Vector3 own = self.Position();
    const float giantZ = giant->Position().z;
    // Per frame, not per second: the win motion is a fixed step of the view each frame.
    if (isWin && own.y > SinkFloor) {
        // The old decrease is used before it grows, so the first win frame sinks without falling
        // back. From a height of 19 the sink takes about 100 frames.
        self.SetPosition({own.x, own.y - SinkPerFrame, offset.z + giantZ - decrease});
        decrease += FallBackPerFrame;
    } else {
        self.SetPosition({own.x, own.y, offset.z + giantZ});
    }
}

void CameraController::Reflect(engine::TypeBuilder<CameraController>& type) {
    type.Field("offset", &CameraController::offset)
        .Field("startPosition", &CameraController::startPosition)
        .Field("isWin", &CameraController::isWin)
        .Field("isMove", &CameraController::isMove)
        .Field("decrease", &CameraController::decrease);
}
