#pragma once
// The giant's rigid body taking over from the scripted run: the drop with a broken bridge, the
// sideways push of a side fan and the lift of an updraft fan. The per-step pushes run on fixed
// steps for a span of game time, starting in the step of the signal.

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/time/routine.h"

namespace engine {
class CapsuleCollider;
class Rigidbody;
}  // namespace engine

class PhisicsController : public engine::Component {
    ENGINE_COMPONENT(PhisicsController)
public:
    // Kinematic during the normal run.
    engine::Ref<engine::Rigidbody> rb;
    // The giant's capsule on the same object, found at creation.
    engine::Ref<engine::CapsuleCollider> collider;

    void Awake() override;

    void OnBridgeDestroyed();
    void OnAirFun();
    void OnAirFunTop();

private:
    engine::Routine MoveRight();
    engine::Routine MoveRightSmall();
    engine::Routine MoveTop();
    engine::Routine MoveTopSmall();
    engine::Routine Push(engine::Vector3 perStep, float seconds);
    engine::Routine AddVelocity(engine::Vector3 perStep, float seconds);
};
