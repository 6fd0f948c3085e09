/*
 * Computes the rig camera's follow offset from the seconds elapsed since the win and writes it
 * each frame while the orbit runs. The offset is a function of time alone, so resetting elapsed
 * and placing it again returns the view to its start. Separately, each spawn starts a wait that
 * hands the camera its new target.
 */
#include "game/camera/finish_camera_orbit.h"

#include <algorithm>
#include <cmath>

#include "engine/camera_rig/virtual_camera.h"
#include "engine/scene/reflection.h"
#include "engine/time/time.h"
#include "game/camera/rig_camera.h"
#include "game/flow/events.h"
#include "game/flow/require_hub.h"
#include "game/gameplay/giant/player_moving.h"

void FinishCameraOrbit::Awake() {
    Events& hub = RequireHub("FinishCameraOrbit");
    rigCamera = FindRigCamera(*this, "FinishCameraOrbit");
    Keep(hub.LevelSpawned.Subscribe<&FinishCameraOrbit::OnLevelSpawned>(this));
    Keep(hub.CameraWin.Subscribe<&FinishCameraOrbit::OnCameraWin>(this));
    // Gives the camera its starting offset even before the first spawn event.
    PlaceOffset();
}

void FinishCameraOrbit::OnLevelSpawned(CustomLevel*) {
    orbiting = false;
    elapsed = 0.0f;
    PlaceOffset();
    // Ends a wait left over from an earlier spawn before a new one starts, so that two never poll
    // side by side.
    StopAllCoroutines();
    StartCoroutine(TakeGiantWhenSpawned());
}

void FinishCameraOrbit::OnCameraWin() {
    orbiting = true;
    elapsed = 0.0f;
    PlaceOffset();
}

void FinishCameraOrbit::LateUpdate() {
    if (orbiting) {
        // Scaled game time, so slow motion slows the orbit too.
        elapsed += engine::Time::DeltaTime();
        PlaceOffset();
    }
}

void FinishCameraOrbit::PlaceOffset() {
    engine::VirtualCamera* camera = rigCamera.Get();
    if (camera == nullptr) {
        return;
    }
    const float angle = glm::radians(startAngle + degreesPerSecond * elapsed);
    // With the defaults the height reaches 9.5 after 5 seconds and stays there. The inner maximum
    // keeps a maxHeight set below startHeight from pulling the view down at once.
    const float height = std::min(startHeight + risePerSecond * elapsed, std::max(startHeight, maxHeight));
    // Angle 0 gives z = -radius, straight behind. The default 150 degrees at radius 12 gives about
    // x = 6, z = 10.4, ahead of the giant and to its right.
    camera->SetFollowOffset({std::sin(angle) * radius, height, -std::cos(angle) * radius});
}

engine::Routine FinishCameraOrbit::TakeGiantWhenSpawned() {
    // Looks every 0.1 seconds, first after one such wait, and ends once a giant exists, even if
    // there is no camera to aim.
    while (true) {
        co_await engine::WaitForSeconds(0.1f);
        if (engine::Transform* giant = PlayerMoving::movingTransform.Get()) {
            if (engine::VirtualCamera* camera = rigCamera.Get()) {
                camera->SetFollow(giant);
                camera->SetLookAt(giant);
            }
            co_return;
        }
    }
}

void FinishCameraOrbit::Reflect(engine::TypeBuilder<FinishCameraOrbit>& type) {
    type.Field("startAngle", &FinishCameraOrbit::startAngle)
        .Field("degreesPerSecond", &FinishCameraOrbit::degreesPerSecond)
        .Field("radius", &FinishCameraOrbit::radius)
        .Field("startHeight", &FinishCameraOrbit::startHeight)
        .Field("risePerSecond", &FinishCameraOrbit::risePerSecond)
        .Field("maxHeight", &FinishCameraOrbit::maxHeight);
}
