#pragma once
// Conversions between the 3D world, the screen and canvas positions, for UI that follows
// things in the world (floating score texts).

#include <optional>

#include "engine/core/math.h"

namespace engine {
class Camera;
class RenderCamera;
}  // namespace engine

namespace engine::ui {

class RectTransform;

// A viewport point (0..1 across the screen) as a position from the centre of the canvas
// rectangle, in canvas units: (v.x * W - W / 2, v.y * H - H / 2) for a canvas W x H.
[[nodiscard]] Vector2 ViewportToCanvasPosition(Vector2 viewport, const RectTransform& canvas);
// A world point as the camera shows it on the screen, as a position from the canvas centre.
[[nodiscard]] Vector2 WorldToCanvasPosition(const RenderCamera& camera, const Vector3& world,
                                            const RectTransform& canvas);
[[nodiscard]] Vector2 WorldToCanvasPosition(const Camera& camera, const Vector3& world,
                                            const RectTransform& canvas);
// Through the main camera; nothing when the scene has none.
[[nodiscard]] std::optional<Vector2> WorldToCanvasPosition(const Vector3& world, const RectTransform& canvas);
// The screen point (pixels) of a position in an element's own space.
[[nodiscard]] Vector2 LocalToScreenPoint(const RectTransform& rect, Vector2 local);
// The centre of an element on the screen, for scripted clicks.
[[nodiscard]] Vector2 ScreenCenter(const RectTransform& rect);

}  // namespace engine::ui
