/*
 * Hands nine camera component types to the engine's type registry in one call.
 */
#include "game/camera/camera_module.h"

#include "engine/scene/reflection.h"
#include "game/camera/camera_blink.h"
#include "game/camera/camera_controller.h"
#include "game/camera/camera_shake.h"
#include "game/camera/camera_shake_trigger.h"
#include "game/camera/finish_camera_orbit.h"
#include "game/camera/footstep_shake.h"
#include "game/camera/size_camera_distance.h"
#include "game/camera/view_controller.h"
#include "game/camera/view_controller1.h"

// Each type is passed as a template argument, which is why its header is included above. A further
// camera component needs its own line here before the registry knows it.
void RegisterCameraTypes() {
    engine::RegisterType<CameraController>();
    engine::RegisterType<ViewController>();
    engine::RegisterType<ViewController1>();
    engine::RegisterType<SizeCameraDistance>();
    engine::RegisterType<CameraShake>();
    engine::RegisterType<CameraShakeTrigger>();
    engine::RegisterType<FootstepShake>();
    engine::RegisterType<CameraBlink>();
    engine::RegisterType<FinishCameraOrbit>();
}
