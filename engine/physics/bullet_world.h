#pragma once
// Inside engine/physics only: the Bullet objects behind the world's handles.

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <array>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/physics/physics_world.h"

namespace engine::physics_detail {

inline btVector3 ToBt(const Vector3& v) {
    return {v.x, v.y, v.z};
}
inline Vector3 ToVector(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quaternion ToQuaternion(const btQuaternion& q) {
    return Quaternion(q.w(), q.x(), q.y(), q.z());
}
inline btTransform ToBt(const PhysicsPose& pose) {
    return btTransform(ToBt(pose.rotation), ToBt(pose.position));
}
inline PhysicsPose ToPose(const btTransform& t) {
    return {ToVector(t.getOrigin()), ToQuaternion(t.getRotation())};
}

enum class RecordKind { Shape, Body };

// How an object moves, which decides the pairs it takes part in.
enum class Motion {
    Resting,    // static, never moved
    Moved,      // static, moved by its pose at least once
    Kinematic,  // on a kinematic body
    Dynamic,    // on a dynamic body
    Mover,
};

// The user pointer of every Bullet collision object.
struct Record {
    RecordKind kind = RecordKind::Shape;
    uint32_t id = 0;
    uint32_t bodyId = 0;  // the body the object belongs to; bodies name themselves
    int layer = 0;
    uint32_t group = 0;
    bool trigger = false;
    Motion motion = Motion::Resting;
};

struct BodyRecord;

struct ShapeRecord : Record {
    ShapeSettings settings;
    btTransform pose = btTransform::getIdentity();  // world pose, or pose in the body's frame
    BodyRecord* body = nullptr;
    bool enabled = true;
    bool inWorld = false;
    bool movedThisStep = false;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // null for solid shapes of a body
    int childIndex = -1;                        // solid shapes of a body: index in its compound
};

struct BodyRecord : Record {
    BodySettings settings;
    AxisFlags frozenPosition;
    AxisFlags frozenRotation;
    Vector3 pendingAngularAcceleration{0.0f};
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<ShapeRecord*> children;  // solid shapes in compound order
    std::vector<ShapeRecord*> shapes;    // every attached shape
};

struct MoverRecord {
    uint32_t id = 0;
    CharacterMoverSettings settings;
    ShapeRecord* shape = nullptr;
    Vector3 position{0.0f};
    bool grounded = false;
};

class PairFilter : public btOverlapFilterCallback {
public:
    explicit PairFilter(const std::array<uint32_t, PhysicsWorld::LayerCount>& masks) : masks(masks) {}
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;

private:
    const std::array<uint32_t, PhysicsWorld::LayerCount>& masks;
};

}  // namespace engine::physics_detail

namespace engine {

struct PhysicsWorld::Impl {
    Impl();
    ~Impl();

    physics_detail::ShapeRecord& NewShape(const ShapeSettings& settings);
    physics_detail::ShapeRecord& Shape(PhysicsShapeId id) const;
    physics_detail::BodyRecord& Body(PhysicsBodyId id) const;
    physics_detail::MoverRecord& Mover(PhysicsMoverId id) const;

    [[nodiscard]] bool LayersCollide(int a, int b) const;
    [[nodiscard]] btTransform WorldTransform(const physics_detail::ShapeRecord& shape) const;
    void BuildShape(physics_detail::ShapeRecord& shape);
    void AddToWorld(physics_detail::ShapeRecord& shape);
    void RemoveFromWorld(physics_detail::ShapeRecord& shape);
    void AddBodyToWorld(physics_detail::BodyRecord& body);
    void RemoveBodyFromWorld(physics_detail::BodyRecord& body);
    // Re-runs the pair filter for an object whose role changed.
    void Reinsert(physics_detail::ShapeRecord& shape);
    void ReinsertBody(physics_detail::BodyRecord& body);
    void UpdateMassProperties(physics_detail::BodyRecord& body);
    void UpdateShapeRoles(physics_detail::BodyRecord& body);
    void SyncTriggers(physics_detail::BodyRecord& body);
    void MarkMoved(physics_detail::ShapeRecord& shape);
    void WakeBodiesNear(const btCollisionObject& object);
    void ForgetPairs(uint32_t shapeId);
    void GatherTriggerPairs();
    [[nodiscard]] physics_detail::ShapeRecord* ShapeOf(const btCollisionObject* object, int childIndex) const;

    std::array<uint32_t, LayerCount> layerMasks = [] {
        std::array<uint32_t, LayerCount> masks{};
        masks.fill(AllLayers);
        return masks;
    }();
    physics_detail::PairFilter filter;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;
    Vector3 gravity{0.0f, -9.81f, 0.0f};

    uint32_t nextId = 1;
    std::map<uint32_t, std::unique_ptr<physics_detail::ShapeRecord>> shapes;
    std::map<uint32_t, std::unique_ptr<physics_detail::BodyRecord>> bodies;
    std::map<uint32_t, std::unique_ptr<physics_detail::MoverRecord>> movers;
    std::vector<physics_detail::ShapeRecord*> movedStatics;

    // Shape pairs in touch after the last step, sorted, lower id first.
    std::vector<std::pair<uint32_t, uint32_t>> touching;
    std::vector<std::pair<uint32_t, uint32_t>> scratchPairs;
    std::vector<TriggerContact> enters;
};

}  // namespace engine
