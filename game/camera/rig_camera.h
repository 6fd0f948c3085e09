#pragma once

#include <string>
#include <string_view>

#include "engine/camera_rig/virtual_camera.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"

// The rig camera on a driver's own object; a missing one is logged once, naming the object, and
// the driver then does nothing to any camera.
inline engine::VirtualCamera* FindRigCamera(const engine::Component& driver, std::string_view driverName) {
    engine::VirtualCamera* camera = driver.GetComponent<engine::VirtualCamera>();
    if (camera == nullptr) {
        engine::Log::Error(std::string(driverName) + " on '" + driver.GetGameObject().Path() +
                           "' needs a VirtualCamera on the same object.");
    }
    return camera;
}

// Where the follow and look-at targets are cleared, the view stays where it is.
inline void ClearRigTargets(engine::VirtualCamera* camera) {
    if (camera != nullptr) {
        camera->SetFollow(nullptr);
        camera->SetLookAt(nullptr);
    }
}
