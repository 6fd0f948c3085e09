#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/log.h"
#include "engine/physics/bullet_world.h"

namespace engine {

using physics_detail::BodyRecord;
using physics_detail::Motion;
using physics_detail::MoverRecord;
using physics_detail::Record;
using physics_detail::RecordKind;
using physics_detail::ShapeRecord;
using physics_detail::ToBt;
using physics_detail::ToPose;
using physics_detail::ToVector;

namespace {

constexpr float MinExtent = 1e-4f;
constexpr float DefaultMargin = 0.04f;
constexpr float MinMass = 1e-4f;
constexpr float MaxRayDistance = 1e6f;

int ValidLayer(int layer) {
    if (layer < 0 || layer >= PhysicsWorld::LayerCount) {
        Log::Warning("Physics layer " + std::to_string(layer) + " is outside 0..31; using layer 0");
        return 0;
    }
    return layer;
}

float ValidMass(float mass) {
    if (!(mass >= MinMass)) {
        return MinMass;
    }
    return mass;
}

bool IsStatic(Motion motion) {
    return motion == Motion::Resting || motion == Motion::Moved;
}

Motion BodyMotion(const BodySettings& settings) {
    return settings.isKinematic ? Motion::Kinematic : Motion::Dynamic;
}

btVector3 Factor(AxisFlags frozen) {
    return {frozen.x ? 0.0f : 1.0f, frozen.y ? 0.0f : 1.0f, frozen.z ? 0.0f : 1.0f};
}

btTransform CenterOffset(const ShapeGeometry& geometry) {
    return btTransform(btQuaternion::getIdentity(), ToBt(geometry.center * geometry.scale));
}

template <class Map>
auto& Find(const Map& map, uint32_t id, const char* what) {
    const auto found = map.find(id);
    if (found == map.end()) {
        throw std::invalid_argument(std::string("Unknown physics ") + what + " " + std::to_string(id));
    }
    return *found->second;
}

}  // namespace

namespace physics_detail {

namespace {
// A body without solid shapes touches nothing; its triggers are objects of their own.
bool IsHollow(const Record& record) {
    return record.kind == RecordKind::Body && static_cast<const BodyRecord&>(record).children.empty();
}
}  // namespace

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    const auto* a =
        static_cast<const Record*>(static_cast<btCollisionObject*>(proxy0->m_clientObject)->getUserPointer());
    const auto* b =
        static_cast<const Record*>(static_cast<btCollisionObject*>(proxy1->m_clientObject)->getUserPointer());
    if (a == nullptr || b == nullptr) {
        return false;
    }
    if ((a->bodyId != 0 && a->bodyId == b->bodyId) || (a->group != 0 && a->group == b->group)) {
        return false;
    }
    if (IsHollow(*a) || IsHollow(*b)) {
        return false;
    }
    if ((masks[a->layer] & (1u << b->layer)) == 0) {
        return false;
    }
    if (a->trigger || b->trigger) {
        return !(a->motion == Motion::Resting && b->motion == Motion::Resting);
    }
    // Solid pairs matter only where a dynamic body needs a contact response; movers sweep the rest.
    return a->motion == Motion::Dynamic || b->motion == Motion::Dynamic;
}

}  // namespace physics_detail

PhysicsWorld::Impl::Impl()
    : filter(layerMasks),
      dispatcher(&configuration),
      world(&dispatcher, &broadphase, &solver, &configuration) {
    world.getPairCache()->setOverlapFilterCallback(&filter);
    world.setGravity(ToBt(gravity));
    // Bounds are refreshed where objects move, so resting static shapes cost nothing per step.
    world.setForceUpdateAllAabbs(false);
    // Many shapes move every step (men, the giant); pairing them in one pass per step is cheaper.
    broadphase.m_deferedcollide = true;
}

PhysicsWorld::Impl::~Impl() {
    for (auto& [id, shape] : shapes) {
        if (shape->object != nullptr && shape->inWorld) {
            world.removeCollisionObject(shape->object.get());
        }
    }
    for (auto& [id, body] : bodies) {
        world.removeRigidBody(body->body.get());
    }
}

ShapeRecord& PhysicsWorld::Impl::NewShape(const ShapeSettings& settings) {
    auto record = std::make_unique<ShapeRecord>();
    ShapeRecord& shape = *record;
    shape.kind = RecordKind::Shape;
    shape.id = nextId++;
    shape.settings = settings;
    shape.settings.layer = ValidLayer(settings.layer);
    shape.layer = shape.settings.layer;
    shape.group = settings.group;
    shape.trigger = settings.isTrigger;
    shape.motion = Motion::Resting;
    shapes.emplace(shape.id, std::move(record));
    return shape;
}

ShapeRecord& PhysicsWorld::Impl::Shape(PhysicsShapeId id) const {
    return Find(shapes, id.value, "shape");
}
BodyRecord& PhysicsWorld::Impl::Body(PhysicsBodyId id) const {
    return Find(bodies, id.value, "body");
}
MoverRecord& PhysicsWorld::Impl::Mover(PhysicsMoverId id) const {
    return Find(movers, id.value, "mover");
}

bool PhysicsWorld::Impl::LayersCollide(int a, int b) const {
    return (layerMasks[a] & (1u << b)) != 0;
}

btTransform PhysicsWorld::Impl::WorldTransform(const ShapeRecord& shape) const {
    const btTransform local = shape.pose * CenterOffset(shape.settings.geometry);
    if (shape.body != nullptr) {
        return shape.body->body->getWorldTransform() * local;
    }
    return local;
}

void PhysicsWorld::Impl::BuildShape(ShapeRecord& shape) {
    const ShapeGeometry& geometry = shape.settings.geometry;
    const Vector3 scale = glm::abs(geometry.scale);
    switch (geometry.type) {
        case ShapeType::Box: {
            const Vector3 half = glm::max(glm::abs(geometry.size) * scale * 0.5f, Vector3(MinExtent));
            auto box = std::make_unique<btBoxShape>(ToBt(half));
            // Bullet keeps the margin inside the box, so a thin box needs a thinner margin.
            box->setMargin(std::min(DefaultMargin, std::min({half.x, half.y, half.z}) * 0.5f));
            shape.shape = std::move(box);
            break;
        }
        case ShapeType::Sphere: {
            const float radius =
                std::max(std::abs(geometry.radius) * std::max({scale.x, scale.y, scale.z}), MinExtent);
            shape.shape = std::make_unique<btSphereShape>(radius);
            break;
        }
        case ShapeType::Capsule: {
            const int axis = static_cast<int>(geometry.direction);
            const float along = scale[axis];
            const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
            const float radius = std::max(std::abs(geometry.radius) * across, MinExtent);
            // A capsule shorter than its two caps is a sphere.
            const float cylinder = std::max(std::abs(geometry.height) * along - 2.0f * radius, 0.0f);
            if (axis == 0) {
                shape.shape = std::make_unique<btCapsuleShapeX>(radius, cylinder);
            } else if (axis == 2) {
                shape.shape = std::make_unique<btCapsuleShapeZ>(radius, cylinder);
            } else {
                shape.shape = std::make_unique<btCapsuleShape>(radius, cylinder);
            }
            break;
        }
    }
}

void PhysicsWorld::Impl::AddToWorld(ShapeRecord& shape) {
    if (!shape.enabled || shape.inWorld) {
        return;
    }
    BuildShape(shape);
    if (shape.body != nullptr && !shape.settings.isTrigger) {
        BodyRecord& body = *shape.body;
        const bool wasHollow = body.children.empty();
        body.compound->addChildShape(shape.pose * CenterOffset(shape.settings.geometry), shape.shape.get());
        shape.childIndex = static_cast<int>(body.children.size());
        body.children.push_back(&shape);
        UpdateMassProperties(body);
        if (wasHollow) {
            ReinsertBody(body);
        } else {
            world.updateSingleAabb(body.body.get());
            broadphase.getOverlappingPairCache()->cleanProxyFromPairs(body.body->getBroadphaseHandle(),
                                                                      &dispatcher);
            body.body->activate(true);
        }
    } else {
        shape.object = std::make_unique<btCollisionObject>();
        shape.object->setCollisionShape(shape.shape.get());
        shape.object->setUserPointer(static_cast<Record*>(&shape));
        int flags = IsStatic(shape.motion) ? btCollisionObject::CF_STATIC_OBJECT
                                           : btCollisionObject::CF_KINEMATIC_OBJECT;
        if (shape.settings.isTrigger) {
            flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        }
        shape.object->setCollisionFlags(flags);
        shape.object->setWorldTransform(WorldTransform(shape));
        // Static shapes sleep until moved; shapes that follow a body or a mover stay awake.
        shape.object->forceActivationState(IsStatic(shape.motion) ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
        world.addCollisionObject(shape.object.get(), btBroadphaseProxy::DefaultFilter,
                                 btBroadphaseProxy::AllFilter);
        if (IsStatic(shape.motion)) {
            WakeBodiesNear(*shape.object);
        }
    }
    shape.inWorld = true;
}

void PhysicsWorld::Impl::RemoveFromWorld(ShapeRecord& shape) {
    if (!shape.inWorld) {
        return;
    }
    if (shape.object != nullptr) {
        world.removeCollisionObject(shape.object.get());
        shape.object.reset();
    } else if (shape.body != nullptr && shape.childIndex >= 0) {
        BodyRecord& body = *shape.body;
        const int index = shape.childIndex;
        body.compound->removeChildShapeByIndex(index);
        body.compound->recalculateLocalAabb();
        // The compound moved its last child into the freed slot.
        ShapeRecord* last = body.children.back();
        body.children[index] = last;
        last->childIndex = index;
        body.children.pop_back();
        shape.childIndex = -1;
        UpdateMassProperties(body);
        world.updateSingleAabb(body.body.get());
        broadphase.getOverlappingPairCache()->cleanProxyFromPairs(body.body->getBroadphaseHandle(),
                                                                  &dispatcher);
        body.body->activate(true);
    }
    shape.shape.reset();
    shape.inWorld = false;
}

void PhysicsWorld::Impl::AddBodyToWorld(BodyRecord& body) {
    world.addRigidBody(body.body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    btRigidBody& rigid = *body.body;
    if (body.settings.useGravity) {
        rigid.setFlags(rigid.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        rigid.setGravity(ToBt(gravity));
    } else {
        rigid.setFlags(rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rigid.setGravity(btVector3(0, 0, 0));
    }
    if (body.settings.isKinematic) {
        rigid.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        rigid.forceActivationState(ACTIVE_TAG);
        rigid.activate(true);
    }
}

void PhysicsWorld::Impl::RemoveBodyFromWorld(BodyRecord& body) {
    world.removeRigidBody(body.body.get());
}

void PhysicsWorld::Impl::Reinsert(ShapeRecord& shape) {
    if (shape.object == nullptr) {
        return;
    }
    btCollisionObject* object = shape.object.get();
    world.removeCollisionObject(object);
    world.addCollisionObject(object, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
}

void PhysicsWorld::Impl::ReinsertBody(BodyRecord& body) {
    RemoveBodyFromWorld(body);
    AddBodyToWorld(body);
}

void PhysicsWorld::Impl::UpdateMassProperties(BodyRecord& body) {
    btRigidBody& rigid = *body.body;
    if (body.settings.isKinematic) {
        rigid.setMassProps(0.0f, btVector3(0, 0, 0));
        // Bullet marks massless bodies static; a kinematic body must stay in the moving set.
        rigid.setCollisionFlags((rigid.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                                btCollisionObject::CF_KINEMATIC_OBJECT);
    } else {
        const float mass = body.settings.mass;
        btVector3 inertia(mass / 6.0f, mass / 6.0f, mass / 6.0f);  // a unit cube when there is no solid shape
        if (!body.children.empty()) {
            body.compound->calculateLocalInertia(mass, inertia);
        }
        rigid.setCollisionFlags(rigid.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT |
                                                              btCollisionObject::CF_KINEMATIC_OBJECT));
        rigid.setMassProps(mass, inertia);
        rigid.setLinearFactor(Factor(body.frozenPosition));
        rigid.setAngularFactor(Factor(body.frozenRotation));
        rigid.updateInertiaTensor();
        // Bullet stores gravity as a force, so a new mass needs it again.
        rigid.setGravity(body.settings.useGravity ? ToBt(gravity) : btVector3(0, 0, 0));
    }
}

void PhysicsWorld::Impl::UpdateShapeRoles(BodyRecord& body) {
    const Motion motion = BodyMotion(body.settings);
    body.motion = motion;
    for (ShapeRecord* shape : body.shapes) {
        shape->motion = motion;
        if (shape->object != nullptr) {
            Reinsert(*shape);
        }
    }
}

void PhysicsWorld::Impl::SyncTriggers(BodyRecord& body) {
    for (ShapeRecord* shape : body.shapes) {
        if (shape->object != nullptr) {
            shape->object->setWorldTransform(WorldTransform(*shape));
            world.updateSingleAabb(shape->object.get());
        }
    }
}

void PhysicsWorld::Impl::MarkMoved(ShapeRecord& shape) {
    if (shape.motion == Motion::Resting) {
        shape.motion = Motion::Moved;
        Reinsert(shape);
    }
    if (!shape.movedThisStep) {
        shape.movedThisStep = true;
        movedStatics.push_back(&shape);
    }
    shape.object->forceActivationState(ACTIVE_TAG);
}

void PhysicsWorld::Impl::WakeBodiesNear(const btCollisionObject& object) {
    struct Waker : btBroadphaseAabbCallback {
        bool process(const btBroadphaseProxy* proxy) override {
            auto* rigid = btRigidBody::upcast(static_cast<btCollisionObject*>(proxy->m_clientObject));
            if (rigid != nullptr && !rigid->isStaticOrKinematicObject()) {
                rigid->activate(true);
            }
            return true;
        }
    } waker;
    btVector3 min;
    btVector3 max;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), min, max);
    broadphase.aabbTest(min, max, waker);
}

void PhysicsWorld::Impl::ForgetPairs(uint32_t shapeId) {
    std::erase_if(touching,
                  [shapeId](const auto& pair) { return pair.first == shapeId || pair.second == shapeId; });
}

ShapeRecord* PhysicsWorld::Impl::ShapeOf(const btCollisionObject* object, int childIndex) const {
    auto* record = static_cast<Record*>(object->getUserPointer());
    if (record == nullptr) {
        return nullptr;
    }
    if (record->kind == RecordKind::Shape) {
        return static_cast<ShapeRecord*>(record);
    }
    auto* body = static_cast<BodyRecord*>(record);
    if (childIndex >= 0 && childIndex < static_cast<int>(body->children.size())) {
        return body->children[childIndex];
    }
    return body->children.size() == 1 ? body->children.front() : nullptr;
}

void PhysicsWorld::Impl::GatherTriggerPairs() {
    scratchPairs.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        const auto* a = static_cast<const Record*>(manifold->getBody0()->getUserPointer());
        const auto* b = static_cast<const Record*>(manifold->getBody1()->getUserPointer());
        if (a == nullptr || b == nullptr || !(a->trigger || b->trigger)) {
            continue;
        }
        for (int j = 0; j < manifold->getNumContacts(); ++j) {
            const btManifoldPoint& point = manifold->getContactPoint(j);
            if (point.getDistance() > 0.0f) {
                continue;
            }
            const ShapeRecord* first = ShapeOf(manifold->getBody0(), point.m_index0);
            const ShapeRecord* second = ShapeOf(manifold->getBody1(), point.m_index1);
            if (first == nullptr || second == nullptr || first == second) {
                continue;
            }
            scratchPairs.emplace_back(std::min(first->id, second->id), std::max(first->id, second->id));
        }
    }
    std::sort(scratchPairs.begin(), scratchPairs.end());
    scratchPairs.erase(std::unique(scratchPairs.begin(), scratchPairs.end()), scratchPairs.end());

    enters.clear();
    auto previous = touching.begin();
    for (const auto& pair : scratchPairs) {
        while (previous != touching.end() && *previous < pair) {
            ++previous;
        }
        if (previous != touching.end() && *previous == pair) {
            continue;
        }
        enters.push_back({PhysicsShapeId{pair.first}, PhysicsShapeId{pair.second},
                          shapes.at(pair.first)->settings.owner, shapes.at(pair.second)->settings.owner});
    }
    touching.swap(scratchPairs);
}

PhysicsWorld::PhysicsWorld() : impl(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::SetGravity(const Vector3& gravity) {
    impl->gravity = gravity;
    impl->world.setGravity(ToBt(gravity));
    // Bullet only updates awake bodies; sleeping ones must not keep the old pull.
    for (auto& [id, body] : impl->bodies) {
        if (body->settings.useGravity && !body->settings.isKinematic) {
            body->body->setGravity(ToBt(gravity));
        }
    }
}

Vector3 PhysicsWorld::Gravity() const {
    return impl->gravity;
}

void PhysicsWorld::SetLayerCollision(int layerA, int layerB, bool collide) {
    layerA = ValidLayer(layerA);
    layerB = ValidLayer(layerB);
    if (LayersCollide(layerA, layerB) == collide) {
        return;
    }
    if (collide) {
        impl->layerMasks[layerA] |= 1u << layerB;
        impl->layerMasks[layerB] |= 1u << layerA;
    } else {
        impl->layerMasks[layerA] &= ~(1u << layerB);
        impl->layerMasks[layerB] &= ~(1u << layerA);
    }
    // Existing pairs were admitted under the old matrix.
    for (auto& [id, shape] : impl->shapes) {
        impl->Reinsert(*shape);
    }
    for (auto& [id, body] : impl->bodies) {
        impl->ReinsertBody(*body);
    }
}

bool PhysicsWorld::LayersCollide(int layerA, int layerB) const {
    if (layerA < 0 || layerA >= LayerCount || layerB < 0 || layerB >= LayerCount) {
        return false;
    }
    return impl->LayersCollide(layerA, layerB);
}

void PhysicsWorld::Step(float deltaTime) {
    if (!(deltaTime > 0.0f) || !std::isfinite(deltaTime)) {
        throw std::invalid_argument("Physics step needs a positive step length");
    }
    for (auto& [id, record] : impl->bodies) {
        BodyRecord& body = *record;
        btRigidBody& rigid = *body.body;
        if (!body.settings.isKinematic && rigid.isActive()) {
            btVector3 linear =
                rigid.getLinearVelocity() * std::max(0.0f, 1.0f - body.settings.drag * deltaTime);
            btVector3 angular =
                rigid.getAngularVelocity() * std::max(0.0f, 1.0f - body.settings.angularDrag * deltaTime);
            angular += ToBt(body.pendingAngularAcceleration) * deltaTime;
            // Frozen axes must not drift: Bullet's factors only scale forces, not set velocities.
            linear *= Factor(body.frozenPosition);
            angular *= Factor(body.frozenRotation);
            const float maxAngular = body.settings.maxAngularVelocity;
            if (maxAngular > 0.0f && angular.length2() > maxAngular * maxAngular) {
                angular *= maxAngular / angular.length();
            }
            rigid.setLinearVelocity(linear);
            rigid.setAngularVelocity(angular);
        }
        body.pendingAngularAcceleration = Vector3(0.0f);
        impl->SyncTriggers(body);
    }
    impl->world.stepSimulation(deltaTime, 0, deltaTime);
    impl->GatherTriggerPairs();
    for (ShapeRecord* shape : impl->movedStatics) {
        shape->movedThisStep = false;
        if (shape->object != nullptr) {
            shape->object->forceActivationState(ISLAND_SLEEPING);
        }
    }
    impl->movedStatics.clear();
}

const std::vector<TriggerContact>& PhysicsWorld::TriggerEnters() const {
    return impl->enters;
}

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
    body.compound = std::make_unique<btCompoundShape>(false);
    btRigidBody::btRigidBodyConstructionInfo info(body.settings.mass, nullptr, body.compound.get());
    info.m_startWorldTransform = ToBt(pose);
    body.body = std::make_unique<btRigidBody>(info);
    body.body->setUserPointer(static_cast<Record*>(&body));
    body.body->setSleepingThresholds(0.1f, 0.1f);
    impl->UpdateMassProperties(body);
    impl->AddBodyToWorld(body);
    const uint32_t id = body.id;
    impl->bodies.emplace(id, std::move(record));
    return PhysicsBodyId{id};
}

void PhysicsWorld::DestroyBody(PhysicsBodyId id) {
    BodyRecord& body = impl->Body(id);
    const std::vector<ShapeRecord*> attached = body.shapes;
    for (ShapeRecord* shape : attached) {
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
    if (body.settings.isKinematic == kinematic) {
        return;
    }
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
    body.settings.drag = std::max(0.0f, drag);
    body.settings.angularDrag = std::max(0.0f, angularDrag);
}

void PhysicsWorld::SetBodyLayer(PhysicsBodyId id, int layer) {
    BodyRecord& body = impl->Body(id);
    body.settings.layer = ValidLayer(layer);
    body.layer = body.settings.layer;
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
            rigid.applyCentralForce(value * body.settings.mass);
            break;
        case ForceMode::Impulse:
            rigid.applyCentralImpulse(value);
            break;
        case ForceMode::VelocityChange:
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
            body.pendingAngularAcceleration += torque;
            break;
        case ForceMode::Impulse:
            rigid.applyTorqueImpulse(value);
            break;
        case ForceMode::VelocityChange:
            rigid.setAngularVelocity(rigid.getAngularVelocity() + value);
            break;
    }
    rigid.setAngularVelocity(rigid.getAngularVelocity() * Factor(body.frozenRotation));
    rigid.activate(true);
}

bool PhysicsWorld::IsSleeping(PhysicsBodyId id) const {
    return impl->Body(id).body->getActivationState() == ISLAND_SLEEPING;
}

void PhysicsWorld::WakeUp(PhysicsBodyId id) {
    impl->Body(id).body->activate(true);
}

PhysicsShapeId PhysicsWorld::CreateShape(const ShapeSettings& settings, const PhysicsPose& worldPose) {
    ShapeRecord& shape = impl->NewShape(settings);
    shape.pose = ToBt(worldPose);
    impl->AddToWorld(shape);
    return PhysicsShapeId{shape.id};
}

PhysicsShapeId PhysicsWorld::CreateShape(const ShapeSettings& settings, PhysicsBodyId bodyId,
                                         const PhysicsPose& localPose) {
    BodyRecord& body = impl->Body(bodyId);
    ShapeRecord& shape = impl->NewShape(settings);
    shape.body = &body;
    shape.bodyId = body.id;
    shape.motion = body.motion;
    shape.layer = shape.settings.isTrigger ? shape.settings.layer : body.layer;
    shape.pose = ToBt(localPose);
    body.shapes.push_back(&shape);
    impl->AddToWorld(shape);
    return PhysicsShapeId{shape.id};
}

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

void PhysicsWorld::SetShapePose(PhysicsShapeId id, const PhysicsPose& pose) {
    ShapeRecord& shape = impl->Shape(id);
    shape.pose = ToBt(pose);
    if (!shape.inWorld) {
        return;
    }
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
            impl->WakeBodiesNear(*shape.object);
        }
    }
    impl->world.updateSingleAabb(shape.object.get());
}

PhysicsPose PhysicsWorld::ShapeWorldPose(PhysicsShapeId id) const {
    const ShapeRecord& shape = impl->Shape(id);
    if (shape.body != nullptr) {
        return ToPose(shape.body->body->getWorldTransform() * shape.pose);
    }
    return ToPose(shape.pose);
}

PhysicsBodyId PhysicsWorld::ShapeBody(PhysicsShapeId id) const {
    const ShapeRecord& shape = impl->Shape(id);
    return PhysicsBodyId{shape.body != nullptr ? shape.body->id : 0};
}

void PhysicsWorld::SetShapeGeometry(PhysicsShapeId id, const ShapeGeometry& geometry) {
    ShapeRecord& shape = impl->Shape(id);
    const bool wasInWorld = shape.inWorld;
    impl->RemoveFromWorld(shape);
    shape.settings.geometry = geometry;
    if (wasInWorld) {
        impl->AddToWorld(shape);
    }
}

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
        impl->ForgetPairs(shape.id);
        std::erase(impl->movedStatics, &shape);
        shape.movedThisStep = false;
    }
}

bool PhysicsWorld::IsShapeEnabled(PhysicsShapeId id) const {
    return impl->Shape(id).enabled;
}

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
    mover->settings.layer = shape.layer;
    mover->shape = &shape;
    mover->position = position;
    const uint32_t id = mover->id;
    impl->movers.emplace(id, std::move(mover));
    impl->AddToWorld(shape);
    return PhysicsMoverId{id};
}

void PhysicsWorld::DestroyMover(PhysicsMoverId id) {
    MoverRecord& mover = impl->Mover(id);
    ShapeRecord& shape = *mover.shape;
    impl->RemoveFromWorld(shape);
    impl->ForgetPairs(shape.id);
    impl->shapes.erase(shape.id);
    impl->movers.erase(id.value);
}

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
    shape.layer = mover.settings.layer;
    shape.group = settings.group;
    if (wasInWorld) {
        impl->AddToWorld(shape);
    }
}

void PhysicsWorld::SetMoverEnabled(PhysicsMoverId id, bool enabled) {
    SetShapeEnabled(PhysicsShapeId{impl->Mover(id).shape->id}, enabled);
}

PhysicsShapeId PhysicsWorld::MoverShape(PhysicsMoverId id) const {
    return PhysicsShapeId{impl->Mover(id).shape->id};
}

std::optional<ShapeHit> PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction,
                                              float maxDistance, uint32_t layerMask, bool hitTriggers) const {
    const float length = glm::length(direction);
    if (!(length > 1e-8f) || !(maxDistance > 0.0f)) {
        return std::nullopt;
    }
    const float distance = std::min(maxDistance, MaxRayDistance);
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + direction / length * distance);

    struct Closest : btCollisionWorld::RayResultCallback {
        uint32_t mask = 0;
        bool triggers = true;
        int childIndex = -1;
        btVector3 normal{0, 0, 0};
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            const auto* record = static_cast<const Record*>(object->getUserPointer());
            if (record == nullptr || (record->trigger && !triggers)) {
                return false;
            }
            return (mask & (1u << record->layer)) != 0;
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
            m_closestHitFraction = result.m_hitFraction;
            m_collisionObject = result.m_collisionObject;
            childIndex = result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1;
            normal = normalInWorldSpace
                         ? result.m_hitNormalLocal
                         : m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
            return result.m_hitFraction;
        }
    } closest;
    closest.mask = layerMask;
    closest.triggers = hitTriggers;
    impl->world.rayTest(from, to, closest);
    if (!closest.hasHit()) {
        return std::nullopt;
    }
    const ShapeRecord* shape = impl->ShapeOf(closest.m_collisionObject, closest.childIndex);
    if (shape == nullptr) {
        return std::nullopt;
    }
    ShapeHit hit;
    hit.point = ToVector(from.lerp(to, closest.m_closestHitFraction));
    hit.normal = ToVector(closest.normal.length2() > 0 ? closest.normal.normalized() : closest.normal);
    hit.distance = closest.m_closestHitFraction * distance;
    hit.shape = PhysicsShapeId{shape->id};
    hit.body = PhysicsBodyId{shape->body != nullptr ? shape->body->id : 0};
    hit.owner = shape->settings.owner;
    return hit;
}

}  // namespace engine
