// The shape and mover half of the world's interface.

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

PhysicsShapeId PhysicsWorld::CreateShape(const ShapeSettings& settings, const PhysicsPose& worldPose) {
    ShapeRecord& shape = impl->NewShape(settings);
    shape.pose = ToBt(worldPose);
    impl->AddToWorld(shape);
    return PhysicsShapeId{shape.id};
}

PhysicsShapeId PhysicsWorld::CreateShape(const ShapeSettings& settings, PhysicsBodyId bodyId,
                                         const PhysicsPose& localPose) {
    // Looked up before the shape is created, so an unknown body throws without leaving a stray
    // shape record behind.
    BodyRecord& body = impl->Body(bodyId);
    ShapeRecord& shape = impl->NewShape(settings);
    shape.body = &body;
    shape.bodyId = body.id;
    shape.motion = body.motion;
    // Solid shapes merge into the body's one collision object and must use its layer; a trigger
    // has an object of its own and keeps its own layer. With the body on layer 3 and the shape on
    // 5, a solid shape gets 3 and a trigger 5.
    shape.layer = shape.settings.isTrigger ? shape.settings.layer : body.layer;
    shape.pose = ToBt(localPose);
    body.shapes.push_back(&shape);
    impl->AddToWorld(shape);
    return PhysicsShapeId{shape.id};
}

// The body's list and movedStatics hold plain pointers to the record, so the shape is struck from
// both before the record is erased. Erasing from a list that does not contain it does nothing.
void PhysicsWorld::DestroyShape(PhysicsShapeId id) {
    ShapeRecord& shape = impl->Shape(id);
    if (shape.motion == Motion::Mover) {
        throw std::invalid_argument("A mover's shape goes with DestroyMover");
    }
    impl->RemoveFromWorld(shape);
    if (shape.body != nullptr) {
        std::erase(shape.body->shapes, &shape);
    }
    impl->ForgetPairs(shape.id);
    std::erase(impl->movedStatics, &shape);
    impl->shapes.erase(id.value);
}

// Both handles are looked up and movers refused before anything changes, so a throw leaves the
// shape as it was. Attaching to the body it is already on is fine: it is unlisted first and so
// never listed twice.
void PhysicsWorld::AttachShape(PhysicsShapeId id, PhysicsBodyId bodyId, const PhysicsPose& localPose) {
    ShapeRecord& shape = impl->Shape(id);
    BodyRecord& body = impl->Body(bodyId);
    if (shape.motion == Motion::Mover) {
        throw std::invalid_argument("A mover's shape cannot join a body");
    }
    impl->RemoveFromWorld(shape);
    if (shape.body != nullptr) {
        std::erase(shape.body->shapes, &shape);
    }
    // An attached shape is no longer static, so it leaves the list of moved statics, and the flag
    // is cleared to match.
    std::erase(impl->movedStatics, &shape);
    shape.movedThisStep = false;
    shape.body = &body;
    shape.bodyId = body.id;
    shape.motion = body.motion;
    shape.layer = shape.settings.isTrigger ? shape.settings.layer : body.layer;
    shape.pose = ToBt(localPose);
    body.shapes.push_back(&shape);
    impl->AddToWorld(shape);
}

void PhysicsWorld::DetachShape(PhysicsShapeId id, const PhysicsPose& worldPose) {
    ShapeRecord& shape = impl->Shape(id);
    if (shape.body == nullptr) {
        SetShapePose(id, worldPose);
        return;
    }
    // The shape leaves the world while its record still says which body it belongs to; only then
    // is the link cut.
    impl->RemoveFromWorld(shape);
    std::erase(shape.body->shapes, &shape);
    shape.body = nullptr;
    shape.bodyId = 0;
    // It moved with its body, so it keeps meeting other static shapes.
    shape.motion = Motion::Moved;
    shape.layer = shape.settings.layer;
    shape.pose = ToBt(worldPose);
    impl->AddToWorld(shape);
}

// The pose is stored first in every case, so a shape outside the world simply has it ready for
// when it is added. After that it depends on whether the shape is part of a body's compound or has
// a collision object of its own.
void PhysicsWorld::SetShapePose(PhysicsShapeId id, const PhysicsPose& pose) {
    ShapeRecord& shape = impl->Shape(id);
    shape.pose = ToBt(pose);
    if (!shape.inWorld) {
        return;
    }
    // No object of its own means the shape is a child of the compound. Moving it shifts how the
    // body's mass is spread and how far its bounds reach, so both are brought up to date, and the
    // body is woken to react.
    if (shape.body != nullptr && shape.object == nullptr) {
        BodyRecord& body = *shape.body;
        body.compound->updateChildTransform(shape.childIndex,
                                            shape.pose * CenterOffset(shape.settings.geometry));
        impl->UpdateMassProperties(body);
        impl->world.updateSingleAabb(body.body.get());
        body.body->activate(true);
        return;
    }
    shape.object->setWorldTransform(impl->WorldTransform(shape));
    if (IsStatic(shape.motion)) {
        impl->MarkMoved(shape);
        if (!shape.settings.isTrigger) {
            // Sleeping bodies do not notice that their support has gone, so one resting on a
            // lowered floor would stay in the air. Triggers hold nothing up and need no wake-up.
            impl->WakeBodiesNear(*shape.object);
        }
    }
    impl->world.updateSingleAabb(shape.object.get());
}

// The geometry's centre offset is not part of the result: this is the pose the caller gave,
// carried into the world by the body if there is one.
PhysicsPose PhysicsWorld::ShapeWorldPose(PhysicsShapeId id) const {
    const ShapeRecord& shape = impl->Shape(id);
    if (shape.body != nullptr) {
        return ToPose(shape.body->body->getWorldTransform() * shape.pose);
    }
    return ToPose(shape.pose);
}

PhysicsBodyId PhysicsWorld::ShapeBody(PhysicsShapeId id) const {
    const ShapeRecord& shape = impl->Shape(id);
    // The id 0 stands for no body.
    return PhysicsBodyId{shape.body != nullptr ? shape.body->id : 0};
}

// The collision shape depends on the geometry, so the shape is taken out and added again rather
// than edited in place. Its pairs are not forgotten, so an entry in progress is kept.
void PhysicsWorld::SetShapeGeometry(PhysicsShapeId id, const ShapeGeometry& geometry) {
    ShapeRecord& shape = impl->Shape(id);
    const bool wasInWorld = shape.inWorld;
    impl->RemoveFromWorld(shape);
    shape.settings.geometry = geometry;
    if (wasInWorld) {
        impl->AddToWorld(shape);
    }
}

// Changing this flag moves an attached shape between the body's compound and an object of its own,
// which is why it leaves the world under the old role and returns under the new one. The trigger
// field must always agree with the setting.
void PhysicsWorld::SetShapeTrigger(PhysicsShapeId id, bool isTrigger) {
    ShapeRecord& shape = impl->Shape(id);
    if (shape.settings.isTrigger == isTrigger) {
        return;
    }
    const bool wasInWorld = shape.inWorld;
    impl->RemoveFromWorld(shape);
    shape.settings.isTrigger = isTrigger;
    shape.trigger = isTrigger;
    if (shape.body != nullptr) {
        shape.layer = isTrigger ? shape.settings.layer : shape.body->layer;
    }
    if (wasInWorld) {
        impl->AddToWorld(shape);
    }
}

bool PhysicsWorld::IsTrigger(PhysicsShapeId id) const {
    return impl->Shape(id).settings.isTrigger;
}

void PhysicsWorld::SetShapeLayer(PhysicsShapeId id, int layer) {
    ShapeRecord& shape = impl->Shape(id);
    shape.settings.layer = ValidLayer(layer);
    // For a solid shape on a body the new layer is only remembered; it takes effect when the shape
    // is detached or becomes a trigger.
    if (shape.body == nullptr || shape.settings.isTrigger) {
        shape.layer = shape.settings.layer;
        impl->Reinsert(shape);
    }
}

void PhysicsWorld::SetShapeOwner(PhysicsShapeId id, void* owner) {
    impl->Shape(id).settings.owner = owner;
}

void PhysicsWorld::SetShapeEnabled(PhysicsShapeId id, bool enabled) {
    ShapeRecord& shape = impl->Shape(id);
    if (shape.enabled == enabled) {
        return;
    }
    shape.enabled = enabled;
    if (enabled) {
        impl->AddToWorld(shape);
    } else {
        impl->RemoveFromWorld(shape);
        // Removal alone keeps the remembered pairs, as the other setters rely on. Disabling has to
        // drop them, or a shape enabled inside a trigger would not be reported as entering.
        impl->ForgetPairs(shape.id);
        std::erase(impl->movedStatics, &shape);
        shape.movedThisStep = false;
    }
}

bool PhysicsWorld::IsShapeEnabled(PhysicsShapeId id) const {
    return impl->Shape(id).enabled;
}

// A mover is two records with separate ids: the shape that others meet and the mover that holds
// settings and position. The shape is marked as a mover before it enters the world, and the
// identity rotation keeps the capsule upright.
PhysicsMoverId PhysicsWorld::CreateMover(const CharacterMoverSettings& settings, const Vector3& position) {
    ShapeSettings shapeSettings;
    shapeSettings.geometry.type = ShapeType::Capsule;
    shapeSettings.geometry.radius = settings.radius;
    shapeSettings.geometry.height = settings.height;
    shapeSettings.layer = settings.layer;
    shapeSettings.owner = settings.owner;
    shapeSettings.group = settings.group;
    ShapeRecord& shape = impl->NewShape(shapeSettings);
    shape.motion = Motion::Mover;
    shape.pose = btTransform(btQuaternion::getIdentity(), ToBt(position));

    auto mover = std::make_unique<MoverRecord>();
    mover->id = impl->nextId++;
    mover->settings = settings;
    // Copied back from the shape, so that both records hold the same layer.
    mover->settings.layer = shape.layer;
    mover->shape = &shape;
    mover->position = position;
    const uint32_t id = mover->id;
    impl->movers.emplace(id, std::move(mover));
    impl->AddToWorld(shape);
    return PhysicsMoverId{id};
}

// The shape is reached through the mover, so the mover's record goes last.
void PhysicsWorld::DestroyMover(PhysicsMoverId id) {
    MoverRecord& mover = impl->Mover(id);
    ShapeRecord& shape = *mover.shape;
    impl->RemoveFromWorld(shape);
    impl->ForgetPairs(shape.id);
    impl->shapes.erase(shape.id);
    impl->movers.erase(id.value);
}

// Places the capsule directly, with no sweep and no sliding. Position and shape pose are two
// copies and must change together; without a collision object only these are updated.
void PhysicsWorld::SetMoverPosition(PhysicsMoverId id, const Vector3& position) {
    MoverRecord& mover = impl->Mover(id);
    mover.position = position;
    ShapeRecord& shape = *mover.shape;
    shape.pose.setOrigin(ToBt(position));
    if (shape.object != nullptr) {
        shape.object->setWorldTransform(shape.pose);
        impl->world.updateSingleAabb(shape.object.get());
    }
}

Vector3 PhysicsWorld::MoverPosition(PhysicsMoverId id) const {
    return impl->Mover(id).position;
}

bool PhysicsWorld::IsGrounded(PhysicsMoverId id) const {
    return impl->Mover(id).grounded;
}

// The position is left alone, so the capsule grows or shrinks about its centre: going from height
// 1.8 to 2.0 at the same radius adds 0.1 above and 0.1 below. A caller who wants the feet to stay
// put must move it too.
void PhysicsWorld::SetMoverSettings(PhysicsMoverId id, const CharacterMoverSettings& settings) {
    MoverRecord& mover = impl->Mover(id);
    ShapeRecord& shape = *mover.shape;
    const bool wasInWorld = shape.inWorld;
    impl->RemoveFromWorld(shape);
    mover.settings = settings;
    mover.settings.layer = ValidLayer(settings.layer);
    shape.settings.geometry.radius = settings.radius;
    shape.settings.geometry.height = settings.height;
    shape.settings.layer = mover.settings.layer;
    shape.settings.owner = settings.owner;
    shape.settings.group = settings.group;
    // The shape record holds layer and group twice, in its settings and as the values in effect,
    // and both must be updated before it is added again.
    shape.layer = mover.settings.layer;
    shape.group = settings.group;
    if (wasInWorld) {
        impl->AddToWorld(shape);
    }
}

void PhysicsWorld::SetMoverEnabled(PhysicsMoverId id, bool enabled) {
    SetShapeEnabled(PhysicsShapeId{impl->Mover(id).shape->id}, enabled);
}

// The id works with the general shape calls, except that DestroyShape and AttachShape refuse it.
PhysicsShapeId PhysicsWorld::MoverShape(PhysicsMoverId id) const {
    return PhysicsShapeId{impl->Mover(id).shape->id};
}

}  // namespace engine
