#pragma once
// A perspective camera in the engine's left-handed convention: +x right, +y up, +z forward (the
// view direction). Its pose is a camera-to-world matrix (position and rotation, no scale).
//
// Conversions take the size of the whole render target in pixels; the viewport is a normalised
// rectangle of it. Screen points are pixels with the origin at the bottom-left corner and z the
// distance in front of the camera along its forward axis; viewport points are 0..1 across the
// viewport with the same z.

#include <string>

#include "engine/core/math.h"

namespace engine {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    [[nodiscard]] float XMax() const { return x + width; }
    [[nodiscard]] float YMax() const { return y + height; }
    [[nodiscard]] Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    [[nodiscard]] bool Contains(Vector2 point) const {
        return point.x >= x && point.y >= y && point.x < x + width && point.y < y + height;
    }
    bool operator==(const Rect&) const = default;
};

struct Ray {
    Vector3 origin{0.0f};
    Vector3 direction{0.0f, 0.0f, 1.0f};
    [[nodiscard]] Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

class RenderCamera {
public:
    Matrix4 cameraToWorld{1.0f};
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    Rect viewport{0.0f, 0.0f, 1.0f, 1.0f};
    std::string tag;  // the camera object's tag ("MainCamera"), read by render passes

    void SetPose(const Vector3& position, const Quaternion& rotation);
    [[nodiscard]] Vector3 Position() const { return Vector3(cameraToWorld[3]); }
    [[nodiscard]] Vector3 Forward() const { return glm::normalize(Vector3(cameraToWorld[2])); }
    [[nodiscard]] Vector3 Up() const { return glm::normalize(Vector3(cameraToWorld[1])); }
    [[nodiscard]] Vector3 Right() const { return glm::normalize(Vector3(cameraToWorld[0])); }

    [[nodiscard]] Matrix4 WorldToCamera() const;
    [[nodiscard]] Matrix4 Projection(float aspect) const;
    // The pixel rectangle of the viewport on a target of this size.
    [[nodiscard]] Rect PixelRect(Vector2 targetSize) const;
    [[nodiscard]] float Aspect(Vector2 targetSize) const;
    [[nodiscard]] Matrix4 ViewProjection(Vector2 targetSize) const;

    [[nodiscard]] Vector3 WorldToViewportPoint(const Vector3& world, Vector2 targetSize) const;
    [[nodiscard]] Vector3 WorldToScreenPoint(const Vector3& world, Vector2 targetSize) const;
    [[nodiscard]] Vector3 ViewportToWorldPoint(const Vector3& viewportPoint, Vector2 targetSize) const;
    [[nodiscard]] Vector3 ScreenToWorldPoint(const Vector3& screen, Vector2 targetSize) const;
    [[nodiscard]] Vector3 ScreenToViewportPoint(const Vector3& screen, Vector2 targetSize) const;
    // From the near plane through the screen point.
    [[nodiscard]] Ray ScreenPointToRay(Vector2 screen, Vector2 targetSize) const;
};

}  // namespace engine
