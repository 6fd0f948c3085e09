#pragma once
// The renderer feature of the mobile post-processing: a design asset
// (rendering/MobilePostprocessing.asset.json) holding the material, when in the frame the pass
// runs, and the settings of every effect. The pipeline calls Create once and AddRenderPasses for
// every camera frame; MobilePostprocessingSetup hands the feature to the renderer.
//
//   { "$class": "MobilePostprocessingRendererFeature",
//     "postprocessMaterial": "rendering/MobilePostprocessMaterial.asset.json",
//     "renderPassEvent": "AfterRenderingTransparents",
//     "settings": { "bloomSettings": { "enabled": true, "intensity": 0.6 }, ... } }

#include <memory>

#include "engine/render/render_pipeline.h"
#include "engine/scene/asset.h"
#include "engine/scene/component.h"
#include "game/rendering/mobile_postprocessing_render_pass.h"
#include "game/rendering/postprocess_settings.h"

namespace engine {
class Material;
}

class MobilePostprocessingRendererFeature final : public engine::Asset, public engine::RendererFeature {
    ENGINE_ASSET(MobilePostprocessingRendererFeature)
public:
    MobilePostprocessingRendererFeature();
    ~MobilePostprocessingRendererFeature() override;

    engine::Material* postprocessMaterial = nullptr;
    engine::RenderPassEvent renderPassEvent = engine::RenderPassEvent::AfterRenderingTransparents;
    MobilePostprocessingSettings settings;

    // Makes the pass with the material and the settings, then pushes the settings to them.
    void Create() override;
    // Pushes every effect's settings to the material and the shader globals.
    void ReloadMaterialProperties();
    // Without a material logs "Missing postprocess material" and queues nothing.
    void AddRenderPasses(engine::Renderer& renderer, engine::RenderingData& renderingData) override;

    [[nodiscard]] MobilePostprocessingRenderPass* RenderPass() const { return renderPass.get(); }

private:
    std::unique_ptr<MobilePostprocessingRenderPass> renderPass;
};
