#pragma once
// The physics of the active scene: ray casts, gravity and the layer matrix, and the fixed step
// that runs after every FixedUpdate. A step pushes moved transforms into the world (static
// colliders, kinematic bodies, bodies teleported by script), advances it once, writes dynamic
// bodies back to their transforms, then delivers each new trigger entry to OnTriggerEnter of the
// components of both objects (and of the objects holding their rigid bodies). Every scene gets a
// fresh world when it loads.

#include <cstdint>
#include <limits>

#include "engine/core/math.h"

namespace engine {

class Collider;
class PhysicsWorld;
class Rigidbody;
class Transform;

struct RaycastHit {
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    Transform* transform = nullptr;
};

enum class QueryTriggerInteraction { Collide, Ignore };

class Physics {
public:
    static constexpr uint32_t AllLayers = 0xffffffffu;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // The first collider along the ray, within maxDistance, on a layer of layerMask.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = Infinity, uint32_t layerMask = AllLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Infinity,
                        uint32_t layerMask = AllLayers);

    [[nodiscard]] static Vector3 Gravity();
    static void SetGravity(const Vector3& gravity);
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    [[nodiscard]] static bool GetIgnoreLayerCollision(int layerA, int layerB);

    // One fixed step of the active scene's physics; the frame's fixed-step system calls it.
    static void Simulate(float deltaTime);

    // The world of the active scene, for the physics components and tests.
    [[nodiscard]] static PhysicsWorld& World();
    // Grows whenever the world is replaced, so components can tell their handles are stale.
    [[nodiscard]] static uint32_t Generation();
    // Replaces the world by an empty one, keeping gravity and the layer matrix.
    static void ResetWorld();
};

}  // namespace engine
