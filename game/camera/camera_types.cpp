/*
 * Describes the camera components to the engine's reflection, field by field under string names,
 * and registers their types. Some run-time values are listed beside the settings, while the rig
 * camera references that components look up in Awake are left out. The names are separate strings,
 * so renaming a member does not rename its field.
 */
#include "game/camera/camera_types.h"

// GCC 12 reports a false out-of-bounds copy in the asset field codec's type name when it inlines it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#pragma GCC diagnostic ignored "-Wstringop-overread"
#include "engine/scene/reflect.h"
#pragma GCC diagnostic pop
#include "engine/animation/animator.h"
#include "game/camera/camera_blink.h"
#include "game/camera/camera_controller.h"
#include "game/camera/camera_shake.h"
#include "game/camera/camera_shake_trigger.h"
#include "game/camera/finish_camera_orbit.h"
#include "game/camera/footstep_shake.h"
#include "game/camera/size_camera_distance.h"
#include "game/camera/view_controller.h"
#include "game/camera/view_controller1.h"

// These are working values rather than settings: Awake overwrites startPosition, a level start
// with a giant overwrites offset, and the event handlers reset the rest.
void CameraController::Reflect(engine::TypeBuilder<CameraController>& type) {
    type.Field("offset", &CameraController::offset)
        .Field("startPosition", &CameraController::startPosition)
        .Field("isWin", &CameraController::isWin)
        .Field("isMove", &CameraController::isMove)
        .Field("decrease", &CameraController::decrease);
}

// The timer counts down in Update and is set anew by each shake.
void ViewController::Reflect(engine::TypeBuilder<ViewController>& type) {
    type.Field("shakeTimer", &ViewController::shakeTimer);
}

// The average offset is not listed, because Awake reads it from the rig camera. The running ease
// stays private to the component.
void SizeCameraDistance::Reflect(engine::TypeBuilder<SizeCameraDistance>& type) {
    type.Field("bigDistance", &SizeCameraDistance::bigDistance)
        .Field("smallDistance", &SizeCameraDistance::smallDistance)
        .Field("easeSeconds", &SizeCameraDistance::easeSeconds);
}

// There is no field to describe; the cast marks the parameter as deliberately unused.
void ViewController1::Reflect(engine::TypeBuilder<ViewController1>& type) {
    (void)type;
}

// Of these, decay is the setting. A value given for originalPosition does not last, since Awake
// replaces it with the transform's own.
void CameraShake::Reflect(engine::TypeBuilder<CameraShake>& type) {
    type.Field("decay", &CameraShake::decay)
        .Field("currentIntensity", &CameraShake::currentIntensity)
        .Field("originalPosition", &CameraShake::originalPosition);
}

void CameraShakeTrigger::Reflect(engine::TypeBuilder<CameraShakeTrigger>& type) {
    (void)type;
}

// Both references can be set from outside, but an empty shakeTrigger is filled in Start, whereas
// an empty animator leaves the component idle. The landing count is left out, as it is rebuilt
// while walking.
void FootstepShake::Reflect(engine::TypeBuilder<FootstepShake>& type) {
    type.Field("animator", &FootstepShake::animator)
        .Field("shakeTrigger", &FootstepShake::shakeTrigger)
        .Field("state", &FootstepShake::state)
        .Field("stepsPerCycle", &FootstepShake::stepsPerCycle)
        .Field("stepOffset", &FootstepShake::stepOffset)
        .Field("intensity", &FootstepShake::intensity)
        .Field("reach", &FootstepShake::reach);
}

void CameraBlink::Reflect(engine::TypeBuilder<CameraBlink>& type) {
    type.Field("animationDuration", &CameraBlink::animationDuration);
}

// Just the shape and speed of the orbit are listed; whether it runs, and for how long it has, is
// set by the level events.
void FinishCameraOrbit::Reflect(engine::TypeBuilder<FinishCameraOrbit>& type) {
    type.Field("startAngle", &FinishCameraOrbit::startAngle)
        .Field("degreesPerSecond", &FinishCameraOrbit::degreesPerSecond)
        .Field("radius", &FinishCameraOrbit::radius)
        .Field("startHeight", &FinishCameraOrbit::startHeight)
        .Field("risePerSecond", &FinishCameraOrbit::risePerSecond)
        .Field("maxHeight", &FinishCameraOrbit::maxHeight);
}

// Describing a type above does not register it, so each component also needs its line here.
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
