#pragma once

namespace engine {

// Registers VirtualCamera and CameraBrain with the type registry and adds the camera rig's
// frame after LateUpdate, in scaled game time.
void RegisterCameraRigTypes();

}  // namespace engine
