#pragma once
// Plain values exchanged with the physics world: handles, shape and body settings, hits and
// trigger contacts.

#include <compare>
#include <cstdint>

#include "engine/core/math.h"

namespace engine {

// A handle into one PhysicsWorld; the zero handle names nothing.
template <class Tag>
struct PhysicsHandle {
    uint32_t value = 0;
    explicit operator bool() const { return value != 0; }
    auto operator<=>(const PhysicsHandle&) const = default;
};
using PhysicsBodyId = PhysicsHandle<struct PhysicsBodyTag>;
using PhysicsShapeId = PhysicsHandle<struct PhysicsShapeTag>;
using PhysicsMoverId = PhysicsHandle<struct PhysicsMoverTag>;

struct PhysicsPose {
    Vector3 position{0.0f};
    Quaternion rotation = math::Identity();
};

enum class ShapeType { Box, Sphere, Capsule };
enum class CapsuleAxis { X = 0, Y = 1, Z = 2 };

// Dimensions in the owner's local units; scale is the owner's scale and applies to all of them
// (a sphere takes the largest axis, a capsule's radius the largest of its two cross axes).
struct ShapeGeometry {
    ShapeType type = ShapeType::Box;
    Vector3 size{1.0f};   // box: full edge lengths
    float radius = 0.5f;  // sphere and capsule
    float height = 2.0f;  // capsule: end to end, both caps included
    CapsuleAxis direction = CapsuleAxis::Y;
    Vector3 center{0.0f};
    Vector3 scale{1.0f};
};

struct ShapeSettings {
    ShapeGeometry geometry;
    bool isTrigger = false;  // reports entries, gives no contact response
    int layer = 0;           // 0..31; solid shapes on a body collide as the body's layer
    void* owner = nullptr;   // handed back in hits and contacts
    uint32_t group = 0;      // shapes, bodies and movers of one nonzero group ignore each other
};

struct BodySettings {
    float mass = 1.0f;
    bool isKinematic = false;
    bool useGravity = true;
    float drag = 0.0f;  // velocity loses drag x step length of itself per step
    float angularDrag = 0.05f;
    float maxAngularVelocity = 7.0f;  // radians per second; zero for no limit
    int layer = 0;
    void* owner = nullptr;
    uint32_t group = 0;
};

enum class ForceMode {
    Force,           // mass-dependent, spread over the next step
    Acceleration,    // mass-independent, spread over the next step
    Impulse,         // mass-dependent, at once: dv = J / m
    VelocityChange,  // mass-independent, at once: dv = value
};

struct AxisFlags {
    bool x = false;
    bool y = false;
    bool z = false;
    bool operator==(const AxisFlags&) const = default;
};

struct ShapeHit {
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    float distance = 0.0f;
    PhysicsShapeId shape;
    PhysicsBodyId body;  // zero for static shapes and movers
    void* owner = nullptr;
};

// Two shapes that started to touch during a step, at least one of them a trigger. The lower
// shape id comes first.
struct TriggerContact {
    PhysicsShapeId first;
    PhysicsShapeId second;
    void* firstOwner = nullptr;
    void* secondOwner = nullptr;
};

// An upright capsule moved by script that collides with static and kinematic solid shapes.
struct CharacterMoverSettings {
    float radius = 0.5f;
    float height = 2.0f;       // end to end
    float stepOffset = 0.3f;   // ledges up to this height are stepped over
    float slopeLimit = 45.0f;  // degrees; steeper surfaces are walls
    float skinWidth = 0.02f;   // gap kept to what it touches
    int layer = 0;
    void* owner = nullptr;
    uint32_t group = 0;  // a character's own colliders share its group and never block it
};

struct MoveCollisions {
    bool sides = false;
    bool above = false;
    bool below = false;
};

}  // namespace engine
