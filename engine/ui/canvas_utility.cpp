/*
 * Maps world points through a camera to viewport points and on to canvas units, and maps element
 * positions to screen pixels.
 */
#include "engine/ui/canvas_utility.h"

#include "engine/platform/screen.h"
#include "engine/render/components/camera.h"
#include "engine/render/render_camera.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

Vector2 ViewportToCanvasPosition(Vector2 viewport, const RectTransform& canvas) {
    const Vector2 size = canvas.Size();
    // On a 1080 x 1920 canvas the viewport point (0.5, 0.5) gives (0, 0) and (1, 1) gives (540,
    // 960).
    return viewport * size - size * 0.5f;
}

Vector2 WorldToCanvasPosition(const RenderCamera& camera, const Vector3& world, const RectTransform& canvas) {
    const Vector2 screen(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    const Vector3 viewport = camera.WorldToViewportPoint(world, screen);
    // The third component is dropped, so the result carries no depth.
    return ViewportToCanvasPosition(Vector2(viewport), canvas);
}

Vector2 WorldToCanvasPosition(const Camera& camera, const Vector3& world, const RectTransform& canvas) {
    return ViewportToCanvasPosition(Vector2(camera.WorldToViewportPoint(world)), canvas);
}

std::optional<Vector2> WorldToCanvasPosition(const Vector3& world, const RectTransform& canvas) {
    const Camera* camera = Camera::Main();
    if (camera == nullptr) {
        return std::nullopt;
    }
    return WorldToCanvasPosition(*camera, world, canvas);
}

Vector2 LocalToScreenPoint(const RectTransform& rect, Vector2 local) {
    // World space below a root canvas is screen pixels, so the world point needs no camera.
    return Vector2(rect.TransformPoint(Vector3(local, 0.0f)));
}

Vector2 ScreenCenter(const RectTransform& rect) {
    const Rect r = rect.GetRect();
    return LocalToScreenPoint(rect, r.Center());
}

}  // namespace engine::ui
