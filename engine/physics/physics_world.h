#pragma once
// A rigid-body world on Bullet, advanced one fixed step per Step call.
//
// Shapes are static (placed in the world, still movable by SetShapePose) or attached to a body
// (placed in the body's frame). Solid shapes of a body form one compound; triggers stay separate
// objects that follow their body. Trigger entries are reported once per entry between a trigger
// and any shape that is on a body, on a mover or a static shape that has been moved; two
// untouched static shapes are never paired. Movers are upright capsules moved by script.
//
// Unknown handles throw std::invalid_argument: they are programming errors, never content.

#include <memory>
#include <optional>
#include <vector>

#include "engine/physics/physics_types.h"

namespace engine {

class PhysicsWorld {
public:
    static constexpr int LayerCount = 32;
    static constexpr uint32_t AllLayers = 0xffffffffu;

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // World
    void SetGravity(const Vector3& gravity);
    [[nodiscard]] Vector3 Gravity() const;
    // Layers collide with every layer until told otherwise; the matrix is symmetric.
    void SetLayerCollision(int layerA, int layerB, bool collide);
    [[nodiscard]] bool LayersCollide(int layerA, int layerB) const;

    // Advances one step of deltaTime seconds and gathers the trigger entries of that step.
    void Step(float deltaTime);
    [[nodiscard]] const std::vector<TriggerContact>& TriggerEnters() const;

    // Bodies
    PhysicsBodyId CreateBody(const BodySettings& settings, const PhysicsPose& pose);
    // Its shapes stay where they are, as static shapes.
    void DestroyBody(PhysicsBodyId body);
    // A teleport: no velocity comes of it.
    void SetBodyPose(PhysicsBodyId body, const PhysicsPose& pose);
    [[nodiscard]] PhysicsPose BodyPose(PhysicsBodyId body) const;
    void SetKinematic(PhysicsBodyId body, bool kinematic);
    [[nodiscard]] bool IsKinematic(PhysicsBodyId body) const;
    void SetMass(PhysicsBodyId body, float mass);
    [[nodiscard]] float Mass(PhysicsBodyId body) const;
    void SetUseGravity(PhysicsBodyId body, bool useGravity);
    [[nodiscard]] bool UsesGravity(PhysicsBodyId body) const;
    void SetDrag(PhysicsBodyId body, float drag, float angularDrag);
    void SetBodyLayer(PhysicsBodyId body, int layer);
    void SetBodyOwner(PhysicsBodyId body, void* owner);
    // Frozen axes are world axes.
    void SetFreezePosition(PhysicsBodyId body, AxisFlags frozen);
    void SetFreezeRotation(PhysicsBodyId body, AxisFlags frozen);
    [[nodiscard]] AxisFlags FrozenPosition(PhysicsBodyId body) const;
    [[nodiscard]] AxisFlags FrozenRotation(PhysicsBodyId body) const;
    void SetLinearVelocity(PhysicsBodyId body, const Vector3& velocity);
    [[nodiscard]] Vector3 LinearVelocity(PhysicsBodyId body) const;
    void SetAngularVelocity(PhysicsBodyId body, const Vector3& radiansPerSecond);
    [[nodiscard]] Vector3 AngularVelocity(PhysicsBodyId body) const;
    // World-space force and torque; kinematic bodies ignore both.
    void AddForce(PhysicsBodyId body, const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(PhysicsBodyId body, const Vector3& torque, ForceMode mode = ForceMode::Force);
    [[nodiscard]] bool IsSleeping(PhysicsBodyId body) const;
    void WakeUp(PhysicsBodyId body);

    // Shapes
    PhysicsShapeId CreateShape(const ShapeSettings& settings, const PhysicsPose& worldPose);
    PhysicsShapeId CreateShape(const ShapeSettings& settings, PhysicsBodyId body,
                               const PhysicsPose& localPose);
    void DestroyShape(PhysicsShapeId shape);
    // Moves a shape onto a body or off it (to a static place); entries in progress carry on.
    void AttachShape(PhysicsShapeId shape, PhysicsBodyId body, const PhysicsPose& localPose);
    void DetachShape(PhysicsShapeId shape, const PhysicsPose& worldPose);
    // World pose for static shapes, pose in the body's frame for attached ones.
    void SetShapePose(PhysicsShapeId shape, const PhysicsPose& pose);
    [[nodiscard]] PhysicsPose ShapeWorldPose(PhysicsShapeId shape) const;
    [[nodiscard]] PhysicsBodyId ShapeBody(PhysicsShapeId shape) const;
    void SetShapeGeometry(PhysicsShapeId shape, const ShapeGeometry& geometry);
    void SetShapeTrigger(PhysicsShapeId shape, bool isTrigger);
    [[nodiscard]] bool IsTrigger(PhysicsShapeId shape) const;
    void SetShapeLayer(PhysicsShapeId shape, int layer);
    void SetShapeOwner(PhysicsShapeId shape, void* owner);
    // A disabled shape leaves the world; its entries end, and enabling it can enter again.
    void SetShapeEnabled(PhysicsShapeId shape, bool enabled);
    [[nodiscard]] bool IsShapeEnabled(PhysicsShapeId shape) const;

    // Character movers; the position is the capsule's centre.
    PhysicsMoverId CreateMover(const CharacterMoverSettings& settings, const Vector3& position);
    void DestroyMover(PhysicsMoverId mover);
    // Collides with solid static and kinematic shapes, slides along them and steps over ledges
    // up to the step offset. Dynamic bodies do not block it; they are pushed out gently.
    MoveCollisions Move(PhysicsMoverId mover, const Vector3& displacement);
    void SetMoverPosition(PhysicsMoverId mover, const Vector3& position);
    [[nodiscard]] Vector3 MoverPosition(PhysicsMoverId mover) const;
    [[nodiscard]] bool IsGrounded(PhysicsMoverId mover) const;
    void SetMoverSettings(PhysicsMoverId mover, const CharacterMoverSettings& settings);
    void SetMoverEnabled(PhysicsMoverId mover, bool enabled);
    // The shape that stands for the mover in contacts and hits.
    [[nodiscard]] PhysicsShapeId MoverShape(PhysicsMoverId mover) const;

    // Queries
    [[nodiscard]] std::optional<ShapeHit> Raycast(const Vector3& origin, const Vector3& direction,
                                                  float maxDistance, uint32_t layerMask = AllLayers,
                                                  bool hitTriggers = true) const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl;
};

}  // namespace engine
