/*
 * Reacts to two hub events: a camera stop clears the targets of the rig camera on its object, and
 * a spawn starts a wait that ends by logging the giant's name. The two paths share no state.
 */
#include "game/camera/view_controller1.h"

#include "engine/camera_rig/virtual_camera.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflection.h"
#include "game/camera/rig_camera.h"
#include "game/flow/events.h"
#include "game/flow/require_hub.h"
#include "game/gameplay/giant/player_controller.h"

void ViewController1::Awake() {
    Events& hub = RequireHub("ViewController1");
    // Used just for clearing targets, so a missing camera does not affect the logging.
    _carViewCamera = FindRigCamera(*this, "ViewController1");
    Keep(hub.LevelSpawned.Subscribe<&ViewController1::OnLevelSpawned>(this));
    Keep(hub.CameraStop.Subscribe<&ViewController1::OnCameraStop>(this));
}

void ViewController1::OnLevelSpawned(CustomLevel*) {
    StartCoroutine(LogGiantWhenSpawned());
}

void ViewController1::OnCameraStop() {
    ClearRigTargets(_carViewCamera.Get());
}

engine::Routine ViewController1::LogGiantWhenSpawned() {
    while (true) {
        co_await engine::WaitForSeconds(0.1f);
        // Polls the transform published by PlayerController, whereas ViewController waits for the
        // one from PlayerMoving.
        if (engine::Transform* giant = PlayerController::playerTransform.Get()) {
            engine::Log::Info(giant->GetGameObject().GetName());
            co_return;
        }
    }
}

void ViewController1::Reflect(engine::TypeBuilder<ViewController1>& type) {
    (void)type;
}
