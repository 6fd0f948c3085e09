/*
 * Fills one camera's frame in a fixed order: view and clear state, light and ambience, scene
 * items, screen overlay, then registered callbacks. Scene items come from the lists of enabled
 * components, so no scene walk is needed. The callbacks sit in one process-wide list, run in
 * registration order, and can see or change what was collected before them.
 */
#include "engine/render/components/frame_collector.h"

#include <vector>

#include "engine/render/components/blob_shadow.h"
#include "engine/render/components/camera.h"
#include "engine/render/components/light.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/render/components/post_process_volume.h"
#include "engine/render/components/render_settings.h"
#include "engine/render/components/text_mesh.h"
#include "engine/render/renderer.h"
#include "engine/time/time.h"

namespace engine {
namespace {

std::vector<std::pair<std::string, FrameCollector::Contributor>>& Contributors() {
    // Built on first call, so registration works even from another file's static initialisers.
    static std::vector<std::pair<std::string, FrameCollector::Contributor>> contributors;
    return contributors;
}

ClearMode ToClearMode(CameraClearFlags flags) {
    switch (flags) {
        case CameraClearFlags::Skybox:
            return ClearMode::Sky;
        case CameraClearFlags::SolidColor:
            return ClearMode::SolidColor;
        case CameraClearFlags::Depth:
            return ClearMode::DepthOnly;
        case CameraClearFlags::Nothing:
            return ClearMode::Nothing;
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return ClearMode::Sky;
}

}  // namespace

void FrameCollector::Collect(const Camera& camera, FrameDescription& frame) {
    frame.Clear();
    frame.camera = camera.GetRenderCamera();
    frame.clear = ToClearMode(camera.ClearFlags());
    frame.clearColor = camera.BackgroundColor();
    frame.time = Time::GameTime();
    // Stays at the defaults when no light qualifies.
    frame.light = DirectionalLight{};
    if (const Light* light = Light::Main()) {
        frame.light.direction = light->Direction();
        frame.light.color = light->GetColor();
        frame.light.intensity = light->Intensity();
    }
    if (const RenderSettings* settings = RenderSettings::Current()) {
        frame.ambient = settings->Ambient();
        frame.fog = settings->Fog();
        frame.sky = settings->Sky();
    } else {
        frame.ambient = AmbientLight{};
        frame.fog = FogSettings{};
        frame.sky = SkyGradient{};
    }
    // View, light and ambience are already filled here; items, overlay and contributors are
    // skipped.
    if (!Renderer::Active().CollectsFrames()) {
        return;
    }
    // Being enabled does not imply an active object, so both are checked. A culling mask of 5
    // (bits 0 and 2) passes layers 0 and 2 only.
    const auto seen = [&camera](const Component& component) {
        const GameObject& object = component.GetGameObject();
        return object.ActiveInHierarchy() && camera.SeesLayer(object.Layer());
    };
    for (RendererComponent* renderer : RendererComponent::EnabledRenderers()) {
        if (seen(*renderer)) {
            renderer->AppendTo(frame);
        }
    }
    for (const BlobShadow* shadow : BlobShadow::EnabledShadows()) {
        if (seen(*shadow)) {
            shadow->AppendTo(frame);
        }
    }
    for (TextMesh* text : TextMesh::EnabledTexts()) {
        if (seen(*text)) {
            text->AppendTo(frame);
        }
    }
    frame.overlay = Color::Clear();
    for (const PostProcessVolume* volume : PostProcessVolume::EnabledVolumes()) {
        const Color overlay = volume->Overlay();
        // The layer mask plays no part here. Alpha is already weighted: 0.85 at weight 0.5 gives
        // 0.425 and beats 0.3. On a tie the earlier volume stays.
        if (volume->GetGameObject().ActiveInHierarchy() && overlay.a > frame.overlay.a) {
            frame.overlay = overlay;
        }
    }
    // A contributor must not add or remove contributors while running, as that would invalidate
    // this iteration.
    for (const auto& [name, contribute] : Contributors()) {
        contribute(camera, frame);
    }
}

void FrameCollector::AddContributor(const std::string& name, Contributor contributor) {
    // Re-adding a name moves it to the end: a, b becomes b, a.
    RemoveContributor(name);
    Contributors().emplace_back(name, std::move(contributor));
}

void FrameCollector::RemoveContributor(const std::string& name) {
    // An unknown name changes nothing.
    std::erase_if(Contributors(), [&](const auto& entry) { return entry.first == name; });
}

}  // namespace engine
