#pragma once
// What the two finger-steering components share: the world point under a screen position, the
// finger's move between two steps and the sideways move clamped to the corridor.

#include <optional>

#include "engine/core/math.h"

namespace engine {
class Transform;
}

namespace giant {

// The finger's screen position turned into a world point this far in front of the main camera.
inline constexpr float TouchDepth = 35.0f;

// The world point under the screen position; none without a main camera.
[[nodiscard]] std::optional<engine::Vector3> WorldPointAt(engine::Vector2 screen);

// The finger's move from the previous screen position to the current one, in world units at the
// touch depth. Both positions go through the camera as it stands now: the main camera follows the
// giant, and its own motion between two steps must never read as a move of the finger.
[[nodiscard]] engine::Vector3 DragDelta(engine::Vector2 current, engine::Vector2 previous);

// Moves the object's world x by deltaX, clamped into [-lineDistance, lineDistance].
void SteerX(engine::Transform& transform, float deltaX, float lineDistance);

}  // namespace giant
