/*
 * Connects the render components to the rest of the engine: it puts their types in the type
 * registry, has the render phase call Camera::RenderAll, and can write what is on the screen to a
 * PNG file.
 */
#include "engine/render/render_module.h"

#include "engine/render/components/blob_shadow.h"
#include "engine/render/components/camera.h"
#include "engine/render/components/constant_motion.h"
#include "engine/render/components/light.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/render/components/post_process_volume.h"
#include "engine/render/components/render_settings.h"
#include "engine/render/components/text_mesh.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/scene/frame.h"
#include "engine/scene/reflect.h"

namespace engine {

// Cameras draw first in the render phase; the UI (order 1000) draws over them.
constexpr int CameraDrawOrder = 0;

void RegisterRenderTypes() {
    RegisterType<Material>();
    RegisterType<Camera>();
    RegisterType<Light>();
    RegisterType<RenderSettings>();
    RegisterType<RendererComponent>();
    RegisterType<MeshRenderer>();
    RegisterType<SkinnedMeshRenderer>();
    RegisterType<BlobShadow>();
    RegisterType<TextMesh>();
    RegisterType<ConstantMotion>();
    RegisterType<PostProcessVolume>();
    // Lower order numbers draw earlier, so a system that must draw beneath the cameras needs one
    // below 0.
    Frame::AddSystem(
        FramePhase::Render, "render cameras", [] { Camera::RenderAll(); }, CameraDrawOrder);
}

bool SaveScreenshot(const std::string& path, std::string& error) {
    Image image;
    // The null target means the screen. ReadPixels reports only success or failure, so the reason
    // is set here, and SavePng is not reached.
    if (!Renderer::Active().ReadPixels(nullptr, image)) {
        error = "the screen cannot be read back";
        return false;
    }
    return SavePng(image, path, error);
}

}  // namespace engine
