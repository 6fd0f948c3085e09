#pragma once
// What the two finger-steering components share: the world point under the primary pointer and
// the sideways move clamped to the corridor.

#include <optional>

#include "engine/core/math.h"

namespace engine {
class Transform;
}

namespace giant {

// The finger's screen position turned into a world point this far in front of the main camera.
inline constexpr float TouchDepth = 35.0f;

// The world point under the primary pointer; none without a main camera.
[[nodiscard]] std::optional<engine::Vector3> PointerWorldPoint();

// Finger movement since the last step: zero when no earlier point was stored (the zero vector).
[[nodiscard]] engine::Vector3 DragDelta(const engine::Vector3& current, const engine::Vector3& previous);

// Moves the object's world x by deltaX, clamped into [-lineDistance, lineDistance].
void SteerX(engine::Transform& transform, float deltaX, float lineDistance);

}  // namespace giant
