/*
 * Implements the physics world on top of Bullet, with shapes, bodies and movers kept as records
 * found by id; each Bullet object points back to its record through its user pointer. A solid
 * shape on a body becomes a child of the body's compound, while triggers and shapes without a body
 * get a collision object of their own. The pair filter decides from layer, group, trigger flag and
 * motion which objects are paired, and Bullet caches its answer, so a change to those values needs
 * a reinsertion. A step applies drag and limits, moves triggers to their bodies, advances Bullet
 * and then compares touching pairs with the previous step's to find new entries.
 */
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
    // Zero means no body or no group, so two zeros must not count as a match.
    if ((a->bodyId != 0 && a->bodyId == b->bodyId) || (a->group != 0 && a->group == b->group)) {
        return false;
    }
    if (IsHollow(*a) || IsHollow(*b)) {
        return false;
    }
    // Looking at one row is enough, since SetLayerCollision changes both rows together.
    if ((masks[LayerSlot(a->layer)] & (1u << b->layer)) == 0) {
        return false;
    }
    if (a->trigger || b->trigger) {
        // Two resting shapes cannot begin to touch. When one is moved, MarkMoved changes its
        // motion and reinserts it, so this question is asked again.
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
    // Set before anything is added, because the filter is consulted when a pair is created.
    world.getPairCache()->setOverlapFilterCallback(&filter);
    world.setGravity(ToBt(gravity));
    // Bounds are refreshed where objects move, so resting static shapes cost nothing per step.
    world.setForceUpdateAllAabbs(false);
    // Many shapes move every step (men, the giant); pairing them in one pass per step is cheaper.
    broadphase.m_deferedcollide = true;
}

PhysicsWorld::Impl::~Impl() {
    // Bullet holds plain pointers to these objects, so they leave its world before the records
    // that own them are destroyed.
    for (auto& [id, shape] : shapes) {
        if (shape->object != nullptr && shape->inWorld) {
            world.removeCollisionObject(shape->object.get());
        }
    }
    for (auto& [id, body] : bodies) {
        world.removeRigidBody(body->body.get());
    }
}

// Only makes the record; nothing reaches Bullet until AddToWorld. The returned reference stays
// good while the map grows, because the record lives on the heap.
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
    return (layerMasks[LayerSlot(a)] & (1u << b)) != 0;
}

btTransform PhysicsWorld::Impl::WorldTransform(const ShapeRecord& shape) const {
    // The centre offset applies in the shape's own frame, then its pose, then the body's
    // transform. With no rotation or offset, a pose at x = 2 on a body at x = 10 ends at x = 12.
    const btTransform local = shape.pose * CenterOffset(shape.settings.geometry);
    if (shape.body != nullptr) {
        return shape.body->body->getWorldTransform() * local;
    }
    return local;
}

void PhysicsWorld::Impl::BuildShape(ShapeRecord& shape) {
    const ShapeGeometry& geometry = shape.settings.geometry;
    // A mirrored object has negative scale, but Bullet's dimensions must be positive.
    const Vector3 scale = glm::abs(geometry.scale);
    switch (geometry.type) {
        case ShapeType::Box: {
            // Bullet takes half extents: size (2, 1, 1) under scale (1, 3, 1) gives (1, 1.5, 0.5).
            // The lower limit keeps a flat or zero-sized box from collapsing.
            const Vector3 half = glm::max(glm::abs(geometry.size) * scale * 0.5f, Vector3(MinExtent));
            auto box = std::make_unique<btBoxShape>(ToBt(half));
            // Bullet keeps the margin inside the box, so a thin box needs a thinner margin.
            box->setMargin(std::min(DefaultMargin, std::min({half.x, half.y, half.z}) * 0.5f));
            shape.shape = std::move(box);
            break;
        }
        case ShapeType::Sphere: {
            // The largest axis wins, as a sphere cannot be stretched: radius 0.5 under scale (1,
            // 2, 3) becomes 1.5.
            const float radius =
                std::max(std::abs(geometry.radius) * std::max({scale.x, scale.y, scale.z}), MinExtent);
            shape.shape = std::make_unique<btSphereShape>(radius);
            break;
        }
        case ShapeType::Capsule: {
            const int axis = static_cast<int>(geometry.direction);
            const float along = scale[axis];
            // The two other axes, found by wrapping round. For a capsule along y with radius 0.5,
            // height 2 and scale (1, 2, 3), across is 3 and the radius 1.5; the scaled height of 4
            // less two caps leaves a cylinder of 1, which is the length Bullet expects.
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
    // Makes a repeated call harmless and leaves disabled shapes out.
    if (!shape.enabled || shape.inWorld) {
        return;
    }
    BuildShape(shape);
    if (shape.body != nullptr && !shape.settings.isTrigger) {
        BodyRecord& body = *shape.body;
        const bool wasHollow = body.children.empty();
        body.compound->addChildShape(shape.pose * CenterOffset(shape.settings.geometry), shape.shape.get());
        // The index must match the child's place in the compound, because ShapeOf uses it to turn
        // Bullet's child index back into a shape.
        shape.childIndex = static_cast<int>(body.children.size());
        body.children.push_back(&shape);
        UpdateMassProperties(body);
        // The filter refuses bodies without solid children, so a body gaining its first one has no
        // pairs yet and must be reinserted for the filter to be asked again. Otherwise new bounds
        // and fresh pair data are enough.
        if (wasHollow) {
            ReinsertBody(body);
        } else {
            world.updateSingleAabb(body.body.get());
            // Collision data cached for the body's pairs was set up for the old children, so it is
            // dropped and built anew.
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
            // Contacts are still generated, which GatherTriggerPairs needs, but the solver does
            // not push anything apart.
            flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        }
        shape.object->setCollisionFlags(flags);
        // Placed before it is added, since Bullet computes the broadphase bounds from this
        // transform when the object enters.
        shape.object->setWorldTransform(WorldTransform(shape));
        // Static shapes sleep until moved; shapes that follow a body or a mover stay awake.
        shape.object->forceActivationState(IsStatic(shape.motion) ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
        world.addCollisionObject(shape.object.get(), btBroadphaseProxy::DefaultFilter,
                                 btBroadphaseProxy::AllFilter);
        if (IsStatic(shape.motion)) {
            // Sleeping bodies would not notice that something has appeared beside them.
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
        // Repeats the compound's own move so both lists keep the same order: removing A from [A,
        // B, C] leaves [C, B], with C at index 0.
        body.children[static_cast<size_t>(index)] = last;
        last->childIndex = index;
        body.children.pop_back();
        // Cleared after the swap, because a shape that was itself the last child has just had its
        // old index written back.
        shape.childIndex = -1;
        UpdateMassProperties(body);
        world.updateSingleAabb(body.body.get());
        broadphase.getOverlappingPairCache()->cleanProxyFromPairs(body.body->getBroadphaseHandle(),
                                                                  &dispatcher);
        // The body's form and mass distribution have changed, so it must not sleep on in its old
        // pose.
        body.body->activate(true);
    }
    // Freed last: until now the collision object or the compound held a plain pointer to it.
    shape.shape.reset();
    shape.inWorld = false;
}

void PhysicsWorld::Impl::AddBodyToWorld(BodyRecord& body) {
    world.addRigidBody(body.body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    btRigidBody& rigid = *body.body;
    // Adding a body makes Bullet give it the world's gravity unless the flag is already set, so
    // flag and gravity are both set afterwards. The flag also keeps later changes of world gravity
    // from reaching the body.
    if (body.settings.useGravity) {
        rigid.setFlags(rigid.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        rigid.setGravity(ToBt(gravity));
    } else {
        rigid.setFlags(rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rigid.setGravity(btVector3(0, 0, 0));
    }
    if (body.settings.isKinematic) {
        // A kinematic body is moved from outside, so it is kept from ever falling asleep.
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
    // Removing the object discards its cached pairs, and adding it back makes the broadphase ask
    // the filter again with the current layer, group and motion.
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
        // A cube's inertia is mass times edge squared over six, so a mass of 6 gives 1 about each
        // axis.
        btVector3 inertia(mass / 6.0f, mass / 6.0f, mass / 6.0f);  // a unit cube when there is no solid shape
        if (!body.children.empty()) {
            body.compound->calculateLocalInertia(mass, inertia);
        }
        // Both flags are cleared so that a body which was kinematic becomes dynamic again.
        rigid.setCollisionFlags(rigid.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT |
                                                              btCollisionObject::CF_KINEMATIC_OBJECT));
        rigid.setMassProps(mass, inertia);
        rigid.setLinearFactor(Factor(body.frozenPosition));
        rigid.setAngularFactor(Factor(body.frozenRotation));
        // Setting the mass stores only the local inertia; the world-space tensor must be refreshed
        // for the current rotation.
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
        // The filter reads motion, so shapes with their own object are paired again. Solid
        // children have none, and the body itself is not reinserted here.
        if (shape->object != nullptr) {
            Reinsert(*shape);
        }
    }
}

void PhysicsWorld::Impl::SyncTriggers(BodyRecord& body) {
    for (ShapeRecord* shape : body.shapes) {
        // Only triggers on a body have their own object. They are not part of the compound, so
        // Bullet does not carry them along, and their bounds are refreshed by hand because the
        // automatic update is switched off.
        if (shape->object != nullptr) {
            shape->object->setWorldTransform(WorldTransform(*shape));
            world.updateSingleAabb(shape->object.get());
        }
    }
}

// Needs a shape with its own collision object. Step later clears the per-step flag but leaves the
// motion as Moved, so the reinsertion is paid at the first move and not in each step.
void PhysicsWorld::Impl::MarkMoved(ShapeRecord& shape) {
    if (shape.motion == Motion::Resting) {
        shape.motion = Motion::Moved;
        Reinsert(shape);
    }
    if (!shape.movedThisStep) {
        shape.movedThisStep = true;
        movedStatics.push_back(&shape);
    }
    // Bullet skips a pair when both objects are inactive, so a moved shape is awake for the coming
    // step; Step puts it back to sleep afterwards.
    shape.object->forceActivationState(ACTIVE_TAG);
}

void PhysicsWorld::Impl::WakeBodiesNear(const btCollisionObject& object) {
    struct Waker : btBroadphaseAabbCallback {
        bool process(const btBroadphaseProxy* proxy) override {
            auto* rigid = btRigidBody::upcast(static_cast<btCollisionObject*>(proxy->m_clientObject));
            // Tests bounding boxes only, so a body that is merely close may be woken too. Static
            // and kinematic bodies are left alone.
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
    // Without this, a shape taken out and put back between two steps would still count as
    // touching, and its new entry would go unreported.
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
        return body->children[static_cast<size_t>(childIndex)];
    }
    // Without a usable child index the answer is clear only when there is a single child; a body
    // with two gives null, which callers must handle.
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
            // Bullet keeps contact points for shapes that are near but still apart. A distance of
            // 0.01 is a gap and is skipped; 0 or -0.01 counts as touching.
            if (point.getDistance() > 0.0f) {
                continue;
            }
            const ShapeRecord* first = ShapeOf(manifold->getBody0(), point.m_index0);
            const ShapeRecord* second = ShapeOf(manifold->getBody1(), point.m_index1);
            if (first == nullptr || second == nullptr || first == second) {
                continue;
            }
            // The lower id goes first, so 7 against 3 and 3 against 7 both become (3, 7),
            // whichever order Bullet used.
            scratchPairs.emplace_back(std::min(first->id, second->id), std::max(first->id, second->id));
        }
    }
    // Several contact points give the same pair, so duplicates are dropped. The comparison below
    // also needs both lists sorted.
    std::sort(scratchPairs.begin(), scratchPairs.end());
    scratchPairs.erase(std::unique(scratchPairs.begin(), scratchPairs.end()), scratchPairs.end());

    enters.clear();
    // Walks both sorted lists side by side. With (1,2) and (3,4) touching before and (1,2) and
    // (2,5) now, (1,2) is matched and skipped, the walk stops at (3,4), and (2,5) is reported as
    // an entry.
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
    // The current pairs become the baseline for the next step, and the old list's memory is reused
    // as scratch space.
    touching.swap(scratchPairs);
}

PhysicsWorld::PhysicsWorld() : impl(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::SetGravity(const Vector3& gravity) {
    // Kept here too, because bodies that are added again or get a new mass later read their
    // gravity from it.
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
    // Returning early matters, as a real change reinserts each shape and body in the world.
    if (LayersCollide(layerA, layerB) == collide) {
        return;
    }
    if (collide) {
        // A set bit means the layers collide, the reverse of the ignored masks kept by Physics.
        // Both rows change together so the filter may read either.
        impl->layerMasks[LayerSlot(layerA)] |= 1u << layerB;
        impl->layerMasks[LayerSlot(layerB)] |= 1u << layerA;
    } else {
        impl->layerMasks[LayerSlot(layerA)] &= ~(1u << layerB);
        impl->layerMasks[LayerSlot(layerB)] &= ~(1u << layerA);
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
    // Written as a negated comparison so that NaN is refused along with zero and negative lengths.
    if (!(deltaTime > 0.0f) || !std::isfinite(deltaTime)) {
        throw std::invalid_argument("Physics step needs a positive step length");
    }
    for (auto& [id, record] : impl->bodies) {
        BodyRecord& body = *record;
        btRigidBody& rigid = *body.body;
        if (!body.settings.isKinematic && rigid.isActive()) {
            // At speed 10, drag 0.5 and a step of 0.02 the factor is 0.99 and the speed becomes
            // 9.9. The floor of zero stops a body under very strong drag instead of reversing it.
            btVector3 linear =
                rigid.getLinearVelocity() * std::max(0.0f, 1.0f - body.settings.drag * deltaTime);
            btVector3 angular =
                rigid.getAngularVelocity() * std::max(0.0f, 1.0f - body.settings.angularDrag * deltaTime);
            angular += ToBt(body.pendingAngularAcceleration) * deltaTime;
            // Frozen axes must not drift: Bullet's factors only scale forces, not set velocities.
            linear *= Factor(body.frozenPosition);
            angular *= Factor(body.frozenRotation);
            const float maxAngular = body.settings.maxAngularVelocity;
            // Applied after the pending acceleration so that it cannot exceed the limit: with a
            // limit of 7, a spin of 14 is halved. Zero turns the limit off.
            if (maxAngular > 0.0f && angular.length2() > maxAngular * maxAngular) {
                angular *= maxAngular / angular.length();
            }
            rigid.setLinearVelocity(linear);
            rigid.setAngularVelocity(angular);
        }
        // Cleared for sleeping and kinematic bodies too, so an unused request does not carry over
        // into a later step.
        body.pendingAngularAcceleration = Vector3(0.0f);
        // Must come before the simulation, which tests triggers where they stand at that moment.
        impl->SyncTriggers(body);
    }
    // With zero substeps allowed, Bullet takes one step of exactly this length and does not split
    // or interpolate it.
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
    // The next step overwrites this list, so callers that run other code while reading it should
    // copy it first.
    return impl->enters;
}

std::optional<ShapeHit> PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction,
                                              float maxDistance, uint32_t layerMask, bool hitTriggers) const {
    const float length = glm::length(direction);
    // Also refuses NaN, and a direction too short to be normalised.
    if (!(length > 1e-8f) || !(maxDistance > 0.0f)) {
        return std::nullopt;
    }
    // The default distance is infinite, which would give the ray no finite end point.
    const float distance = std::min(maxDistance, MaxRayDistance);
    const btVector3 from = ToBt(origin);
    // The direction is normalised, so its length does not matter: (0, 0, 5) with distance 10 ends
    // 10 units along z.
    const btVector3 to = ToBt(origin + direction / length * distance);

    struct Closest : btCollisionWorld::RayResultCallback {
        uint32_t mask = 0;
        bool triggers = true;
        int childIndex = -1;
        btVector3 normal{0, 0, 0};
        // Replaces Bullet's own group and mask test with the record's layer, and skips triggers
        // when the caller does not want them.
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            const auto* record = static_cast<const Record*>(object->getUserPointer());
            if (record == nullptr || (record->trigger && !triggers)) {
                return false;
            }
            return (mask & (1u << record->layer)) != 0;
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
            // Narrowing the fraction makes Bullet pass over anything farther away, so the last
            // result accepted is the nearest.
            m_closestHitFraction = result.m_hitFraction;
            m_collisionObject = result.m_collisionObject;
            // For a compound, Bullet reports the index of the child that was hit in this field;
            // without shape information, -1 lets ShapeOf decide.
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
    // A zero normal is passed on unchanged, since normalising it would divide by zero.
    hit.normal = ToVector(closest.normal.length2() > 0 ? closest.normal.normalized() : closest.normal);
    // The fraction runs along the capped ray, so 0.25 of a 40-unit ray is a distance of 10.
    hit.distance = closest.m_closestHitFraction * distance;
    hit.shape = PhysicsShapeId{shape->id};
    hit.body = PhysicsBodyId{shape->body != nullptr ? shape->body->id : 0};
    hit.owner = shape->settings.owner;
    return hit;
}

}  // namespace engine
