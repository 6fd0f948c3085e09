#pragma once
// The character controller: an upright capsule moved by script. Move collides with solid static
// and kinematic colliders, slides along them and steps over low ledges; dynamic bodies do not
// stop it. It is a collider too, so triggers see it enter. The capsule sits at the object's
// position plus center, and scales with the object (height with y, radius with x and z).

#include "engine/physics/collider.h"

namespace engine {

class CharacterController : public Collider {
    ENGINE_COMPONENT(CharacterController)

public:
    // Moves by displacement (world units) and reports what it touched on the way.
    MoveCollisions Move(const Vector3& displacement);
    [[nodiscard]] bool IsGrounded() const { return grounded; }
    [[nodiscard]] Vector3 Velocity() const { return velocity; }

    [[nodiscard]] float Radius() const { return radius; }
    void SetRadius(float value);
    [[nodiscard]] float Height() const { return height; }
    void SetHeight(float value);
    [[nodiscard]] float StepOffset() const { return stepOffset; }
    void SetStepOffset(float value);
    [[nodiscard]] float SlopeLimit() const { return slopeLimit; }
    void SetSlopeLimit(float value);
    [[nodiscard]] float SkinWidth() const { return skinWidth; }
    void SetSkinWidth(float value);

    void OnEnable() override;
    void OnDisable() override;
    void SyncToWorld() override;
    // A character is never one of a body's shapes.
    void AttachTo(Rigidbody* body) override { (void)body; }

protected:
    [[nodiscard]] ShapeGeometry LocalGeometry() const override;
    void GeometryChanged() override;

private:
    [[nodiscard]] CharacterMoverSettings MoverSettings() const;
    [[nodiscard]] Vector3 CapsuleCenter() const;
    void SettingsChanged();

    float radius = 0.5f;
    float height = 2.0f;
    float stepOffset = 0.3f;
    float slopeLimit = 45.0f;
    float skinWidth = 0.02f;
    PhysicsMoverId mover;
    bool grounded = false;
    Vector3 velocity{0.0f};
};

}  // namespace engine
