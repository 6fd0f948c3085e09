#pragma once
// A camera on a scene object: perspective projection from its object's position and rotation
// (looking along the object's forward, +z), cleared to the sky gradient or a colour, rendering
// into the screen or its target texture. Every enabled camera renders once per frame, in
// ascending depth; Render() draws one more frame on demand (a preview photograph).

#include <memory>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/enum_info.h"
#include "engine/render/render_camera.h"
#include "engine/scene/component.h"

namespace engine {

class RenderTexture;

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera : public Component {
    ENGINE_COMPONENT(Camera)

public:
    ~Camera() override;

    // The first enabled camera on an active object tagged "MainCamera"; null when there is none.
    [[nodiscard]] static Camera* Main();
    // Every enabled camera on an active object, in ascending depth.
    [[nodiscard]] static std::vector<Camera*> AllCameras();

    [[nodiscard]] float FieldOfView() const { return fieldOfView; }
    void SetFieldOfView(float degrees) { fieldOfView = degrees; }
    [[nodiscard]] float NearClipPlane() const { return nearClipPlane; }
    void SetNearClipPlane(float value) { nearClipPlane = value; }
    [[nodiscard]] float FarClipPlane() const { return farClipPlane; }
    void SetFarClipPlane(float value) { farClipPlane = value; }
    [[nodiscard]] CameraClearFlags ClearFlags() const { return clearFlags; }
    void SetClearFlags(CameraClearFlags value) { clearFlags = value; }
    [[nodiscard]] Color BackgroundColor() const { return backgroundColor; }
    void SetBackgroundColor(Color value) { backgroundColor = value; }
    [[nodiscard]] float Depth() const { return depth; }
    void SetDepth(float value) { depth = value; }
    // The layers the camera sees: bit n set shows objects of layer n (all by default).
    [[nodiscard]] int CullingMask() const { return cullingMask; }
    void SetCullingMask(int value) { cullingMask = value; }
    [[nodiscard]] bool SeesLayer(int layer) const {
        return layer >= 0 && layer < 32 && (static_cast<unsigned>(cullingMask) >> layer & 1u) != 0;
    }
    // Half the height of the view in world units when it is framed orthographically, for helpers
    // that frame 2D content; the camera itself always draws in perspective.
    [[nodiscard]] float OrthographicSize() const { return orthographicSize; }
    void SetOrthographicSize(float value) { orthographicSize = value; }
    // Normalised (x, y, width, height) of the target.
    [[nodiscard]] Rect ViewportRect() const;
    void SetViewportRect(const Rect& value);

    [[nodiscard]] RenderTexture* TargetTexture() const { return targetTexture.get(); }
    void SetTargetTexture(std::shared_ptr<RenderTexture> texture) { targetTexture = std::move(texture); }
    // The size of what the camera renders into: its target texture, else the screen.
    [[nodiscard]] int PixelWidth() const;
    [[nodiscard]] int PixelHeight() const;
    [[nodiscard]] float Aspect() const;

    // The camera as the renderer sees it now.
    [[nodiscard]] RenderCamera GetRenderCamera() const;
    // Conversions; screen points are pixels from the bottom-left corner of the target, z the
    // distance in front of the camera; viewport points are 0..1 across the viewport.
    [[nodiscard]] Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    [[nodiscard]] Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    [[nodiscard]] Vector3 WorldToScreenPoint(const Vector3& world) const;
    [[nodiscard]] Vector3 WorldToViewportPoint(const Vector3& world) const;
    [[nodiscard]] Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    [[nodiscard]] Ray ScreenPointToRay(Vector2 screen) const;

    // Renders the scene through this camera into its target now.
    void Render();
    // The render step of the frame: every enabled camera, in depth order.
    static void RenderAll();

    void OnEnable() override;
    void OnDisable() override;

private:
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor = Color(0.19f, 0.3f, 0.47f);
    float depth = 0.0f;
    Vector4 viewport{0.0f, 0.0f, 1.0f, 1.0f};
    int cullingMask = -1;
    float orthographicSize = 5.0f;
    std::shared_ptr<RenderTexture> targetTexture;
};

}  // namespace engine

ENGINE_REFLECT_ENUM(engine::CameraClearFlags, Skybox, SolidColor, Depth, Nothing);
