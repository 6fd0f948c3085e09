/*
 * Turns level and camera events into settings on one rig camera: its priority, its targets and the
 * gain of its noise. Most handlers act at once, but a spawn starts a wait for the giant, and a
 * shake sets a timer that Update runs down. A missing rig camera is tolerated throughout, because
 * each use checks for null.
 */
#include "game/camera/view_controller.h"

#include "engine/camera_rig/virtual_camera.h"
#include "engine/core/log.h"
#include "engine/scene/reflection.h"
#include "engine/time/time.h"
#include "game/core/events/camera_events.h"
#include "game/camera/log_number.h"
#include "game/camera/rig_camera.h"
#include "game/core/events/level_events.h"
#include "game/flow/events.h"
#include "game/flow/require_hub.h"
#include "game/gameplay/giant/player_moving.h"

namespace {

// The wait between two looks for the giant, which also delays the first look after a spawn.
constexpr float TargetPollSeconds = 0.1f;
constexpr float ShakeGainPerIntensity = 5.0f;
constexpr float ShakeSeconds = 1.0f;

}  // namespace

void ViewController::Awake() {
    Events& hub = RequireHub("ViewController");
    // May be null; the lookup has then logged the error, and the handlers still run without
    // touching a camera.
    _carViewCamera = FindRigCamera(*this, "ViewController");
    Keep(LevelFinished::Subscribe<&ViewController::OnLevelFinished>(this));
    Keep(LevelTransitionStarted::Subscribe<&ViewController::OnLevelTransitionStarted>(this));
    Keep(CameraShakeRequested::Subscribe<&ViewController::OnCameraShakeRequested>(this));
    Keep(hub.LevelSpawned.Subscribe<&ViewController::OnLevelSpawned>(this));
    Keep(hub.CameraStop.Subscribe<&ViewController::OnCameraStop>(this));
    Keep(hub.CameraWin.Subscribe<&ViewController::OnCameraWin>(this));
    if (engine::VirtualCamera* camera = _carViewCamera.Get()) {
        // Sets the follow priority from the start, without waiting for a transition event.
        camera->SetPriority(FollowPriority);
    }
}

// Listened to with the rest of the flow; a finished level leaves the follow view as it is.
void ViewController::OnLevelFinished() {}

// Undoes the step down made at the win, so the follow view can lead again in the next level.
void ViewController::OnLevelTransitionStarted() {
    if (engine::VirtualCamera* camera = _carViewCamera.Get()) {
        camera->SetPriority(FollowPriority);
    }
}

// Lowers this camera from 5 to 0 rather than raising another, so a rig camera with a priority in
// between wins.
void ViewController::OnCameraWin() {
    if (engine::VirtualCamera* camera = _carViewCamera.Get()) {
        camera->SetPriority(FinishPriority);
    }
}

void ViewController::OnCameraShakeRequested(const CameraShakeRequested& e) {
    engine::Log::Info(LogNumber(e.Intensity));
    // An intensity of 0.25 becomes a gain of 1.25 for one second.
    ShakeCamera(ShakeGainPerIntensity * e.Intensity, ShakeSeconds);
}

void ViewController::ShakeCamera(float amplitude, float time) {
    if (engine::VirtualCamera* camera = _carViewCamera.Get()) {
        camera->SetAmplitudeGain(amplitude);
    }
    // Replaces the time left and, like the gain above, does not add to it: a weak request during a
    // strong shake weakens it.
    shakeTimer = time;
}

void ViewController::Update() {
    if (shakeTimer > 0.0f) {
        shakeTimer -= engine::Time::DeltaTime();
    }
    // A timer that has run below zero stays there until the next shake, so the gain is written as
    // 0 each frame and a gain set elsewhere would not last.
    if (shakeTimer < 0.0f) {
        if (engine::VirtualCamera* camera = _carViewCamera.Get()) {
            camera->SetAmplitudeGain(0.0f);
        }
    }
}

void ViewController::OnLevelSpawned(CustomLevel*) {
    StartCoroutine(AssignTargetWhenSpawned());
}

void ViewController::OnCameraStop() {
    // With no targets the camera stops following; the next spawn assigns them again.
    ClearRigTargets(_carViewCamera.Get());
}

// The spawn event does not promise that the giant's transform exists yet, hence the polling.
// Follow and look-at get the same transform, and the routine then ends, so a later giant needs
// another spawn event.
engine::Routine ViewController::AssignTargetWhenSpawned() {
    while (true) {
        co_await engine::WaitForSeconds(TargetPollSeconds);
        if (engine::Transform* giant = PlayerMoving::movingTransform.Get()) {
            if (engine::VirtualCamera* camera = _carViewCamera.Get()) {
                camera->SetFollow(giant);
                camera->SetLookAt(giant);
            }
            co_return;
        }
    }
}

void ViewController::Reflect(engine::TypeBuilder<ViewController>& type) {
    type.Field("shakeTimer", &ViewController::shakeTimer);
}
