/*
 * Converts the pointer into a world point, takes the difference between two such points and
 * applies its x to an object within the corridor.
 */
#include "game/gameplay/giant/finger_steering.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/render/components/camera.h"
#include "engine/scene/transform.h"

namespace giant {

std::optional<engine::Vector3> PointerWorldPoint() {
    const engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) {
        return std::nullopt;
    }
    const engine::Vector2 screen = engine::Input::MousePosition();
    return camera->ScreenToWorldPoint(engine::Vector3(screen.x, screen.y, TouchDepth));
}

engine::Vector3 DragDelta(const engine::Vector3& current, const engine::Vector3& previous) {
    // Without this check the first touch would count the whole world position as movement and
    // throw the object sideways.
    if (previous == engine::Vector3(0.0f)) {
        return engine::Vector3(0.0f);
    }
    return current - previous;
}

void SteerX(engine::Transform& transform, float deltaX, float lineDistance) {
    engine::Vector3 position = transform.Position();
    // With a lineDistance of 3, moving from 2.5 by 1 stops at 3. A negative lineDistance would
    // break std::clamp, which needs low not above high.
    position.x = std::clamp(position.x + deltaX, -lineDistance, lineDistance);
    transform.SetPosition(position);
}

}  // namespace giant
