/*
 * Turns layers, masses and shape settings into the form that Bullet and the per-layer tables need.
 * Bad layers and masses are replaced with usable values, while an unknown id throws. A layer goes
 * through ValidLayer before LayerSlot, which casts without checking.
 */
#pragma once
// Inside engine/physics only: small checks and conversions shared by the world's source files.

#include <stdexcept>
#include <string>

#include "engine/core/log.h"
#include "engine/physics/bullet_world.h"

namespace engine::physics_detail {

constexpr float MinExtent = 1e-4f;
constexpr float DefaultMargin = 0.04f;
constexpr float MinMass = 1e-4f;
constexpr float MaxRayDistance = 1e6f;

inline int ValidLayer(int layer) {
    if (layer < 0 || layer >= PhysicsWorld::LayerCount) {
        Log::Warning("Physics layer " + std::to_string(layer) + " is outside 0..31; using layer 0");
        return 0;
    }
    return layer;
}

// The slot of a layer already passed through ValidLayer in the per-layer tables.
inline size_t LayerSlot(int layer) {
    return static_cast<size_t>(layer);
}

// The comparison is negated so that NaN, which fails it, also becomes MinMass, as do zero and
// negative masses.
inline float ValidMass(float mass) {
    if (!(mass >= MinMass)) {
        return MinMass;
    }
    return mass;
}

inline bool IsStatic(Motion motion) {
    return motion == Motion::Resting || motion == Motion::Moved;
}

inline Motion BodyMotion(const BodySettings& settings) {
    return settings.isKinematic ? Motion::Kinematic : Motion::Dynamic;
}

// Freezing only y gives (1, 0, 1).
inline btVector3 Factor(AxisFlags frozen) {
    return {frozen.x ? 0.0f : 1.0f, frozen.y ? 0.0f : 1.0f, frozen.z ? 0.0f : 1.0f};
}

inline btTransform CenterOffset(const ShapeGeometry& geometry) {
    return btTransform(btQuaternion::getIdentity(), ToBt(geometry.center * geometry.scale));
}

// The map must hold non-null pointers; the result refers to the pointed-to object and is valid
// only while that object lives.
template <class Map>
auto& Find(const Map& map, uint32_t id, const char* what) {
    const auto found = map.find(id);
    if (found == map.end()) {
        throw std::invalid_argument(std::string("Unknown physics ") + what + " " + std::to_string(id));
    }
    return *found->second;
}

}  // namespace engine::physics_detail
