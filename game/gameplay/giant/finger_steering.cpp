/*
 * Turns screen positions into world points through the main camera at the fixed TouchDepth, and
 * applies a sideways move to a transform. Without a main camera there is no point, and the drag is
 * zero.
 */
#include "game/gameplay/giant/finger_steering.h"

#include <algorithm>

#include "engine/render/components/camera.h"
#include "engine/scene/transform.h"

namespace giant {

std::optional<engine::Vector3> WorldPointAt(engine::Vector2 screen) {
    const engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) {
        return std::nullopt;
    }
    return camera->ScreenToWorldPoint(engine::Vector3(screen.x, screen.y, TouchDepth));
}

engine::Vector3 DragDelta(engine::Vector2 current, engine::Vector2 previous) {
    const engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr || current == previous) {
        return engine::Vector3(0.0f);
    }
    return camera->ScreenToWorldPoint(engine::Vector3(current.x, current.y, TouchDepth)) -
           camera->ScreenToWorldPoint(engine::Vector3(previous.x, previous.y, TouchDepth));
}

void SteerX(engine::Transform& transform, float deltaX, float lineDistance) {
    engine::Vector3 position = transform.Position();
    // The sum is clamped, not deltaX: from x = 2.8 with lineDistance 3, a delta of 0.5 stops at 3.
    // A negative lineDistance would cross the bounds, which std::clamp does not allow.
    position.x = std::clamp(position.x + deltaX, -lineDistance, lineDistance);
    transform.SetPosition(position);
}

}  // namespace giant
