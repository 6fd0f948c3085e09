/*
 * Builds shape, pose and body settings for tests that drive PhysicsWorld directly, and fixes the
 * step length they share.
 */
#pragma once
// Small builders shared by the physics tests.

#include <gtest/gtest.h>

#include "engine/physics/physics_world.h"

namespace engine::physics_test {

// Fifty steps make one second, which the expected speeds and distances rely on.
inline constexpr float Step = 0.02f;

// The owner is an opaque pointer that comes back in raycast hits, so tests can identify a shape by
// address.
inline ShapeSettings Box(Vector3 size, bool trigger = false, int layer = 0, void* owner = nullptr) {
    ShapeSettings settings;
    settings.geometry.type = ShapeType::Box;
    settings.geometry.size = size;
    settings.isTrigger = trigger;
    settings.layer = layer;
    settings.owner = owner;
    return settings;
}

inline ShapeSettings Sphere(float radius, bool trigger = false, int layer = 0, void* owner = nullptr) {
    ShapeSettings settings;
    settings.geometry.type = ShapeType::Sphere;
    settings.geometry.radius = radius;
    settings.isTrigger = trigger;
    settings.layer = layer;
    settings.owner = owner;
    return settings;
}

inline PhysicsPose At(Vector3 position, Quaternion rotation = math::Identity()) {
    return {position, rotation};
}

// Angular drag is zeroed so that spin changes only through what a test applies.
inline BodySettings Body(float mass, bool kinematic = false, bool gravity = true) {
    BodySettings settings;
    settings.mass = mass;
    settings.isKinematic = kinematic;
    settings.useGravity = gravity;
    settings.angularDrag = 0.0f;
    return settings;
}

// Counts of entries per step, for checking which step an entry happened in.
inline std::vector<TriggerContact> StepAndCollect(PhysicsWorld& world) {
    world.Step(Step);
    // Returned by value, so the caller's list keeps its length when the world steps again.
    return world.TriggerEnters();
}

}  // namespace engine::physics_test
