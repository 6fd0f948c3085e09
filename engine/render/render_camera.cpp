/*
 * Converts points between world, viewport and screen space for a perspective camera. Going out, a
 * point passes through the inverse of the pose and the projection, then is scaled into the
 * viewport's pixels. Coming back, the projection is undone from the field of view and aspect
 * ratio, and the pose matrix is applied directly. Both directions carry z as distance along the
 * view axis, not as a depth buffer value, so a result can be fed back in with the same target
 * size.
 */
#include "engine/render/render_camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

void RenderCamera::SetPose(const Vector3& position, const Quaternion& rotation) {
    // Normalising first keeps the matrix a pure rotation, as a quaternion of another length would
    // bring in scale. The position then fills the fourth column.
    cameraToWorld = glm::mat4_cast(glm::normalize(rotation));
    cameraToWorld[3] = Vector4(position, 1.0f);
}

Matrix4 RenderCamera::WorldToCamera() const {
    return glm::inverse(cameraToWorld);
}

Matrix4 RenderCamera::Projection(float aspect) const {
    // The clamps keep the projection finite and far beyond near: near 0.3 with far 0 uses 0.3003
    // as the far plane.
    const float nearPlane = std::max(nearClip, 1e-4f);
    const float farPlane = std::max(farClip, nearPlane * 1.001f);
    return glm::perspectiveLH_NO(std::clamp(fieldOfView, 0.01f, 179.0f) * math::Deg2Rad,
                                 std::max(aspect, 1e-4f), nearPlane, farPlane);
}

Rect RenderCamera::PixelRect(Vector2 targetSize) const {
    // Viewport {0.5, 0, 0.5, 1} on an 800 x 600 target gives {400, 0, 400, 600}.
    return {viewport.x * targetSize.x, viewport.y * targetSize.y, viewport.width * targetSize.x,
            viewport.height * targetSize.y};
}

float RenderCamera::Aspect(Vector2 targetSize) const {
    const Rect pixels = PixelRect(targetSize);
    return pixels.height > 0.0f ? pixels.width / pixels.height : 1.0f;
}

Matrix4 RenderCamera::ViewProjection(Vector2 targetSize) const {
    return Projection(Aspect(targetSize)) * WorldToCamera();
}

Vector3 RenderCamera::WorldToViewportPoint(const Vector3& world, Vector2 targetSize) const {
    const Vector4 view = WorldToCamera() * Vector4(world, 1.0f);
    const Vector4 clip = Projection(Aspect(targetSize)) * view;
    // w equals the view depth here, so a point level with the camera would divide by zero; it
    // reports the viewport centre instead. Points behind the camera come out mirrored with
    // negative z, so check z before using x and y.
    if (std::abs(clip.w) < 1e-8f) {
        return {0.5f, 0.5f, view.z};
    }
    const Vector2 ndc = Vector2(clip) / clip.w;
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, view.z};
}

Vector3 RenderCamera::WorldToScreenPoint(const Vector3& world, Vector2 targetSize) const {
    const Vector3 v = WorldToViewportPoint(world, targetSize);
    const Rect pixels = PixelRect(targetSize);
    return {pixels.x + v.x * pixels.width, pixels.y + v.y * pixels.height, v.z};
}

Vector3 RenderCamera::ViewportToWorldPoint(const Vector3& v, Vector2 targetSize) const {
    // A point at view depth z projects to ndc = (x / (z tan), y / (z tan)): invert per axis.
    const float tanHalf = std::tan(std::clamp(fieldOfView, 0.01f, 179.0f) * math::Deg2Rad * 0.5f);
    const float aspect = Aspect(targetSize);
    // With a 90 degree field of view, aspect 2 and z = 10, viewport point (1, 0.5) becomes (20, 0,
    // 10) in view space. At z = 0 every point collapses onto the camera position.
    const Vector3 view((v.x * 2.0f - 1.0f) * v.z * tanHalf * aspect, (v.y * 2.0f - 1.0f) * v.z * tanHalf,
                       v.z);
    return Vector3(cameraToWorld * Vector4(view, 1.0f));
}

Vector3 RenderCamera::ScreenToViewportPoint(const Vector3& screen, Vector2 targetSize) const {
    const Rect pixels = PixelRect(targetSize);
    // An axis with no extent yields 0 instead of dividing by zero.
    return {pixels.width > 0.0f ? (screen.x - pixels.x) / pixels.width : 0.0f,
            pixels.height > 0.0f ? (screen.y - pixels.y) / pixels.height : 0.0f, screen.z};
}

Vector3 RenderCamera::ScreenToWorldPoint(const Vector3& screen, Vector2 targetSize) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen, targetSize), targetSize);
}

Ray RenderCamera::ScreenPointToRay(Vector2 screen, Vector2 targetSize) const {
    // Two points under the same pixel, one unit apart in depth, give the direction. Away from the
    // centre they lie more than one unit apart, hence the normalise.
    const Vector3 nearPoint = ScreenToWorldPoint(Vector3(screen, nearClip), targetSize);
    const Vector3 farPoint = ScreenToWorldPoint(Vector3(screen, nearClip + 1.0f), targetSize);
    return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

}  // namespace engine
