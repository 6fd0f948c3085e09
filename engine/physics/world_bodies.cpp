// The body half of the world's interface.

#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/log.h"
#include "engine/physics/bullet_world.h"
#include "engine/physics/world_helpers.h"

namespace engine {

// The world's own records and conversions, shared by its three source files.
using namespace physics_detail;

// Builds the record first and the Bullet body from it, then enters the body into the world and
// hands ownership to the map. The body starts with no shapes; they join later through CreateShape
// or AttachShape.
PhysicsBodyId PhysicsWorld::CreateBody(const BodySettings& settings, const PhysicsPose& pose) {
    auto record = std::make_unique<BodyRecord>();
    BodyRecord& body = *record;
    body.kind = RecordKind::Body;
    body.id = impl->nextId++;
    body.bodyId = body.id;
    body.settings = settings;
    body.settings.mass = ValidMass(settings.mass);
    body.settings.layer = ValidLayer(settings.layer);
    body.layer = body.settings.layer;
    body.group = settings.group;
    body.motion = BodyMotion(settings);
    // The false turns off the compound's own bounding-volume tree. Bullet does not take ownership
    // of the shape, so the record has to keep it alive as long as the rigid body.
    body.compound = std::make_unique<btCompoundShape>(false);
    btRigidBody::btRigidBodyConstructionInfo info(body.settings.mass, nullptr, body.compound.get());
    info.m_startWorldTransform = ToBt(pose);
    body.body = std::make_unique<btRigidBody>(info);
    // Bullet hands this back as a void pointer, so it must be stored as the base type Record that
    // it is cast back to; kind then tells which record it is.
    body.body->setUserPointer(static_cast<Record*>(&body));
    body.body->setSleepingThresholds(0.1f, 0.1f);
    impl->UpdateMassProperties(body);
    impl->AddBodyToWorld(body);
    const uint32_t id = body.id;
    impl->bodies.emplace(id, std::move(record));
    return PhysicsBodyId{id};
}

// Each shape is taken out while its record still names the body, rewritten as a moved static shape
// with its own layer, and added again. The body's record is erased last, since its transform is
// needed for the poses.
void PhysicsWorld::DestroyBody(PhysicsBodyId id) {
    BodyRecord& body = impl->Body(id);
    const std::vector<ShapeRecord*> attached = body.shapes;
    for (ShapeRecord* shape : attached) {
        // The local pose becomes a world pose: with an unrotated body at (10, 0, 0), a shape at
        // (1, 2, 0) ends up at (11, 2, 0).
        const btTransform ownerPose = body.body->getWorldTransform() * shape->pose;
        impl->RemoveFromWorld(*shape);
        shape->body = nullptr;
        shape->bodyId = 0;
        shape->motion = Motion::Moved;
        shape->layer = shape->settings.layer;
        shape->pose = ownerPose;
        impl->AddToWorld(*shape);
    }
    impl->RemoveBodyFromWorld(body);
    impl->bodies.erase(id.value);
}

void PhysicsWorld::SetBodyPose(PhysicsBodyId id, const PhysicsPose& pose) {
    BodyRecord& body = impl->Body(id);
    body.body->setCenterOfMassTransform(ToBt(pose));
    // For a kinematic body Bullet keeps the old pose here and derives a velocity from the gap to
    // the new one. Making both equal is what keeps a teleport from throwing things that touch the
    // body.
    body.body->setInterpolationWorldTransform(ToBt(pose));
    impl->world.updateSingleAabb(body.body.get());
    impl->SyncTriggers(body);
    if (!body.settings.isKinematic) {
        body.body->activate(true);
    }
}

PhysicsPose PhysicsWorld::BodyPose(PhysicsBodyId id) const {
    return ToPose(impl->Body(id).body->getWorldTransform());
}

void PhysicsWorld::SetKinematic(PhysicsBodyId id, bool kinematic) {
    BodyRecord& body = impl->Body(id);
    // Setting the same mode again must not go on, or a moving body would lose its velocity.
    if (body.settings.isKinematic == kinematic) {
        return;
    }
    // Bullet looks at whether a body is static, kinematic or dynamic when it is added, so the
    // switch is made while the body is outside the world.
    impl->RemoveBodyFromWorld(body);
    body.settings.isKinematic = kinematic;
    body.body->setLinearVelocity(btVector3(0, 0, 0));
    body.body->setAngularVelocity(btVector3(0, 0, 0));
    body.body->clearForces();
    body.body->setInterpolationWorldTransform(body.body->getWorldTransform());
    impl->UpdateMassProperties(body);
    impl->AddBodyToWorld(body);
    impl->UpdateShapeRoles(body);
}

bool PhysicsWorld::IsKinematic(PhysicsBodyId id) const {
    return impl->Body(id).settings.isKinematic;
}

void PhysicsWorld::SetMass(PhysicsBodyId id, float mass) {
    BodyRecord& body = impl->Body(id);
    body.settings.mass = ValidMass(mass);
    impl->UpdateMassProperties(body);
}

// Returns the stored mass after clamping: after SetMass(0) this gives 0.0001.
float PhysicsWorld::Mass(PhysicsBodyId id) const {
    return impl->Body(id).settings.mass;
}

void PhysicsWorld::SetUseGravity(PhysicsBodyId id, bool useGravity) {
    BodyRecord& body = impl->Body(id);
    if (body.settings.useGravity == useGravity) {
        return;
    }
    body.settings.useGravity = useGravity;
    btRigidBody& rigid = *body.body;
    // The flag only stops the world from assigning its gravity to the body. The gravity already
    // set on the body is kept separately, so it is changed by hand in both branches. Turning
    // gravity on also wakes the body, or one asleep in mid-air would hang there.
    if (useGravity) {
        rigid.setFlags(rigid.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        rigid.setGravity(ToBt(impl->gravity));
        rigid.activate(true);
    } else {
        rigid.setFlags(rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rigid.setGravity(btVector3(0, 0, 0));
    }
}

bool PhysicsWorld::UsesGravity(PhysicsBodyId id) const {
    return impl->Body(id).settings.useGravity;
}

void PhysicsWorld::SetDrag(PhysicsBodyId id, float drag, float angularDrag) {
    BodyRecord& body = impl->Body(id);
    // Negative values become 0, and so does NaN, because std::max returns its first argument when
    // the comparison fails. The values are only stored here.
    body.settings.drag = std::max(0.0f, drag);
    body.settings.angularDrag = std::max(0.0f, angularDrag);
}

void PhysicsWorld::SetBodyLayer(PhysicsBodyId id, int layer) {
    BodyRecord& body = impl->Body(id);
    body.settings.layer = ValidLayer(layer);
    body.layer = body.settings.layer;
    // Solid children share the body's single collision object and so its layer. Each keeps its own
    // in settings.layer, which applies again once it leaves the body.
    for (ShapeRecord* child : body.children) {
        child->layer = body.layer;
    }
    impl->ReinsertBody(body);
}

void PhysicsWorld::SetBodyOwner(PhysicsBodyId id, void* owner) {
    impl->Body(id).settings.owner = owner;
}

void PhysicsWorld::SetFreezePosition(PhysicsBodyId id, AxisFlags frozen) {
    BodyRecord& body = impl->Body(id);
    body.frozenPosition = frozen;
    body.body->setLinearFactor(Factor(frozen));
    // The factor only masks forces and impulses to come; velocity already present would carry the
    // body on along the frozen axis. Freezing y turns (3, 4, 5) into (3, 0, 5).
    body.body->setLinearVelocity(body.body->getLinearVelocity() * Factor(frozen));
}

void PhysicsWorld::SetFreezeRotation(PhysicsBodyId id, AxisFlags frozen) {
    BodyRecord& body = impl->Body(id);
    body.frozenRotation = frozen;
    body.body->setAngularFactor(Factor(frozen));
    body.body->setAngularVelocity(body.body->getAngularVelocity() * Factor(frozen));
}

AxisFlags PhysicsWorld::FrozenPosition(PhysicsBodyId id) const {
    return impl->Body(id).frozenPosition;
}
AxisFlags PhysicsWorld::FrozenRotation(PhysicsBodyId id) const {
    return impl->Body(id).frozenRotation;
}

// Setting a velocity bypasses Bullet's linear factor, so frozen axes are masked here. The wake-up
// is needed because a sleeping body is not moved, whatever its velocity.
void PhysicsWorld::SetLinearVelocity(PhysicsBodyId id, const Vector3& velocity) {
    BodyRecord& body = impl->Body(id);
    if (body.settings.isKinematic) {
        return;
    }
    body.body->setLinearVelocity(ToBt(velocity) * Factor(body.frozenPosition));
    body.body->activate(true);
}

Vector3 PhysicsWorld::LinearVelocity(PhysicsBodyId id) const {
    return ToVector(impl->Body(id).body->getLinearVelocity());
}

void PhysicsWorld::SetAngularVelocity(PhysicsBodyId id, const Vector3& radiansPerSecond) {
    BodyRecord& body = impl->Body(id);
    if (body.settings.isKinematic) {
        return;
    }
    body.body->setAngularVelocity(ToBt(radiansPerSecond) * Factor(body.frozenRotation));
    body.body->activate(true);
}

Vector3 PhysicsWorld::AngularVelocity(PhysicsBodyId id) const {
    return ToVector(impl->Body(id).body->getAngularVelocity());
}

void PhysicsWorld::AddForce(PhysicsBodyId id, const Vector3& force, ForceMode mode) {
    BodyRecord& body = impl->Body(id);
    if (body.settings.isKinematic) {
        return;
    }
    btRigidBody& rigid = *body.body;
    const btVector3 value = ToBt(force);
    switch (mode) {
        case ForceMode::Force:
            rigid.applyCentralForce(value);
            break;
        case ForceMode::Acceleration:
            // Multiplying by the mass cancels the later division by it: an acceleration of 3 on a
            // mass of 2 is a force of 6.
            rigid.applyCentralForce(value * body.settings.mass);
            break;
        case ForceMode::Impulse:
            rigid.applyCentralImpulse(value);
            break;
        case ForceMode::VelocityChange:
            // The force and impulse calls apply the linear factor themselves; writing the velocity
            // directly does not, hence the mask.
            rigid.setLinearVelocity(rigid.getLinearVelocity() + value * Factor(body.frozenPosition));
            break;
    }
    rigid.activate(true);
}

void PhysicsWorld::AddTorque(PhysicsBodyId id, const Vector3& torque, ForceMode mode) {
    BodyRecord& body = impl->Body(id);
    if (body.settings.isKinematic) {
        return;
    }
    btRigidBody& rigid = *body.body;
    const btVector3 value = ToBt(torque);
    switch (mode) {
        case ForceMode::Force:
            rigid.applyTorque(value);
            break;
        case ForceMode::Acceleration:
            // Turning this into a torque takes the inertia tensor, not just the mass, so it is
            // gathered in the record; several calls add up.
            body.pendingAngularAcceleration += torque;
            break;
        case ForceMode::Impulse:
            rigid.applyTorqueImpulse(value);
            break;
        case ForceMode::VelocityChange:
            rigid.setAngularVelocity(rigid.getAngularVelocity() + value);
            break;
    }
    // Covers the velocity change above, which was added without a mask, so that no mode leaves
    // spin about a frozen axis.
    rigid.setAngularVelocity(rigid.getAngularVelocity() * Factor(body.frozenRotation));
    rigid.activate(true);
}

bool PhysicsWorld::IsSleeping(PhysicsBodyId id) const {
    // A body that Bullet has merely marked as wanting to sleep still counts as awake, so its pose
    // goes on being read back until it really stops.
    return impl->Body(id).body->getActivationState() == ISLAND_SLEEPING;
}

void PhysicsWorld::WakeUp(PhysicsBodyId id) {
    impl->Body(id).body->activate(true);
}

}  // namespace engine
