#pragma once
// The rigid-body component: the object moves under physics (or, kinematic, only where its
// transform puts it) and its colliders, and those of its children, are the body's shapes. Forces
// and torques are in world space. A body added at run time takes over the object's colliders at
// once; removing it leaves them in place as static colliders.

#include <cstdint>

#include "engine/core/enum_info.h"
#include "engine/core/math.h"
#include "engine/physics/physics_types.h"
#include "engine/scene/component.h"

namespace engine {

enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezePosition = 14,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezeRotation = 112,
    FreezeAll = 126,
};

inline RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
inline bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

class Rigidbody : public Component {
    ENGINE_COMPONENT(Rigidbody)

public:
    [[nodiscard]] float Mass() const { return mass; }
    void SetMass(float value);
    [[nodiscard]] bool IsKinematic() const { return isKinematic; }
    void SetIsKinematic(bool value);
    [[nodiscard]] bool UseGravity() const { return useGravity; }
    void SetUseGravity(bool value);
    [[nodiscard]] float Drag() const { return drag; }
    void SetDrag(float value);
    [[nodiscard]] float AngularDrag() const { return angularDrag; }
    void SetAngularDrag(float value);
    [[nodiscard]] RigidbodyConstraints Constraints() const { return constraints; }
    void SetConstraints(RigidbodyConstraints value);

    [[nodiscard]] Vector3 Velocity() const;
    void SetVelocity(const Vector3& value);
    // Radians per second.
    [[nodiscard]] Vector3 AngularVelocity() const;
    void SetAngularVelocity(const Vector3& value);
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    [[nodiscard]] bool IsSleeping() const;
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;

    // For the physics system: the body in the current world, while enabled.
    [[nodiscard]] PhysicsBodyId BodyId() const { return body; }
    [[nodiscard]] bool HasBody() const { return Live(); }
    void SyncToWorld();
    void SyncFromWorld();

private:
    friend struct BodyRegistry;
    [[nodiscard]] bool Live() const;
    [[nodiscard]] BodySettings Settings() const;
    void ApplyConstraints();

    float mass = 1.0f;
    bool isKinematic = false;
    bool useGravity = true;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;

    PhysicsBodyId body;
    uint32_t generation = 0;
    uint64_t syncedVersion = 0;
    int registryIndex = -1;
};

}  // namespace engine

ENGINE_REFLECT_ENUM(engine::RigidbodyConstraints, None, FreezePositionX, FreezePositionY, FreezePositionZ,
                    FreezePosition, FreezeRotationX, FreezeRotationY, FreezeRotationZ, FreezeRotation,
                    FreezeAll);
