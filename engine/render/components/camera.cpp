/*
 * Tracks the enabled cameras, converts points between screen, viewport and world, and starts the
 * rendering of each frame. RenderAll sorts the active cameras by depth and calls Render on each,
 * which has FrameCollector fill a description and hands it to the active Renderer. The conversions
 * and the collector both go through GetRenderCamera, so picking and drawing share the same pose
 * and projection settings.
 */
#include "engine/render/components/camera.h"

#include <algorithm>

#include "engine/platform/screen.h"
#include "engine/render/components/enabled_list.h"
#include "engine/render/components/frame_collector.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/reflect.h"

namespace engine {
void Camera::Reflect(TypeBuilder<Camera>& type) {
    type.Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("depth", &Camera::depth)
        .Field("viewport", &Camera::viewport)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("orthographicSize", &Camera::orthographicSize);
}

// The list holds raw pointers, so a camera must leave it before its memory goes.
Camera::~Camera() {
    EnabledList<Camera>::Remove(this);
}

void Camera::OnEnable() {
    EnabledList<Camera>::Add(this);
}

void Camera::OnDisable() {
    EnabledList<Camera>::Remove(this);
}

// Searches in enabling order, so with several matching cameras the one enabled first wins,
// whatever its depth.
Camera* Camera::Main() {
    for (Camera* camera : EnabledList<Camera>::Items()) {
        if (camera->IsActiveAndEnabled() && camera->CompareTag("MainCamera")) {
            return camera;
        }
    }
    return nullptr;
}

// Returns a new vector on each call; equal depths keep their enabling order.
std::vector<Camera*> Camera::AllCameras() {
    std::vector<Camera*> cameras;
    for (Camera* camera : EnabledList<Camera>::Items()) {
        if (camera->IsActiveAndEnabled()) {
            cameras.push_back(camera);
        }
    }
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cameras;
}

// The viewport is stored as a Vector4 whose z and w are the width and height.
Rect Camera::ViewportRect() const {
    return {viewport.x, viewport.y, viewport.z, viewport.w};
}

void Camera::SetViewportRect(const Rect& value) {
    viewport = Vector4(value.x, value.y, value.width, value.height);
}

int Camera::PixelWidth() const {
    return targetTexture != nullptr ? targetTexture->Width() : Screen::Width();
}

int Camera::PixelHeight() const {
    return targetTexture != nullptr ? targetTexture->Height() : Screen::Height();
}

float Camera::Aspect() const {
    return GetRenderCamera().Aspect(Vector2(PixelWidth(), PixelHeight()));
}

// Builds a snapshot from the current transform and fields, so later changes to the camera do not
// reach a copy already taken.
RenderCamera Camera::GetRenderCamera() const {
    RenderCamera camera;
    const Transform& transform = GetTransform();
    camera.SetPose(transform.Position(), transform.Rotation());
    camera.fieldOfView = fieldOfView;
    camera.nearClip = nearClipPlane;
    camera.farClip = farClipPlane;
    camera.viewport = ViewportRect();
    camera.tag = GetGameObject().Tag();
    return camera;
}

// Like the conversions below, this uses the pose and target size at the moment of the call;
// nothing is cached between calls.
Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return GetRenderCamera().ScreenToWorldPoint(screen, Vector2(PixelWidth(), PixelHeight()));
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& point) const {
    return GetRenderCamera().ViewportToWorldPoint(point, Vector2(PixelWidth(), PixelHeight()));
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return GetRenderCamera().WorldToScreenPoint(world, Vector2(PixelWidth(), PixelHeight()));
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    return GetRenderCamera().WorldToViewportPoint(world, Vector2(PixelWidth(), PixelHeight()));
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    return GetRenderCamera().ScreenToViewportPoint(screen, Vector2(PixelWidth(), PixelHeight()));
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    return GetRenderCamera().ScreenPointToRay(screen, Vector2(PixelWidth(), PixelHeight()));
}

void Camera::Render() {
    // One description reused by every camera: collecting a frame allocates nothing once warm.
    static FrameDescription frame;
    // Collect clears the shared description first, so nothing may call Render while a frame is
    // still being collected.
    FrameCollector::Collect(*this, frame);
    // The target pointer is null when the camera draws to the screen.
    Renderer::Active().Render(frame, targetTexture.get());
}

void Camera::RenderAll() {
    // Rendering walks this copy, so a camera enabled or disabled meanwhile does not disturb the
    // loop. Being static, it keeps its capacity between frames.
    static std::vector<Camera*> cameras;
    cameras.clear();
    for (Camera* camera : EnabledList<Camera>::Items()) {
        if (camera->IsActiveAndEnabled()) {
            cameras.push_back(camera);
        }
    }
    // Insertion sort keeps equal depths in enabling order without std::stable_sort's buffer.
    for (size_t i = 1; i < cameras.size(); ++i) {
        Camera* camera = cameras[i];
        size_t j = i;
        // Shifts deeper cameras one place right until the gap fits. Depths 1, 0, 1 become 0, 1, 1:
        // the second camera moves ahead of the first, and the third stays because 1 > 1 is false.
        for (; j > 0 && cameras[j - 1]->depth > camera->depth; --j) {
            cameras[j] = cameras[j - 1];
        }
        cameras[j] = camera;
    }
    for (Camera* camera : cameras) {
        camera->Render();
    }
}

}  // namespace engine
