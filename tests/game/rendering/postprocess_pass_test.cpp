/*
 * Pins the exact commands that the post-processing pass records on a null renderer, written as
 * text such as "blit _SourceCopy>camera pass0". A test changes the feature's settings, then
 * RenderMainCamera creates and adds the feature, renders one frame and returns the lines recorded
 * under the pass's name. The frame runs in a fixed order: copy the camera, blur the copy, build
 * the bloom texture from it, composite back to the camera. Records and features pile up on the
 * renderer, so a test that renders again clears both first.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/frame.h"
#include "engine/render/material.h"
#include "engine/render/null/null_renderer.h"
#include "engine/render/shader_globals.h"
#include "game/rendering/mobile_postprocessing_renderer_feature.h"
#include "tests/game/rendering/postprocess_commands.h"

namespace {

using postprocess_testing::CommandsOf;
using Quality = BloomSettings::BloomQuality;
using Lines = std::vector<std::string>;

// The name the pass records its command buffer under. CommandsOf selects by it, so it has to match
// the pass's own name exactly.
constexpr const char* Pass = "Mobile Postprocess Pass";

// A feature on a null renderer of 540 x 960 (integer division shows in every small target),
// with every effect off unless a test switches it on.
class PostprocessPassTest : public testing::Test {
protected:
    void SetUp() override {
        engine::ShaderGlobals::Clear();
        renderer.SetScreenSize(540, 960);
        feature.postprocessMaterial = &material;
    }
    void TearDown() override { engine::ShaderGlobals::Clear(); }

    // Create builds the pass and has to come before the renderer uses the feature. The shared_ptr
    // has an empty owner, so the renderer never deletes the feature, which is a member of this
    // fixture. Each call adds the feature again.
    void Install() {
        feature.Create();
        renderer.AddFeature(
            std::shared_ptr<engine::RendererFeature>(std::shared_ptr<engine::RendererFeature>(), &feature));
    }
    // Installs on every call, so a second call in one test needs ClearFeatures first. Only the
    // pass's own commands come back; the releases at the end of the frame are recorded separately,
    // under "Frame Cleanup".
    Lines RenderMainCamera() {
        Install();
        engine::FrameDescription frame;
        frame.camera.tag = "MainCamera";
        renderer.Render(frame);
        return CommandsOf(renderer, Pass);
    }

    engine::NullRenderer renderer;
    engine::Material material{"Unlit"};
    MobilePostprocessingRendererFeature feature;
};

TEST_F(PostprocessPassTest, WithEveryEffectOffTheMainCameraIsCopiedAndCompositedWithPassZero) {
    // These three lines are the smallest frame of the main camera. The effects add their lines
    // between the copy and the final blit.
    EXPECT_EQ(RenderMainCamera(), (Lines{
                                      "get _SourceCopy 540x960 depth0",
                                      "copy camera>_SourceCopy",
                                      "blit _SourceCopy>camera pass0",
                                  }));
    // With the pass queued the camera is drawn to an intermediate target. The test without a
    // material expects false, as nothing is queued there.
    EXPECT_TRUE(renderer.LastFrame().intermediate);
}

// One bloom quality with the lines it alone adds. The lines that every quality shares are put
// around them in the test.
struct BloomCase {
    Quality quality;
    Lines commands;
};

class BloomChainTest : public PostprocessPassTest, public testing::WithParamInterface<BloomCase> {};

TEST_P(BloomChainTest, EachQualityTakesItsTargetsAndDrawsItsChainWithTheBrightPassFirst) {
    feature.settings.bloomSettings.enabled = true;
    feature.settings.bloomSettings.quality = GetParam().quality;
    // The source copy comes first for every quality, since the bright pass reads from it.
    Lines expected = {"get _SourceCopy 540x960 depth0", "copy camera>_SourceCopy"};
    expected.insert(expected.end(), GetParam().commands.begin(), GetParam().commands.end());
    // Each chain ends in _BloomTex, which is then published as a global so that the composite can
    // sample it.
    expected.push_back("global _BloomTex=_BloomTex");
    expected.push_back("blit _SourceCopy>camera pass0");
    EXPECT_EQ(RenderMainCamera(), expected);
}

// Sizes are the screen divided and cut to whole pixels. Low uses a quarter (540 / 4 = 135) and a
// sixteenth (540 / 16 = 33.75, so 33). Medium puts an eighth between them (67.5, so 67). High
// starts at a half (270) and goes on with a quarter, an eighth and a twelfth (45 x 80). Every
// chain takes the bright parts with pass 2, then blurs down and up again with pass 1 until the
// result is back in _BloomTex.
INSTANTIATE_TEST_SUITE_P(Qualities, BloomChainTest,
                         testing::Values(BloomCase{Quality::Low,
                                                   {
                                                       "get _BloomTex 135x240 depth24",
                                                       "get _TempRT1 33x60 depth0",
                                                       "blit _SourceCopy>_BloomTex pass2",
                                                       "blit _BloomTex>_TempRT1 pass1",
                                                       "blit _TempRT1>_BloomTex pass1",
                                                       "blit _BloomTex>_TempRT1 pass1",
                                                       "blit _TempRT1>_BloomTex pass1",
                                                   }},
                                         BloomCase{Quality::Medium,
                                                   {
                                                       "get _BloomTex 135x240 depth24",
                                                       "get _TempRT1 67x120 depth0",
                                                       "get _BloomTemp2 33x60 depth0",
                                                       "blit _SourceCopy>_BloomTex pass2",
                                                       "blit _BloomTex>_TempRT1 pass1",
                                                       "blit _TempRT1>_BloomTemp2 pass1",
                                                       "blit _BloomTemp2>_TempRT1 pass1",
                                                       "blit _TempRT1>_BloomTemp2 pass1",
                                                       "blit _BloomTemp2>_TempRT1 pass1",
                                                       "blit _TempRT1>_BloomTex pass1",
                                                   }},
                                         BloomCase{Quality::High,
                                                   {
                                                       "get _BloomTex 270x480 depth24",
                                                       "get _TempRT1 135x240 depth0",
                                                       "get _BloomTemp2 67x120 depth0",
                                                       "get _BloomTemp3 45x80 depth0",
                                                       "blit _SourceCopy>_BloomTex pass2",
                                                       "blit _BloomTex>_TempRT1 pass1",
                                                       "blit _TempRT1>_BloomTemp2 pass1",
                                                       "blit _BloomTemp2>_BloomTemp3 pass1",
                                                       "blit _BloomTemp3>_BloomTemp2 pass1",
                                                       "blit _BloomTemp2>_BloomTemp3 pass1",
                                                       "blit _BloomTemp3>_BloomTemp2 pass1",
                                                       "blit _BloomTemp2>_TempRT1 pass1",
                                                       "blit _TempRT1>_BloomTex pass1",
                                                   }}),
                         [](const testing::TestParamInfo<BloomCase>& param) {
                             // gtest allows only letters, digits and underscores in this suffix,
                             // which the enum names satisfy.
                             return std::string(engine::EnumName(param.param.quality));
                         });

TEST_F(PostprocessPassTest, ASoftwareRasteriserDrawsTheLowBloomChainWhateverTheQuality) {
    feature.settings.bloomSettings.enabled = true;
    feature.settings.bloomSettings.quality = Quality::Low;
    // The reference is recorded before the software flag is set, so it is the Low chain as a GPU
    // gets it.
    const Lines low = RenderMainCamera();
    renderer.SetSoftwareRasteriser(true);
    for (const Quality quality : {Quality::Low, Quality::Medium, Quality::High}) {
        // Old records would be mixed into the new lines, and an old feature would draw beside the
        // new one.
        renderer.ClearRecords();
        renderer.ClearFeatures();
        feature.settings.bloomSettings.quality = quality;
        EXPECT_EQ(RenderMainCamera(), low) << engine::EnumName(quality);
    }
    renderer.SetSoftwareRasteriser(false);
    renderer.ClearRecords();
    renderer.ClearFeatures();
    // High is used because its chain differs from Low in sizes and length, so a flag that stuck
    // would show here.
    feature.settings.bloomSettings.quality = Quality::High;
    EXPECT_NE(RenderMainCamera(), low) << "a GPU keeps the chosen quality";
}

TEST_F(PostprocessPassTest, BloomNeedsAScreenWiderAndTallerThanSixtyFourPixels) {
    feature.settings.bloomSettings.enabled = true;
    struct Case {
        int width, height;
        bool bloom;
    };
    // The limit is exclusive and holds for each side by itself: 64 x 400 and 400 x 64 get no bloom
    // although one side is large, while 65 x 65 does.
    for (const Case& c : {Case{64, 400, false}, Case{400, 64, false}, Case{65, 65, true}}) {
        renderer.ClearRecords();
        renderer.SetScreenSize(c.width, c.height);
        const Lines commands = RenderMainCamera();
        // The line that publishes the bloom texture appears once when bloom ran and not at all
        // otherwise, so counting it is enough.
        EXPECT_EQ(std::count(commands.begin(), commands.end(), "global _BloomTex=_BloomTex"), c.bloom ? 1 : 0)
            << c.width << "x" << c.height;
        // The next round installs the feature again, so this one has to go first.
        renderer.ClearFeatures();
    }
}

TEST_F(PostprocessPassTest, BlurRunsItsIterationsAtTheDownsampledSizeAndSkipsZero) {
    feature.settings.blurSettings.enabled = true;
    feature.settings.blurSettings.downsample = 3;
    feature.settings.blurSettings.iterations = 0;
    // Three lines is the frame with every effect off, so not even the blur's temporary target was
    // taken.
    EXPECT_EQ(RenderMainCamera().size(), 3u) << "no blur with zero iterations, even when enabled";

    renderer.ClearRecords();
    renderer.ClearFeatures();
    feature.settings.blurSettings.iterations = 2;
    // The target is a third of the screen, 540 / 3 = 180 by 960 / 3 = 320. One iteration is a pair
    // of blits, there and back, so two iterations make four and the result always ends in
    // _SourceCopy, where the next step reads it. The target is released at once because bloom
    // takes one of the same name at another size.
    EXPECT_EQ(RenderMainCamera(), (Lines{
                                      "get _SourceCopy 540x960 depth0",
                                      "copy camera>_SourceCopy",
                                      "get _TempRT1 180x320 depth24",
                                      "blit _SourceCopy>_TempRT1 pass3",
                                      "blit _TempRT1>_SourceCopy pass3",
                                      "blit _SourceCopy>_TempRT1 pass3",
                                      "blit _TempRT1>_SourceCopy pass3",
                                      "release _TempRT1",
                                      "blit _SourceCopy>camera pass0",
                                  }));
}

TEST_F(PostprocessPassTest, BlurRunsBeforeBloomSoThatBloomReadsTheBlurredCopy) {
    feature.settings.blurSettings.enabled = true;
    feature.settings.bloomSettings.enabled = true;
    feature.settings.bloomSettings.quality = Quality::Low;
    const Lines commands = RenderMainCamera();
    // The blur's release is the only one in this buffer, since the other releases belong to the
    // frame cleanup. That makes it a reliable mark for the end of the blur.
    const auto blurEnd = std::find(commands.begin(), commands.end(), "release _TempRT1");
    const auto brightPass = std::find(commands.begin(), commands.end(), "blit _SourceCopy>_BloomTex pass2");
    // Both lines must be found before their positions are compared, or a missing line could pass
    // for a late one.
    ASSERT_NE(blurEnd, commands.end());
    ASSERT_NE(brightPass, commands.end());
    EXPECT_LT(blurEnd, brightPass);
    EXPECT_EQ(commands.back(), "blit _SourceCopy>camera pass0");
}

// Calls the pass by hand instead of rendering a frame, because the test has to choose isPlaying
// itself.
TEST_F(PostprocessPassTest, OtherCamerasArePlainlyCopiedWhilePlayingButProcessedInAPreview) {
    feature.settings.bloomSettings.enabled = true;
    // Create, called in here, makes the pass that RenderPass returns below.
    Install();
    engine::RenderingData data;
    data.cameraTargetDescriptor = {540, 960, 24, engine::FilterMode::Bilinear};
    data.cameraData.tag = "Untagged";
    MobilePostprocessingRenderPass& pass = *feature.RenderPass();
    // Execute needs its source and destination first. Both are the camera's target here, which is
    // why the plain copy reads "copy camera>camera".
    pass.Setup(renderer.CameraColorTarget(), engine::RenderTargetHandle::CameraTarget());

    pass.Execute(renderer, data);
    EXPECT_EQ(CommandsOf(renderer, Pass), (Lines{"copy camera>camera"}));

    renderer.ClearRecords();
    // Outside play the tag no longer decides: the same untagged camera now gets the full chain.
    data.isPlaying = false;
    pass.Execute(renderer, data);
    const Lines preview = CommandsOf(renderer, Pass);
    EXPECT_EQ(preview.front(), "get _SourceCopy 540x960 depth0");
    EXPECT_EQ(preview.back(), "blit _SourceCopy>camera pass0");
    // Bloom is the one effect switched on, so its global shows that the settings were applied and
    // not just the copy and composite.
    EXPECT_THAT(preview, testing::Contains("global _BloomTex=_BloomTex"));
}

TEST_F(PostprocessPassTest, FrameCleanupReleasesAllFiveTargetsWhateverWasTaken) {
    // Every effect is off, so _SourceCopy is the only target taken. The cleanup still names all
    // five, which relies on the renderer accepting a release of a target that was never taken.
    RenderMainCamera();
    EXPECT_EQ(CommandsOf(renderer, "Frame Cleanup"), (Lines{
                                                         "release _SourceCopy",
                                                         "release _BloomTex",
                                                         "release _TempRT1",
                                                         "release _BloomTemp2",
                                                         "release _BloomTemp3",
                                                     }));
    EXPECT_TRUE(renderer.ActiveTemporaries().empty());
}

TEST_F(PostprocessPassTest, WithoutAMaterialEveryFrameLogsTheErrorAndQueuesNothing) {
    feature.postprocessMaterial = nullptr;
    // Bloom gives the pass something to do, so the empty command buffers below come from the
    // missing material alone.
    feature.settings.bloomSettings.enabled = true;
    // Capturing starts before Install, so the count of three also shows that Create does not log
    // this error: one line comes from each frame.
    engine::LogCapture log;
    Install();
    engine::FrameDescription frame;
    frame.camera.tag = "MainCamera";
    for (int i = 0; i < 3; ++i) {
        renderer.Render(frame);
    }
    EXPECT_EQ(log.Count("Missing postprocess material"), 3);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Missing postprocess material"));
    EXPECT_TRUE(renderer.CommandBuffers().empty());
    EXPECT_FALSE(renderer.LastFrame().intermediate);
}

TEST_F(PostprocessPassTest, CreateGivesThePassTheFeaturesEventAndAnInactiveFeatureQueuesNothing) {
    // Set before Install, because Create hands the event to the pass.
    feature.renderPassEvent = engine::RenderPassEvent::BeforeRenderingPostProcessing;
    Install();
    EXPECT_EQ(feature.RenderPass()->renderPassEvent, engine::RenderPassEvent::BeforeRenderingPostProcessing);
    // The feature stays on the renderer; the flag alone keeps it out of the frame.
    feature.isActive = false;
    // Even a camera without the main tag would leave a plain copy if the pass ran, so no command
    // buffer at all means that it was not queued.
    renderer.Render(engine::FrameDescription{});
    EXPECT_TRUE(renderer.CommandBuffers().empty());
}

}  // namespace
