#pragma once
// Collider components: a box, sphere or capsule on an object, solid or a trigger. A collider
// belongs to the nearest Rigidbody on its object or above it and moves with that body; without
// one it is static scenery, which may still be moved through its transform. The object's layer
// is the collider's layer. A collider takes its shape in the scene's physics while it is enabled
// and active.

#include <cstdint>

#include "engine/core/math.h"
#include "engine/physics/physics_types.h"
#include "engine/scene/component.h"

namespace engine {

class Rigidbody;

class Collider : public Component {
    ENGINE_COMPONENT(Collider)

public:
    [[nodiscard]] bool IsTrigger() const { return isTrigger; }
    void SetIsTrigger(bool value);
    [[nodiscard]] const Vector3& Center() const { return center; }
    void SetCenter(const Vector3& value);
    // The body this collider moves with, if any.
    [[nodiscard]] Rigidbody* AttachedRigidbody() const { return body; }

    void OnEnable() override;
    void OnDisable() override;

    // For the physics system: the shape this collider has in the world (zero while disabled).
    [[nodiscard]] PhysicsShapeId ShapeId() const { return shape; }
    // Pushes a changed transform, scale or body into the world; called before each step.
    virtual void SyncToWorld();
    // Moves the shape onto body (or off any body when null).
    virtual void AttachTo(Rigidbody* body);

protected:
    // Has a shape in the current world.
    [[nodiscard]] bool Live() const;
    // The shape in the object's own units, before its scale.
    [[nodiscard]] virtual ShapeGeometry LocalGeometry() const = 0;
    // A dimension changed: the shape is rebuilt.
    virtual void GeometryChanged();

    PhysicsShapeId shape;
    uint32_t generation = 0;
    Rigidbody* body = nullptr;
    uint64_t syncedVersion = 0;
    Vector3 syncedScale{1.0f};
    PhysicsPose syncedPose;
    int syncedLayer = 0;
    int registryIndex = -1;

    [[nodiscard]] ShapeSettings Settings() const;
    [[nodiscard]] PhysicsPose PoseInBody() const;

private:
    friend struct ColliderRegistry;

    bool isTrigger = false;
    Vector3 center{0.0f};
};

class BoxCollider : public Collider {
    ENGINE_COMPONENT(BoxCollider)

public:
    [[nodiscard]] const Vector3& Size() const { return size; }
    void SetSize(const Vector3& value);

protected:
    [[nodiscard]] ShapeGeometry LocalGeometry() const override;

private:
    Vector3 size{1.0f};
};

class SphereCollider : public Collider {
    ENGINE_COMPONENT(SphereCollider)

public:
    [[nodiscard]] float Radius() const { return radius; }
    void SetRadius(float value);

protected:
    [[nodiscard]] ShapeGeometry LocalGeometry() const override;

private:
    float radius = 0.5f;
};

class CapsuleCollider : public Collider {
    ENGINE_COMPONENT(CapsuleCollider)

public:
    [[nodiscard]] float Radius() const { return radius; }
    void SetRadius(float value);
    // End to end, both caps included.
    [[nodiscard]] float Height() const { return height; }
    void SetHeight(float value);
    // The axis the capsule lies along: 0 x, 1 y, 2 z.
    [[nodiscard]] int Direction() const { return direction; }
    void SetDirection(int value);

protected:
    [[nodiscard]] ShapeGeometry LocalGeometry() const override;

private:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;
};

}  // namespace engine
