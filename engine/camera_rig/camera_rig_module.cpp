/*
 * Hooks the camera rig into the engine; the frame callback fetches the delta time on each run, so
 * nothing is fixed at registration.
 */
#include "engine/camera_rig/camera_rig_module.h"

#include "engine/camera_rig/camera_brain.h"
#include "engine/camera_rig/virtual_camera.h"
#include "engine/scene/frame.h"
#include "engine/scene/reflect.h"
#include "engine/time/time.h"

namespace engine {

void RegisterCameraRigTypes() {
    RegisterType<VirtualCamera>();
    RegisterType<CameraBrain>();
    Frame::AddSystem(FramePhase::AfterLateUpdate, "camera rig",
                     [] { CameraBrain::AdvanceAll(Time::DeltaTime()); });
}

}  // namespace engine
