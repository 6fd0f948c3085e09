/*
 * Ties a component's settings and its transform to a body in the physics world. Mass, drag,
 * constraints and the other settings are held in fields and also passed on while a body is live,
 * so values set earlier take effect when OnEnable builds one. Velocities and forces have no field
 * and exist only in the world. The two sync methods carry the pose in opposite directions and
 * share syncedVersion to tell an outside move of the transform from their own.
 */
#include "engine/physics/rigidbody.h"

#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_scene.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflection.h"

namespace engine {

// A handle counts only in the generation it was created in; a stale one must not reach the world,
// which throws on unknown handles.
bool Rigidbody::Live() const {
    return body && generation == Physics::Generation();
}

BodySettings Rigidbody::Settings() const {
    BodySettings settings;
    settings.mass = mass;
    settings.isKinematic = isKinematic;
    settings.useGravity = useGravity;
    settings.drag = drag;
    settings.angularDrag = angularDrag;
    settings.layer = physics_detail::LayerOf(*this);
    settings.owner = const_cast<Rigidbody*>(this);
    settings.group = physics_detail::CharacterGroupOf(GetTransform());
    return settings;
}

// Settings carries no constraints, so OnEnable calls this once the body exists. A value of 18 (2 +
// 16) freezes position X and rotation X and frees the other four axes.
void Rigidbody::ApplyConstraints() {
    if (!Live()) {
        return;
    }
    using C = RigidbodyConstraints;
    PhysicsWorld& world = Physics::World();
    world.SetFreezePosition(
        body, {HasConstraint(constraints, C::FreezePositionX), HasConstraint(constraints, C::FreezePositionY),
               HasConstraint(constraints, C::FreezePositionZ)});
    world.SetFreezeRotation(
        body, {HasConstraint(constraints, C::FreezeRotationX), HasConstraint(constraints, C::FreezeRotationY),
               HasConstraint(constraints, C::FreezeRotationZ)});
}

void Rigidbody::OnEnable() {
    const Transform& transform = GetTransform();
    // Must be set before ApplyConstraints, whose Live check would otherwise fail on an old number
    // and skip the freezes.
    generation = Physics::Generation();
    body = Physics::World().CreateBody(Settings(), {transform.Position(), transform.Rotation()});
    // The body was just created at this pose, so the next SyncToWorld has nothing to push.
    syncedVersion = transform.Version();
    ApplyConstraints();
    BodyRegistry::Add(*this);
    // Colliders below that have no nearer body become this body's shapes.
    for (Collider* collider : GetGameObject().GetComponentsInChildren<Collider>()) {
        if (collider->ShapeId() && collider->AttachedRigidbody() != this &&
            physics_detail::FindBody(collider->GetTransform()) == this) {
            collider->AttachTo(this);
        }
    }
}

void Rigidbody::OnDisable() {
    // Stands outside the Live check because OnEnable registered the component, whatever has become
    // of the world since.
    BodyRegistry::Remove(*this);
    if (Live()) {
        // Its colliders go to the next body up, or stay where they are as static colliders.
        const Transform* parent = GetTransform().Parent();
        // Starts at the parent so that this object's own body is not the answer; a null result
        // makes the colliders static.
        Rigidbody* next = parent != nullptr ? physics_detail::FindBody(*parent) : nullptr;
        // A copy, so the loop stays valid even if attaching changes the shared list.
        const std::vector<Collider*> colliders = physics_detail::State().colliders;
        for (Collider* collider : colliders) {
            if (collider->AttachedRigidbody() == this) {
                collider->AttachTo(next);
            }
        }
        // Comes after the handover, since shapes still on the body at this point would turn static
        // instead of joining the next one.
        Physics::World().DestroyBody(body);
    }
    body = {};
}

void Rigidbody::SyncToWorld() {
    if (!Live()) {
        return;
    }
    const Transform& transform = GetTransform();
    // SetBodyPose is a teleport, so it runs only for a transform changed since the last sync. If
    // SyncFromWorld left version 8 in both places, nothing is pushed until something else moves
    // the transform.
    if (transform.Version() != syncedVersion) {
        syncedVersion = transform.Version();
        Physics::World().SetBodyPose(body, {transform.Position(), transform.Rotation()});
    }
}

void Rigidbody::SyncFromWorld() {
    // A kinematic body follows its transform, so its pose is not written back.
    if (!Live() || isKinematic) {
        return;
    }
    PhysicsWorld& world = Physics::World();
    if (world.IsSleeping(body)) {
        return;
    }
    const PhysicsPose pose = world.BodyPose(body);
    Transform& transform = GetTransform();
    transform.SetPositionAndRotation(pose.position, pose.rotation);
    // Read after the write above; the earlier version would make the simulated pose look like an
    // outside move and be teleported back.
    syncedVersion = transform.Version();
}

void Rigidbody::SetMass(float value) {
    mass = value;
    if (Live()) {
        Physics::World().SetMass(body, value);
    }
}

void Rigidbody::SetIsKinematic(bool value) {
    isKinematic = value;
    if (Live()) {
        // The world holds where the transform was last pushed; a body released now starts there.
        SyncToWorld();
        Physics::World().SetKinematic(body, value);
    }
}

void Rigidbody::SetUseGravity(bool value) {
    useGravity = value;
    if (Live()) {
        Physics::World().SetUseGravity(body, value);
    }
}

void Rigidbody::SetDrag(float value) {
    drag = value;
    if (Live()) {
        Physics::World().SetDrag(body, drag, angularDrag);
    }
}

void Rigidbody::SetAngularDrag(float value) {
    angularDrag = value;
    if (Live()) {
        Physics::World().SetDrag(body, drag, angularDrag);
    }
}

void Rigidbody::SetConstraints(RigidbodyConstraints value) {
    constraints = value;
    // Sends all six axes, so a flag absent from the new value releases its axis.
    ApplyConstraints();
}

Vector3 Rigidbody::Velocity() const {
    return Live() ? Physics::World().LinearVelocity(body) : Vector3(0.0f);
}

void Rigidbody::SetVelocity(const Vector3& value) {
    if (Live()) {
        Physics::World().SetLinearVelocity(body, value);
    }
}

Vector3 Rigidbody::AngularVelocity() const {
    return Live() ? Physics::World().AngularVelocity(body) : Vector3(0.0f);
}

void Rigidbody::SetAngularVelocity(const Vector3& value) {
    if (Live()) {
        Physics::World().SetAngularVelocity(body, value);
    }
}

// Without a live body the force is dropped, not kept for later.
void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (Live()) {
        Physics::World().AddForce(body, force, mode);
    }
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (Live()) {
        Physics::World().AddTorque(body, torque, mode);
    }
}

bool Rigidbody::IsSleeping() const {
    return Live() && Physics::World().IsSleeping(body);
}

void Rigidbody::WakeUp() {
    if (Live()) {
        Physics::World().WakeUp(body);
    }
}

// Properties go through the setters, so a reflected change also reaches a live body.
void Rigidbody::Reflect(TypeBuilder<Rigidbody>& type) {
    type.Property<float>("mass", &Rigidbody::Mass, &Rigidbody::SetMass)
        .Property<bool>("isKinematic", &Rigidbody::IsKinematic, &Rigidbody::SetIsKinematic)
        .Property<bool>("useGravity", &Rigidbody::UseGravity, &Rigidbody::SetUseGravity)
        .Property<float>("drag", &Rigidbody::Drag, &Rigidbody::SetDrag)
        .Property<float>("angularDrag", &Rigidbody::AngularDrag, &Rigidbody::SetAngularDrag)
        .Property<RigidbodyConstraints>("constraints", &Rigidbody::Constraints, &Rigidbody::SetConstraints);
}

}  // namespace engine
