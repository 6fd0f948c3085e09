/*
 * Records one camera's post-processing as a list of draws on a pooled command buffer and hands
 * that to the renderer. Setup has to store the camera target before Execute runs. The draws go
 * from that target into sourceCopy, where the blur leaves its result, then through the bloom
 * targets, and end in the composite back onto the camera target. Targets taken while recording are
 * held until FrameCleanup, except the blur's, which is given back at once because bloom takes the
 * same handle with its own size.
 */
#include "game/rendering/mobile_postprocessing_render_pass.h"

#include <algorithm>
#include <array>
#include <span>

#include "engine/render/material.h"
#include "engine/render/renderer.h"

using engine::CommandBuffer;
using engine::RenderTargetHandle;
using engine::RenderTextureDescriptor;

// The settings are held by reference, so a changed flag, iteration count or quality takes effect
// in the next recorded frame without a new pass.
MobilePostprocessingRenderPass::MobilePostprocessingRenderPass(engine::Material* material,
                                                               MobilePostprocessingSettings& passSettings)
    : postprocessMaterial(material), settings(passSettings) {
    bloomTex.Init("_BloomTex");
    tempRT1.Init("_TempRT1");
    tempRT2.Init("_BloomTemp2");
    tempRT3.Init("_BloomTemp3");
    sourceCopy.Init("_SourceCopy");
}

void MobilePostprocessingRenderPass::Setup(const engine::RenderTargetIdentifier& source,
                                           const RenderTargetHandle& destination) {
    Source = source;
    Destination = destination;
}

void MobilePostprocessingRenderPass::Configure(CommandBuffer& commandBuffer,
                                               const RenderTextureDescriptor& cameraTextureDescriptor) {
    (void)commandBuffer;
    (void)cameraTextureDescriptor;
}

void MobilePostprocessingRenderPass::Execute(engine::Renderer& context,
                                             engine::RenderingData& renderingData) {
    CommandBuffer& cmd = engine::CommandBufferPool::Get(CommandBufferName);
    if (renderingData.cameraData.tag == MainCameraTag || !renderingData.isPlaying) {
        RecordPostprocessing(cmd, renderingData.cameraTargetDescriptor, context.IsSoftwareRasteriser());
    } else {
        cmd.Blit(Source, Source);
    }
    context.ExecuteCommandBuffer(cmd);
    // Returned only after execution, because a pooled buffer can be handed out again.
    engine::CommandBufferPool::Release(cmd);
}

void MobilePostprocessingRenderPass::RecordPostprocessing(CommandBuffer& cmd,
                                                          const RenderTextureDescriptor& camera,
                                                          bool softwareRasteriser) const {
    // The composite writes to Source, so it needs another texture to read from; this full-size
    // colour copy is what the later steps sample and change.
    RenderTextureDescriptor copy = camera;
    copy.depthBits = 0;
    copy.filter = engine::FilterMode::Bilinear;
    cmd.GetTemporaryRT(sourceCopy.id, copy);
    cmd.Blit(Source, sourceCopy.Identifier());

    // Blur comes first, so bloom and the composite both work on the blurred image. With no
    // iterations it is skipped before a target is taken.
    if (settings.blurSettings.enabled && settings.blurSettings.iterations > 0) {
        RecordBlur(cmd, camera);
    }
    // The size check also keeps the divided sizes above zero: the largest divisor is 16, and the
    // smallest accepted side gives 65 / 16 = 4 texels.
    if (settings.bloomSettings.enabled && camera.width > BloomMinimumSize &&
        camera.height > BloomMinimumSize) {
        // std::min compares the enumerators' numeric values, so this caps the quality on a
        // software rasteriser and leaves other renderers at the setting.
        const BloomSettings::BloomQuality quality =
            softwareRasteriser ? std::min(settings.bloomSettings.quality, SoftwareBloomQuality)
                               : settings.bloomSettings.quality;
        // Passes count from 0, so pass 5 exists only when the count is at least 6. A material with
        // fewer passes falls back to drawing each step.
        if (softwareRasteriser && quality == BloomSettings::BloomQuality::Low && combineSoftwareBloomSteps &&
            postprocessMaterial != nullptr && postprocessMaterial->PassCount() > BloomUpDownsamplePass) {
            RecordCombinedLowBloom(cmd, camera);
        } else {
            RecordBloom(cmd, camera, quality);
        }
    }
    cmd.Blit(sourceCopy.Identifier(), Source, postprocessMaterial, CompositePass);
}

void MobilePostprocessingRenderPass::RecordBlur(CommandBuffer& cmd,
                                                const RenderTextureDescriptor& camera) const {
    // A setting of 0 or less counts as 1, which avoids a division by zero and blurs at full size.
    const int downsample = std::max(settings.blurSettings.downsample, 1);
    RenderTextureDescriptor small = camera;
    small.width = camera.width / downsample;
    small.height = camera.height / downsample;
    small.filter = engine::FilterMode::Bilinear;
    cmd.GetTemporaryRT(tempRT1.id, small);
    // Each iteration draws into the small target and back, so the result ends in sourceCopy, where
    // the next step expects it; 3 iterations make 6 draws.
    for (int i = 0; i < settings.blurSettings.iterations; ++i) {
        cmd.Blit(sourceCopy.Identifier(), tempRT1.Identifier(), postprocessMaterial, BlurPass);
        cmd.Blit(tempRT1.Identifier(), sourceCopy.Identifier(), postprocessMaterial, BlurPass);
    }
    cmd.ReleaseTemporaryRT(tempRT1.id);
}

// Takes the targets of one quality level, then walks its chain, drawing each entry into the next.
// Every chain starts at the working copy and ends at bloomTex, so the composite finds the result
// there whatever the quality.
void MobilePostprocessingRenderPass::RecordBloom(CommandBuffer& cmd, const RenderTextureDescriptor& camera,
                                                 BloomSettings::BloomQuality quality) const {
    struct Target {
        const RenderTargetHandle* handle;
        int divisor;  // of the screen's width and height
    };
    const RenderTargetHandle* const S = &sourceCopy;
    const RenderTargetHandle* const B = &bloomTex;
    const RenderTargetHandle* const T1 = &tempRT1;
    const RenderTargetHandle* const T2 = &tempRT2;
    const RenderTargetHandle* const T3 = &tempRT3;
    // Each chain is the path the image takes, one draw per step between neighbours.
    const std::array<Target, 2> lowTargets{{{B, 4}, {T1, 16}}};
    // Six entries make five draws. For a 1920 x 1080 camera B is 480 x 270 and T1 is 120 x 67,
    // since integer division drops the remainder.
    const std::array<const RenderTargetHandle*, 6> lowChain{S, B, T1, B, T1, B};
    const std::array<Target, 3> mediumTargets{{{B, 4}, {T1, 8}, {T2, 16}}};
    const std::array<const RenderTargetHandle*, 8> mediumChain{S, B, T1, T2, T1, T2, T1, B};
    const std::array<Target, 4> highTargets{{{B, 2}, {T1, 4}, {T2, 8}, {T3, 12}}};
    // Nine draws: down to T3, up to T2, down and up once more, then out through T1 to the
    // half-size B.
    const std::array<const RenderTargetHandle*, 10> highChain{S, B, T1, T2, T3, T2, T3, T2, T1, B};

    // Medium is the starting choice, so a quality that matches no case still has a valid chain.
    // The spans only view the local arrays above.
    std::span<const Target> targets = mediumTargets;
    std::span<const RenderTargetHandle* const> chain = mediumChain;
    switch (quality) {
        case BloomSettings::BloomQuality::Low:
            targets = lowTargets;
            chain = lowChain;
            break;
        case BloomSettings::BloomQuality::Medium:
            break;
        case BloomSettings::BloomQuality::High:
            targets = highTargets;
            chain = highChain;
            break;
    }

    for (const Target& target : targets) {
        // The bloom texture keeps the camera target's description; the others need no depth.
        RenderTextureDescriptor descriptor = camera;
        if (target.handle != B) {
            descriptor.depthBits = 0;
        }
        descriptor.width = camera.width / target.divisor;
        descriptor.height = camera.height / target.divisor;
        descriptor.filter = engine::FilterMode::Bilinear;
        cmd.GetTemporaryRT(target.handle->id, descriptor);
    }
    // Only the first draw uses the bright pass, on the full-size image; the others resample its
    // result.
    for (size_t step = 1; step < chain.size(); ++step) {
        cmd.Blit(chain[step - 1]->Identifier(), chain[step]->Identifier(), postprocessMaterial,
                 step == 1 ? BloomBrightPass : BloomResamplePass);
    }
    // The composite draw gets only sourceCopy as its source, so the bloom result reaches it
    // through this global name.
    cmd.SetGlobalTexture("_BloomTex", bloomTex.Identifier());
}

// The low chain source -> 1/4 -> 1/16 -> 1/4 -> 1/16 -> 1/4, with each pair of steps that ends at
// 1/16 drawn as one pass that works out the 1/4 texels it needs: three targets drawn, not five.
void MobilePostprocessingRenderPass::RecordCombinedLowBloom(CommandBuffer& cmd,
                                                            const RenderTextureDescriptor& camera) const {
    // The draws cover source -> 1/4 -> 1/16, then 1/16 -> 1/4 -> 1/16, then 1/16 -> 1/4. The sizes
    // and depth settings match those RecordBloom uses for its low chain.
    RenderTextureDescriptor quarter = camera;
    quarter.width = camera.width / 4;
    quarter.height = camera.height / 4;
    quarter.filter = engine::FilterMode::Bilinear;
    RenderTextureDescriptor sixteenth = quarter;
    sixteenth.depthBits = 0;
    sixteenth.width = camera.width / 16;
    sixteenth.height = camera.height / 16;
    cmd.GetTemporaryRT(bloomTex.id, quarter);
    cmd.GetTemporaryRT(tempRT1.id, sixteenth);
    // The second draw reads one sixteenth-size target and writes the other, so two are needed
    // where the step-by-step chain alternates between T1 and B.
    cmd.GetTemporaryRT(tempRT2.id, sixteenth);
    const auto w = static_cast<float>(quarter.width);
    const auto h = static_cast<float>(quarter.height);
    // The 1/4 image inside a combined draw is never stored, so its texel size is passed
    // separately: a 1920 x 1080 camera gives (1/480, 1/270, 480, 270).
    cmd.SetGlobalVector("_BloomMidTexelSize", engine::Vector4(1.0f / w, 1.0f / h, w, h));
    cmd.Blit(sourceCopy.Identifier(), tempRT1.Identifier(), postprocessMaterial, BloomBrightDownsamplePass);
    cmd.Blit(tempRT1.Identifier(), tempRT2.Identifier(), postprocessMaterial, BloomUpDownsamplePass);
    cmd.Blit(tempRT2.Identifier(), bloomTex.Identifier(), postprocessMaterial, BloomResamplePass);
    cmd.SetGlobalTexture("_BloomTex", bloomTex.Identifier());
}

void MobilePostprocessingRenderPass::FrameCleanup(CommandBuffer& commandBuffer) {
    // The blur may already have released tempRT1, and a skipped bloom takes none of its targets,
    // so this list can name targets that are not held.
    for (const RenderTargetHandle* handle : {&sourceCopy, &bloomTex, &tempRT1, &tempRT2, &tempRT3}) {
        commandBuffer.ReleaseTemporaryRT(handle->id);
    }
}
