/*
 * Queues the post-processing pass for each camera frame and pushes the effects' values to the
 * shader. Create builds the pass and pushes the values, and AddRenderPasses falls back on it when
 * no pass exists yet. The pass refers to the same settings object, so it sees a changed iteration
 * count or bloom quality at once, while shader values wait for ReloadMaterialProperties.
 */
#include "game/rendering/mobile_postprocessing_renderer_feature.h"

#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"

MobilePostprocessingRendererFeature::MobilePostprocessingRendererFeature() = default;
MobilePostprocessingRendererFeature::~MobilePostprocessingRendererFeature() = default;

// Replaces any earlier pass. The new one keeps the material pointer it is given, so another
// material reaches the pass only through another Create.
void MobilePostprocessingRendererFeature::Create() {
    renderPass = std::make_unique<MobilePostprocessingRenderPass>(postprocessMaterial, settings);
    renderPass->renderPassEvent = renderPassEvent;
    ReloadMaterialProperties();
}

void MobilePostprocessingRendererFeature::ReloadMaterialProperties() {
    PostprocessSettings* const order[] = {
        &settings.blurSettings,     &settings.chromaticAbberationSettings,
        &settings.bloomSettings,    &settings.adjustmentsSettings,
        &settings.vignetteSettings, &settings.grainSettings,
        &settings.outlineSettings,
    };
    for (PostprocessSettings* effect : order) {
        effect->SetPropertiesToMaterial(postprocessMaterial);
    }
}

void MobilePostprocessingRendererFeature::AddRenderPasses(engine::Renderer& renderer,
                                                          engine::RenderingData& renderingData) {
    (void)renderingData;
    if (postprocessMaterial == nullptr) {
        engine::Log::Error("Missing postprocess material");
        return;
    }
    if (renderPass == nullptr) {
        Create();
    }
    renderPass->Setup(renderer.CameraColorTarget(), engine::RenderTargetHandle::CameraTarget());
    renderer.EnqueuePass(renderPass.get());
}
