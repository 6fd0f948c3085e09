#pragma once
// The one post-processing pass of a camera frame. For the main camera (and for every camera of a
// tool preview) it copies the camera image into a working copy, blurs it at reduced size, builds
// the bloom texture along a chain of small targets, and composites everything back into the
// camera target with material pass 0. Other cameras get a plain copy, which changes nothing.
//
// Material passes: 0 final composite, 1 bloom resampling, 2 bloom bright pass, 3 blur; on a software
// rasteriser 4 (bright pass and first resampling) and 5 (two resamplings) draw the low chain.

#include <string_view>

#include "engine/render/render_pipeline.h"
#include "game/rendering/postprocess_settings.h"

namespace engine {
class Material;
}

class MobilePostprocessingRenderPass final : public engine::RenderPass {
public:
    static constexpr std::string_view CommandBufferName = "Mobile Postprocess Pass";
    static constexpr std::string_view MainCameraTag = "MainCamera";
    static constexpr int CompositePass = 0;
    static constexpr int BloomResamplePass = 1;
    static constexpr int BloomBrightPass = 2;
    static constexpr int BlurPass = 3;
    static constexpr int BloomBrightDownsamplePass = 4;
    static constexpr int BloomUpDownsamplePass = 5;
    // Bloom is skipped on screens this small or smaller in either direction.
    static constexpr int BloomMinimumSize = 64;
    // A software rasteriser waits for every target of the chain in turn; it draws the shortest.
    static constexpr BloomSettings::BloomQuality SoftwareBloomQuality = BloomSettings::BloomQuality::Low;

    // Both must outlive the pass; the feature owns all three.
    MobilePostprocessingRenderPass(engine::Material* postprocessMaterial,
                                   MobilePostprocessingSettings& settings);

    // On a software rasteriser, whether the low chain's five steps are drawn as three (passes 4, 5
    // and 1) when the material has those passes. Off draws every step, for comparison.
    bool combineSoftwareBloomSteps = true;

    // The camera's colour target and its handle, set each frame before the pass is queued.
    engine::RenderTargetIdentifier Source;
    engine::RenderTargetHandle Destination;

    void Setup(const engine::RenderTargetIdentifier& source, const engine::RenderTargetHandle& destination);
    void Configure(engine::CommandBuffer& commandBuffer,
                   const engine::RenderTextureDescriptor& cameraTextureDescriptor) override;
    void Execute(engine::Renderer& context, engine::RenderingData& renderingData) override;
    // Releases every target the pass may take; releasing one not taken this frame is harmless.
    void FrameCleanup(engine::CommandBuffer& commandBuffer) override;

private:
    void RecordPostprocessing(engine::CommandBuffer& cmd, const engine::RenderTextureDescriptor& camera,
                              bool softwareRasteriser) const;
    void RecordBlur(engine::CommandBuffer& cmd, const engine::RenderTextureDescriptor& camera) const;
    void RecordBloom(engine::CommandBuffer& cmd, const engine::RenderTextureDescriptor& camera,
                     BloomSettings::BloomQuality quality) const;
    void RecordCombinedLowBloom(engine::CommandBuffer& cmd, const engine::RenderTextureDescriptor& camera) const;

    engine::Material* postprocessMaterial;
    MobilePostprocessingSettings& settings;

    engine::RenderTargetHandle bloomTex;
    engine::RenderTargetHandle tempRT1;
    engine::RenderTargetHandle tempRT2;
    engine::RenderTargetHandle tempRT3;
    engine::RenderTargetHandle sourceCopy;
};
