/*
 * Moves and turns the object each update by its rates times the frame time, so speed does not
 * depend on frame rate.
 */
#include "engine/render/components/constant_motion.h"

#include "engine/scene/reflect.h"
#include "engine/time/time.h"

namespace engine {

void ConstantMotion::Reflect(TypeBuilder<ConstantMotion>& type) {
    type.Field("velocity", &ConstantMotion::velocity)
        .Field("angularVelocity", &ConstantMotion::angularVelocity)
        .Field("worldSpace", &ConstantMotion::worldSpace);
}

void ConstantMotion::Update() {
    // At 90 degrees per second, a 0.02 second frame turns the object 1.8 degrees.
    const float dt = Time::DeltaTime();
    const Space space = worldSpace ? Space::World : Space::Self;
    Transform& transform = GetTransform();
    // Moving comes before turning, so motion along the object's own axes uses the orientation from
    // before this frame's turn.
    if (velocity != Vector3(0.0f)) {
        transform.Translate(velocity * dt, space);
    }
    if (angularVelocity != Vector3(0.0f)) {
        transform.Rotate(angularVelocity * dt, space);
    }
}

}  // namespace engine
