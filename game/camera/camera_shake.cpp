/*
 * Places the shaken transform every frame at its rest position plus a random point in a circle
 * whose radius is the current intensity. Events and direct calls both feed that intensity through
 * Shake. At zero the rest position itself is written, so other code cannot move this transform
 * locally for long.
 */
#include "game/camera/camera_shake.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/scene/reflection.h"
#include "engine/scene/transform.h"
#include "engine/time/time.h"
#include "game/core/events/camera_events.h"

namespace {

// The object that shakes; without a parent the object itself stands in, so the shake still shows.
engine::Transform& Shaken(const engine::Component& shake) {
    engine::Transform& own = shake.GetTransform();
    return own.Parent() != nullptr ? *own.Parent() : own;
}

}  // namespace

void CameraShake::Awake() {
    // Offsets start from this stored position, never from the last shaken one, so they cannot add
    // up to a drift.
    originalPosition = Shaken(*this).LocalPosition();
    Keep(CameraShakeRequested::Subscribe<&CameraShake::OnCameraShakeRequested>(this));
}

void CameraShake::OnCameraShakeRequested(const CameraShakeRequested& e) {
    Shake(e.Intensity);
}

void CameraShake::Shake(float intensity) {
    // Requests stack without an upper limit: two of 0.5 in the same frame shake with a radius of
    // 1.
    currentIntensity += intensity;
}

void CameraShake::LateUpdate() {
    const engine::Vector2 r = engine::Random::InsideUnitCircle();
    Shaken(*this).SetLocalPosition(originalPosition +
                                   engine::Vector3(r.x * currentIntensity, r.y * currentIntensity, 0.0f));
    // Fades after use, so a new request shows at full strength first. At a decay of 2, an
    // intensity of 1 lasts half a second; the clamp keeps it from turning negative and growing
    // again.
    currentIntensity = std::max(0.0f, currentIntensity - decay * engine::Time::UnscaledDeltaTime());
}

void CameraShake::Reflect(engine::TypeBuilder<CameraShake>& type) {
    type.Field("decay", &CameraShake::decay)
        .Field("currentIntensity", &CameraShake::currentIntensity)
        .Field("originalPosition", &CameraShake::originalPosition);
}
