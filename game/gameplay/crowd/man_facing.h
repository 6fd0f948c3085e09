#pragma once
// Turns a man toward where he goes over the ground, whether he walks or the crowd's root carries
// him, so that men standing in a running crowd face the run instead of the way they last walked.
// Give his agent no angular speed of its own. A man on physics (a fan, a hole, a board) is left
// to it.

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace engine {
class Rigidbody;
}

class ManFacing : public engine::Component {
    ENGINE_COMPONENT(ManFacing)
public:
    // Degrees per second.
    float turnSpeed = 540.0f;
    // Units per second below which he keeps his heading.
    float minimumSpeed = 0.5f;

    void OnEnable() override;
    void FixedUpdate() override;

private:
    // His body, once found: every man asks each fixed step, and the look-up casts through all his
    // components. A man without one (or whose body went) looks again.
    [[nodiscard]] const engine::Rigidbody* Body();

    engine::Vector3 last{0.0f};
    engine::Ref<engine::Rigidbody> body;
};
