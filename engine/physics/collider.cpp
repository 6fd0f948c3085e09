/*
 * Keeps one physics shape per enabled collider in step with its transform, layer and dimensions.
 * Enabling creates the shape and records the pose, scale, layer and transform version it was made
 * with; each sync compares against those records and pushes just the differences. Setters store
 * the value first and touch the world only when a shape exists, so they also work on a disabled
 * collider. The box, sphere and capsule classes supply their own dimensions, and the base class
 * fills in centre, scale, trigger flag, layer and owner.
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/physics.h"
#include "engine/physics/physics_scene.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflection.h"

namespace engine {

namespace {

// A quaternion and its negation are the same rotation, hence the absolute value of the dot
// product. SyncToWorld leaves its recorded pose alone when this returns true, so slow drift adds
// up against that record and is pushed once it passes the limit.
bool SamePose(const PhysicsPose& a, const PhysicsPose& b) {
    // Bodies and their children move together; their relative pose drifts only by rounding.
    return glm::all(glm::lessThan(glm::abs(a.position - b.position), Vector3(1e-5f))) &&
           std::abs(glm::dot(a.rotation, b.rotation)) > 1.0f - 1e-7f;
}

}  // namespace

// A nonzero handle is not enough: after ResetWorld it still holds its old value, which could name
// another shape in the new world.
bool Collider::Live() const {
    return shape && generation == Physics::Generation();
}

ShapeSettings Collider::Settings() const {
    ShapeSettings settings;
    settings.geometry = LocalGeometry();
    settings.geometry.center = center;
    settings.geometry.scale = GetTransform().LossyScale();
    settings.isTrigger = isTrigger;
    settings.layer = physics_detail::LayerOf(*this);
    // Must be stored as a Collider pointer, because Physics casts the void pointer straight back
    // to that type.
    settings.owner = const_cast<Collider*>(this);
    settings.group = physics_detail::CharacterGroupOf(GetTransform());
    return settings;
}

// Without a body this is the world pose. With one, the offset is turned into the body's axes but
// not divided by its scale: an unrotated body at (10, 0, 0) and a collider at (10, 2, 0) give (0,
// 2, 0).
PhysicsPose Collider::PoseInBody() const {
    const Transform& transform = GetTransform();
    if (body == nullptr) {
        return {transform.Position(), transform.Rotation()};
    }
    const Transform& bodyTransform = body->GetTransform();
    const Quaternion inverse = glm::inverse(bodyTransform.Rotation());
    return {inverse * (transform.Position() - bodyTransform.Position()),
            glm::normalize(inverse * transform.Rotation())};
}

void Collider::OnEnable() {
    PhysicsWorld& world = Physics::World();
    generation = Physics::Generation();
    // The body must be known before PoseInBody, which reads it to choose the frame of the pose.
    body = physics_detail::FindBody(GetTransform());
    syncedPose = PoseInBody();
    shape = body != nullptr ? world.CreateShape(Settings(), body->BodyId(), syncedPose)
                            : world.CreateShape(Settings(), syncedPose);
    syncedVersion = GetTransform().Version();
    syncedScale = GetTransform().LossyScale();
    syncedLayer = physics_detail::LayerOf(*this);
    ColliderRegistry::Add(*this);
}

void Collider::OnDisable() {
    ColliderRegistry::Remove(*this);
    if (Live()) {
        Physics::World().DestroyShape(shape);
    }
    // Clearing the handle makes Live false, so later setters only store their values until the
    // next OnEnable.
    shape = {};
    body = nullptr;
}

void Collider::SetIsTrigger(bool value) {
    isTrigger = value;
    if (Live()) {
        Physics::World().SetShapeTrigger(shape, value);
    }
}

void Collider::SetCenter(const Vector3& value) {
    center = value;
    GeometryChanged();
}

void Collider::GeometryChanged() {
    if (Live()) {
        Physics::World().SetShapeGeometry(shape, Settings().geometry);
    }
}

void Collider::SyncToWorld() {
    if (!Live()) {
        return;
    }
    const Transform& transform = GetTransform();
    PhysicsWorld& world = Physics::World();
    // A layer change need not touch the transform, so it is tested before the version check that
    // may return early.
    if (const int layer = physics_detail::LayerOf(*this); layer != syncedLayer) {
        syncedLayer = layer;
        world.SetShapeLayer(shape, layer);
    }
    if (transform.Version() == syncedVersion) {
        return;
    }
    syncedVersion = transform.Version();
    if (const Vector3 scale = transform.LossyScale(); scale != syncedScale) {
        syncedScale = scale;
        world.SetShapeGeometry(shape, Settings().geometry);
    }
    // A collider carried along by its body can have a new version but an unchanged relative pose;
    // then nothing is sent.
    if (const PhysicsPose pose = PoseInBody(); !SamePose(pose, syncedPose)) {
        syncedPose = pose;
        world.SetShapePose(shape, pose);
    }
}

void Collider::AttachTo(Rigidbody* newBody) {
    if (!Live() || newBody == body) {
        return;
    }
    // Set before PoseInBody, since the pose changes frame with the body: relative to the new one,
    // or in world space when null.
    body = newBody;
    syncedPose = PoseInBody();
    if (body != nullptr) {
        Physics::World().AttachShape(shape, body->BodyId(), syncedPose);
    } else {
        Physics::World().DetachShape(shape, syncedPose);
    }
}

void BoxCollider::SetSize(const Vector3& value) {
    size = value;
    GeometryChanged();
}

ShapeGeometry BoxCollider::LocalGeometry() const {
    ShapeGeometry geometry;
    geometry.type = ShapeType::Box;
    geometry.size = size;
    return geometry;
}

void SphereCollider::SetRadius(float value) {
    radius = value;
    GeometryChanged();
}

ShapeGeometry SphereCollider::LocalGeometry() const {
    ShapeGeometry geometry;
    geometry.type = ShapeType::Sphere;
    geometry.radius = radius;
    return geometry;
}

void CapsuleCollider::SetRadius(float value) {
    radius = value;
    GeometryChanged();
}

void CapsuleCollider::SetHeight(float value) {
    height = value;
    GeometryChanged();
}

void CapsuleCollider::SetDirection(int value) {
    // Keeps the later cast to CapsuleAxis on a named value; 5 becomes 2 and -1 becomes 0.
    direction = std::clamp(value, 0, 2);
    GeometryChanged();
}

ShapeGeometry CapsuleCollider::LocalGeometry() const {
    ShapeGeometry geometry;
    geometry.type = ShapeType::Capsule;
    geometry.radius = radius;
    geometry.height = height;
    geometry.direction = static_cast<CapsuleAxis>(direction);
    return geometry;
}

void Collider::Reflect(TypeBuilder<Collider>& type) {
    // Registered through the setters, so a reflected write also reaches a live shape.
    type.Property<bool>("isTrigger", &Collider::IsTrigger, &Collider::SetIsTrigger)
        .Property<Vector3>("center", &Collider::Center, &Collider::SetCenter);
}

void BoxCollider::Reflect(TypeBuilder<BoxCollider>& type) {
    type.Base<Collider>().Property<Vector3>("size", &BoxCollider::Size, &BoxCollider::SetSize);
}

void SphereCollider::Reflect(TypeBuilder<SphereCollider>& type) {
    type.Base<Collider>().Property<float>("radius", &SphereCollider::Radius, &SphereCollider::SetRadius);
}

void CapsuleCollider::Reflect(TypeBuilder<CapsuleCollider>& type) {
    type.Base<Collider>()
        .Property<float>("radius", &CapsuleCollider::Radius, &CapsuleCollider::SetRadius)
        .Property<float>("height", &CapsuleCollider::Height, &CapsuleCollider::SetHeight)
        .Property<int>("direction", &CapsuleCollider::Direction, &CapsuleCollider::SetDirection);
}

}  // namespace engine
