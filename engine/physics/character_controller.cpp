/*
 * Moves a capsule through the physics world on request and carries the result back to the object's
 * transform. OnEnable creates the mover, SyncToWorld passes on outside changes to layer, scale or
 * position, and Move syncs first, then lets the world resolve the displacement. The synced fields
 * hold what the world was last told, so they must be updated along with it. Setters store raw
 * values; MoverSettings scales and limits them on the way to the world.
 */
#include "engine/physics/character_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/physics.h"
#include "engine/physics/physics_scene.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflection.h"
#include "engine/time/time.h"

namespace engine {

CharacterMoverSettings CharacterController::MoverSettings() const {
    // Absolute values let a mirrored object, with negative scale, keep a positive size.
    const Vector3 scale = glm::abs(GetTransform().LossyScale());
    CharacterMoverSettings settings;
    // A capsule is round, so the larger horizontal scale wins: radius 0.5 and height 2 under scale
    // (2, 3, 1) give radius 1 and height 6.
    settings.radius = std::abs(radius) * std::max(scale.x, scale.z);
    settings.height = std::abs(height) * scale.y;
    settings.stepOffset = std::max(stepOffset, 0.0f);
    // The limit applies to the mover alone: after SetSlopeLimit(120) the getter still returns 120
    // while the mover gets 90.
    settings.slopeLimit = std::clamp(slopeLimit, 0.0f, 90.0f);
    settings.skinWidth = std::max(skinWidth, 1e-4f);
    settings.layer = physics_detail::LayerOf(*this);
    settings.owner = static_cast<Collider*>(const_cast<CharacterController*>(this));
    settings.group = physics_detail::CharacterGroupOf(GetTransform());
    return settings;
}

Vector3 CharacterController::CapsuleCenter() const {
    return GetTransform().TransformPoint(Center());
}

// Gives the unscaled size, unlike MoverSettings, which applies the object's scale.
ShapeGeometry CharacterController::LocalGeometry() const {
    ShapeGeometry geometry;
    geometry.type = ShapeType::Capsule;
    geometry.radius = radius;
    geometry.height = height;
    return geometry;
}

void CharacterController::OnEnable() {
    PhysicsWorld& world = Physics::World();
    generation = Physics::Generation();
    mover = world.CreateMover(MoverSettings(), CapsuleCenter());
    shape = world.MoverShape(mover);
    // Records what the mover was created with, so the next SyncToWorld does not send it all again.
    syncedVersion = GetTransform().Version();
    syncedScale = GetTransform().LossyScale();
    syncedLayer = physics_detail::LayerOf(*this);
    // Ground contact and velocity are unknown until the first Move.
    grounded = false;
    velocity = Vector3(0.0f);
    ColliderRegistry::Add(*this);
}

void CharacterController::OnDisable() {
    ColliderRegistry::Remove(*this);
    if (Live()) {
        Physics::World().DestroyMover(mover);
    }
    // The handles are cleared even when not Live, as they must not outlive this enable.
    mover = {};
    shape = {};
}

void CharacterController::SyncToWorld() {
    if (!Live()) {
        return;
    }
    const Transform& transform = GetTransform();
    const int layer = physics_detail::LayerOf(*this);
    const Vector3 scale = transform.LossyScale();
    // Layer and scale feed the mover's settings, so they are compared apart from the position; a
    // plain move then skips rebuilding the settings.
    if (layer != syncedLayer || scale != syncedScale) {
        syncedLayer = layer;
        syncedScale = scale;
        SettingsChanged();
    }
    if (transform.Version() != syncedVersion) {
        syncedVersion = transform.Version();
        Physics::World().SetMoverPosition(mover, CapsuleCenter());
    }
}

MoveCollisions CharacterController::Move(const Vector3& displacement) {
    Transform& transform = GetTransform();
    if (!Live()) {
        // Without a live mover the object takes the whole displacement, with no collision, and
        // grounded and velocity keep their old values.
        transform.SetPosition(transform.Position() + displacement);
        return {};
    }
    // Something else may have moved the object since the last move (a tween, a teleport).
    SyncToWorld();
    PhysicsWorld& world = Physics::World();
    // Measured after the sync, so that an outside move does not count as part of this one.
    const Vector3 before = world.MoverPosition(mover);
    const MoveCollisions collisions = world.Move(mover, displacement);
    const Vector3 moved = world.MoverPosition(mover) - before;
    // Applies the distance covered, not the mover's position, because the mover tracks the
    // capsule's centre, which may be offset from the object's position.
    transform.SetPosition(transform.Position() + moved);
    // Without this the next SyncToWorld would take the controller's own move for an outside one
    // and set the mover's position again.
    syncedVersion = transform.Version();
    grounded = world.IsGrounded(mover);
    const float delta = Time::DeltaTime();
    // Uses the distance really covered: asking for 0.1 but being stopped after 0.05 in a 0.02 s
    // frame gives 2.5 units per second. A zero delta gives zero velocity instead of a division by
    // zero.
    velocity = delta > 0.0f ? moved / delta : Vector3(0.0f);
    return collisions;
}

void CharacterController::GeometryChanged() {
    // The centre moved: the capsule goes with it.
    if (Live()) {
        Physics::World().SetMoverPosition(mover, CapsuleCenter());
    }
}

// Sends the full set of settings again. Without a live mover the fields simply wait for OnEnable,
// which builds the settings from them.
void CharacterController::SettingsChanged() {
    if (Live()) {
        Physics::World().SetMoverSettings(mover, MoverSettings());
    }
}

void CharacterController::SetRadius(float value) {
    radius = value;
    SettingsChanged();
}

void CharacterController::SetHeight(float value) {
    height = value;
    SettingsChanged();
}

void CharacterController::SetStepOffset(float value) {
    stepOffset = value;
    SettingsChanged();
}

void CharacterController::SetSlopeLimit(float value) {
    slopeLimit = value;
    SettingsChanged();
}

void CharacterController::SetSkinWidth(float value) {
    skinWidth = value;
    SettingsChanged();
}

// Properties go through the setters, so a value set by reflection also reaches a live mover.
void CharacterController::Reflect(TypeBuilder<CharacterController>& type) {
    type.Base<Collider>()
        .Property<float>("radius", &CharacterController::Radius, &CharacterController::SetRadius)
        .Property<float>("height", &CharacterController::Height, &CharacterController::SetHeight)
        .Property<float>("stepOffset", &CharacterController::StepOffset, &CharacterController::SetStepOffset)
        .Property<float>("slopeLimit", &CharacterController::SlopeLimit, &CharacterController::SetSlopeLimit)
        .Property<float>("skinWidth", &CharacterController::SkinWidth, &CharacterController::SetSkinWidth);
}

}  // namespace engine
