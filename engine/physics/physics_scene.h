#pragma once
// Inside engine/physics only: the active scene's world and the components that live in it.

#include <array>
#include <memory>
#include <vector>

#include "engine/physics/physics_world.h"

namespace engine {

class Collider;
class Rigidbody;

namespace physics_detail {

struct SceneState {
    std::unique_ptr<PhysicsWorld> world = std::make_unique<PhysicsWorld>();
    uint32_t generation = 1;
    std::vector<Collider*> colliders;
    std::vector<Rigidbody*> bodies;
    // Outlive the world: gravity and the layer matrix are project settings.
    Vector3 gravity{0.0f, -9.81f, 0.0f};
    std::array<uint32_t, PhysicsWorld::LayerCount> ignored{};
};

SceneState& State();
// The nearest live rigid body on the object of from or above it.
Rigidbody* FindBody(const Transform& from);
int LayerOf(const Component& component);
// The group of the nearest object at or above from that holds a character controller: a
// character's own colliders never block it nor meet it as triggers. Zero when there is none.
uint32_t CharacterGroupOf(const Transform& from);

}  // namespace physics_detail

// The lists of components the fixed step visits; an entry made under an older world is ignored.
struct ColliderRegistry {
    static void Add(Collider& collider);
    static void Remove(Collider& collider);
};

struct BodyRegistry {
    static void Add(Rigidbody& body);
    static void Remove(Rigidbody& body);
};

}  // namespace engine
