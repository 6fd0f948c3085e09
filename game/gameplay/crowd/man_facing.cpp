/*
 * Derives a heading from how far the man moved since the last fixed step and turns him toward it
 * at a limited rate. Using the position itself catches movement from any source, including a
 * moving parent.
 */
#include "game/gameplay/crowd/man_facing.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/rigidbody.h"
#include "engine/scene/reflection.h"
#include "engine/scene/transform.h"
#include "engine/time/time.h"

void ManFacing::OnEnable() {
    // Starts afresh, so a move made while disabled is not taken for one huge step.
    last = GetTransform().Position();
}

const engine::Rigidbody* ManFacing::Body() {
    const engine::Rigidbody* found = body.Get();
    if (found == nullptr || found->PendingDestroy()) {
        engine::Rigidbody* current = GetComponent<engine::Rigidbody>();
        body = current;
        found = current;
    }
    return found;
}

void ManFacing::FixedUpdate() {
    engine::Transform& self = GetTransform();
    const engine::Vector3 position = self.Position();
    const engine::Vector3 moved(position.x - last.x, 0.0f, position.z - last.z);
    // Stored before the early returns, so the next difference covers one step only.
    last = position;
    const float step = engine::Time::FixedDeltaTime();
    // At a 0.02 s step the limit is 0.01 units. It also keeps a zero vector from being normalized
    // below.
    if (glm::length(moved) < minimumSpeed * step) {
        return;
    }
    if (const engine::Rigidbody* physical = Body(); physical != nullptr && !physical->IsKinematic()) {
        return;
    }
    const engine::Quaternion current = self.Rotation();
    const engine::Quaternion wanted = engine::math::LookRotation(glm::normalize(moved));
    // A quaternion and its negative are the same rotation, hence the absolute value; the cap stops
    // rounding above 1 from making acos return NaN.
    const float cosine = std::min(1.0f, std::abs(glm::dot(current, wanted)));
    const float angle = 2.0f * std::acos(cosine) * engine::math::Rad2Deg;
    const float turn = turnSpeed * step;
    if (angle > 1e-3f) {
        // With 540 degrees per second and a 0.02 s step he turns up to 10.8 degrees, so a 90
        // degree turn takes nine steps, the last landing exactly on the goal.
        self.SetRotation(angle <= turn ? wanted : glm::slerp(current, wanted, turn / angle));
    }
}

void ManFacing::Reflect(engine::TypeBuilder<ManFacing>& type) {
    type.Field("turnSpeed", &ManFacing::turnSpeed).Field("minimumSpeed", &ManFacing::minimumSpeed);
}
