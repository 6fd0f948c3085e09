/*
 * Raises camera shake requests for its object, either unconditionally or after a check of the
 * object's world x.
 */
#include "game/camera/camera_shake_trigger.h"

#include <cmath>

#include "engine/scene/reflection.h"
#include "engine/scene/transform.h"
#include "game/core/events/camera_events.h"

void CameraShakeTrigger::Shake(float intensity) {
    CameraShakeRequested::Raise(intensity);
}

void CameraShakeTrigger::ShakeGetCloser(float intensity) {
    // Both sides count alike: x = -24 passes, while 25 and -25 do not.
    if (std::abs(GetTransform().Position().x) < NearTrackDistance) {
        CameraShakeRequested::Raise(intensity);
    }
}

void CameraShakeTrigger::Reflect(engine::TypeBuilder<CameraShakeTrigger>& type) {
    (void)type;
}
