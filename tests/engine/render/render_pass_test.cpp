/*
 * Exercises the path from a queued render pass to the image it leaves: a feature enqueues passes
 * during Render, the renderer runs them by event, and the commands they record are carried out. A
 * test gives its work as a lambda to a scripted pass, so the commands stand next to the checks on
 * them. The first group needs no GL and looks at recorded commands, log messages and object
 * identity; the second draws small images on the GL renderer and compares pixels. Passes are held
 * by raw pointer and the GL renderer is shared, so a feature must be gone from it before its
 * passes are destroyed.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/meshes/primitives.h"
#include "engine/render/null/null_renderer.h"
#include "engine/render/shader.h"
#include "tests/engine/render/gl_test_context.h"

namespace engine {
namespace {

// A pass whose work is given by the test.
class ScriptedPass : public RenderPass {
public:
    // The parameters hide the members of the same name, so the move in the initializer list takes
    // from the parameter. The event is a member of the base class and can't be named in that list,
    // so the body assigns it.
    ScriptedPass(RenderPassEvent event, std::string name, std::vector<std::string>* trace)
        : name(std::move(name)), trace(trace) {
        renderPassEvent = event;
    }
    // May stay empty, as in the ordering test. Execute checks it first, because calling an empty
    // std::function throws.
    std::function<void(CommandBuffer&, RenderingData&)> record;
    std::function<void(CommandBuffer&)> cleanup;

    // Notes the name before any recording, so a pass without a lambda still shows up in the trace.
    // The buffer is fetched, filled, executed and released within one call, which lets the next
    // pass of the same name get it back.
    void Execute(Renderer& context, RenderingData& renderingData) override {
        if (trace != nullptr) {
            trace->push_back(name);
        }
        CommandBuffer& buffer = CommandBufferPool::Get(name);
        if (record) {
            record(buffer, renderingData);
        }
        // Must come before Release: the pool hands a released buffer out again empty, so the
        // commands have to be consumed first.
        context.ExecuteCommandBuffer(buffer);
        CommandBufferPool::Release(buffer);
    }
    // Records into the buffer passed in and neither executes nor releases it; that stays with the
    // caller.
    void FrameCleanup(CommandBuffer& buffer) override {
        if (cleanup) {
            cleanup(buffer);
        }
    }

private:
    std::string name;
    // Not owned. Null turns tracing off; several passes can share one vector, which then shows
    // their relative order.
    std::vector<std::string>* trace;
};

// Feeds the scripted passes to the renderer. The list is read again at each AddRenderPasses call,
// so a test can change it between two frames without registering the feature again.
class ScriptedFeature : public RendererFeature {
public:
    std::vector<ScriptedPass*> passes;
    int created = 0;
    void Create() override { ++created; }
    void AddRenderPasses(Renderer& renderer, RenderingData& renderingData) override {
        (void)renderingData;
        // List order becomes queue order, which decides between passes that have the same event.
        for (ScriptedPass* pass : passes) {
            renderer.EnqueuePass(pass);
        }
    }
};

TEST(RenderPassTest, NullBackendRecordsTheCommandsOfEachBufferInOrder) {
    NullRenderer renderer;
    renderer.SetScreenSize(400, 800);
    ScriptedPass pass(RenderPassEvent::AfterRenderingTransparents, "Mobile Postprocess Pass", nullptr);
    Material composite("Engine/Blit");
    const int temp = PropertyToId("_TempRT1");
    pass.record = [&](CommandBuffer& cmd, RenderingData& data) {
        // With a 400 by 800 screen the quarter size is 100 by 200, the numbers checked on the
        // first recorded command.
        cmd.GetTemporaryRT(temp, data.cameraTargetDescriptor.width / 4,
                           data.cameraTargetDescriptor.height / 4);
        // The target was taken by id and is named by string here. Both lead to the same temporary,
        // because PropertyToId gives the same id for the same name.
        cmd.Blit(RenderTargetIdentifier::CameraTarget(), RenderTargetIdentifier("_TempRT1"), &composite, 3);
        cmd.SetGlobalTexture("_BloomTex", RenderTargetIdentifier("_TempRT1"));
        cmd.SetGlobalFloat("_BlurOffset", 2.5f);
        cmd.Blit("_TempRT1", RenderTargetIdentifier::CameraTarget());
        cmd.ReleaseTemporaryRT(temp);
    };
    auto feature = std::make_shared<ScriptedFeature>();
    feature->passes = {&pass};
    renderer.AddFeature(feature);
    FrameDescription frame;
    frame.camera.tag = "MainCamera";
    renderer.Render(frame);

    // An ASSERT rather than an EXPECT, since indexing an empty list below would be undefined
    // behaviour. The same holds for the command count.
    ASSERT_EQ(renderer.CommandBuffers().size(), 1u);
    const RecordedCommandBuffer& recorded = renderer.CommandBuffers()[0];
    EXPECT_EQ(recorded.name, "Mobile Postprocess Pass");
    ASSERT_EQ(recorded.commands.size(), 6u);
    const std::vector<RenderCommandType> types = {
        RenderCommandType::GetTemporaryRT, RenderCommandType::Blit, RenderCommandType::SetGlobalTexture,
        RenderCommandType::SetGlobalFloat, RenderCommandType::Blit, RenderCommandType::ReleaseTemporaryRT};
    for (size_t i = 0; i < types.size(); ++i) {
        EXPECT_EQ(recorded.commands[i].type, types[i]) << "command " << i;
    }
    EXPECT_EQ(recorded.commands[0].descriptor.width, 100);
    EXPECT_EQ(recorded.commands[0].descriptor.height, 200);
    EXPECT_EQ(recorded.commands[1].source.GetKind(), RenderTargetIdentifier::Kind::CameraTarget);
    EXPECT_EQ(recorded.commands[1].destination.Describe(), "_TempRT1");
    // Compares addresses: the command refers to the caller's material, so that material must still
    // exist when the buffer is executed.
    EXPECT_EQ(recorded.commands[1].material, &composite);
    EXPECT_EQ(recorded.commands[1].pass, 3);
    EXPECT_EQ(PropertyName(recorded.commands[2].nameId), "_BloomTex");
    EXPECT_FLOAT_EQ(recorded.commands[3].value.x, 2.5f);
    // The second Blit named no material, which is recorded as null.
    EXPECT_EQ(recorded.commands[4].material, nullptr);
    EXPECT_TRUE(renderer.LastFrame().intermediate);
    // The pass released what it took, so nothing may remain active once the frame is over.
    EXPECT_TRUE(renderer.ActiveTemporaries().empty());
}

TEST(RenderPassTest, PassesRunByEventThenQueueOrderAndCleanUpAfterTheFrame) {
    NullRenderer renderer;
    std::vector<std::string> trace;
    // Queued as late, early, late too, after opaques. Sorting by event moves "early" and "after
    // opaques" to the front, while the two passes with equal events keep their queue order, so the
    // sort has to be stable.
    ScriptedPass late(RenderPassEvent::AfterRenderingTransparents, "late", &trace);
    ScriptedPass early(RenderPassEvent::BeforeRenderingOpaques, "early", &trace);
    ScriptedPass lateToo(RenderPassEvent::AfterRenderingTransparents, "late too", &trace);
    ScriptedPass opaque(RenderPassEvent::AfterRenderingOpaques, "after opaques", &trace);
    bool cleaned = false;
    // The release serves as a marker. The passes record no commands of their own, so finding it at
    // the very end shows that cleanup commands reach a buffer after the passes have run.
    late.cleanup = [&](CommandBuffer& cmd) {
        cleaned = true;
        cmd.ReleaseTemporaryRT(PropertyToId("_BloomTex"));
    };
    auto feature = std::make_shared<ScriptedFeature>();
    feature->passes = {&late, &early, &lateToo, &opaque};
    renderer.AddFeature(feature);
    renderer.Render(FrameDescription{});
    EXPECT_EQ(trace, (std::vector<std::string>{"early", "after opaques", "late", "late too"}));
    EXPECT_TRUE(cleaned);
    ASSERT_FALSE(renderer.CommandBuffers().empty());
    EXPECT_EQ(renderer.CommandBuffers().back().commands.back().type, RenderCommandType::ReleaseTemporaryRT);
}

TEST(RenderPassTest, TheCameraRendersDirectlyUnlessAPassIsQueued) {
    NullRenderer renderer;
    // The test keeps its own shared pointer, so it can edit the feature after handing it over and
    // still name it for removal.
    auto feature = std::make_shared<ScriptedFeature>();
    renderer.AddFeature(feature);
    renderer.Render(FrameDescription{});
    EXPECT_FALSE(renderer.LastFrame().intermediate) << "a feature that queues nothing costs nothing";
    ScriptedPass pass(RenderPassEvent::AfterRendering, "pass", nullptr);
    feature->passes = {&pass};
    // The pass stays in the list while the feature is switched off, so a direct render here can
    // come only from the flag, not from an empty queue.
    feature->isActive = false;
    renderer.Render(FrameDescription{});
    EXPECT_FALSE(renderer.LastFrame().intermediate) << "inactive features are skipped";
    feature->isActive = true;
    renderer.Render(FrameDescription{});
    EXPECT_TRUE(renderer.LastFrame().intermediate);
    renderer.RemoveFeature(feature.get());
    renderer.Render(FrameDescription{});
    EXPECT_FALSE(renderer.LastFrame().intermediate);
}

TEST(RenderPassTest, MisuseIsReportedWithoutStoppingTheFrame) {
    NullRenderer renderer;
    LogCapture capture;
    // Keeps the expected warnings off the console. The switch is static and outlasts this test, so
    // it is turned on again right after the frame.
    Log::SetEchoToStderr(false);
    ScriptedPass pass(RenderPassEvent::AfterRendering, "Broken Pass", nullptr);
    pass.record = [](CommandBuffer& cmd, RenderingData&) {
        // No GetTemporaryRT precedes this Blit, so the source name refers to nothing. The warning
        // has to name both the pass and the target, and the frame must still be counted.
        cmd.Blit("_NeverTaken", RenderTargetIdentifier::CameraTarget());
    };
    renderer.EnqueuePass(&pass);  // outside AddRenderPasses
    auto feature = std::make_shared<ScriptedFeature>();
    feature->passes = {&pass};
    renderer.AddFeature(feature);
    renderer.Render(FrameDescription{});
    Log::SetEchoToStderr(true);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "outside AddRenderPasses"));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "'Broken Pass' uses the temporary target '_NeverTaken'"));
    EXPECT_EQ(renderer.Stats().frames, 1);
}

TEST(RenderPassTest, PooledCommandBuffersComeBackEmptyAndKeepTheirName) {
    CommandBuffer& first = CommandBufferPool::Get("Mobile Postprocess Pass");
    first.SetGlobalFloat("_X", 1.0f);
    CommandBufferPool::Release(first);
    // Asked for while the first buffer lies free in the pool. Were that buffer renamed and handed
    // out here, the next request for the old name could not return the same address.
    CommandBuffer& other = CommandBufferPool::Get("Another Long Pass Name");
    EXPECT_EQ(other.Name(), "Another Long Pass Name");
    CommandBuffer& again = CommandBufferPool::Get("Mobile Postprocess Pass");
    EXPECT_EQ(&again, &first) << "the buffer of the same name is reused";
    EXPECT_TRUE(again.Commands().empty());
    // The buffer of this name is in use through "again", so the pool has to supply a second one
    // under the same name.
    CommandBuffer& twice = CommandBufferPool::Get("Mobile Postprocess Pass");
    EXPECT_NE(&twice, &again) << "a buffer in use is never handed out twice";
    EXPECT_EQ(twice.Name(), "Mobile Postprocess Pass");
    // The pool is static, so buffers left in use would carry over into later tests. "first" is
    // missing from the list because it is the same object as "again", and would be released twice.
    for (CommandBuffer* buffer : {&other, &again, &twice}) {
        CommandBufferPool::Release(*buffer);
    }
}

TEST(RenderPassTest, PropertyIdsAreStableAndHandlesNameTemporaries) {
    EXPECT_EQ(PropertyToId("_BloomTemp2"), PropertyToId("_BloomTemp2"));
    EXPECT_NE(PropertyToId("_BloomTemp2"), PropertyToId("_BloomTemp3"));
    // A handle that was not initialised stands for the camera target; Init turns it into the
    // temporary of the given name.
    RenderTargetHandle handle;
    EXPECT_EQ(handle.Identifier(), RenderTargetIdentifier::CameraTarget());
    handle.Init("_BloomTemp2");
    EXPECT_EQ(handle.Identifier(), RenderTargetIdentifier("_BloomTemp2"));
    EXPECT_EQ(handle.Identifier().Describe(), "_BloomTemp2");
}

// ---- On the GLES backend ----------------------------------------------------------------------

float Distance(Color a, Color b) {
    // Sum of the three channel differences, from 0 for equal colours to 3 for black against white.
    // Alpha is left out, so a tolerance of 0.03 allows 0.01 per channel on average.
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// ASSERT_TRUE returns from the function it stands in, so this must return void. On a parse error
// nothing is registered and the test is marked as failed, but the caller carries on.
void RegisterOrFail(const char* name, const char* text) {
    ShaderSource source;
    std::string error;
    ASSERT_TRUE(ShaderLibrary::Parse(text, name, source, error)) << error;
    ShaderLibrary::Register(source);
}

// Sets up one feature with one pass on the shared GL renderer and a camera that clears to a known
// colour. A test assigns pass.record and renders.
class GlRenderPassTest : public ::testing::Test {
protected:
    void SetUp() override {
        SIZESHIFT_REQUIRE_GL();
        // Pass indices follow the order in the text: 0 inverts the source, 1 is plain red, 2 is
        // plain green, and 3 writes the green of _BloomTex into red and whether depth was written
        // into green. The inverting pass adds 1 to alpha, so an opaque source stays opaque: 1 - 1
        // + 1 = 1.
        RegisterOrFail("Test/Passes", R"(
@properties
_BloomTex = black
@pass
@fragment
uniform sampler2D _MainTex;
in vec2 vUV;
void main() { fragColor = vec4(1.0) - texture(_MainTex, vUV) + vec4(0.0, 0.0, 0.0, 1.0); }
@pass
@fragment
void main() { fragColor = vec4(1.0, 0.0, 0.0, 1.0); }
@pass
@fragment
void main() { fragColor = vec4(0.0, 1.0, 0.0, 1.0); }
@pass
@fragment
uniform sampler2D _MainTex;
uniform sampler2D _BloomTex;
uniform sampler2D _CameraDepthTexture;
in vec2 vUV;
void main() {
    float depth = texture(_CameraDepthTexture, vUV).r;
    fragColor = vec4(texture(_BloomTex, vUV).g, depth < 1.0 ? 1.0 : 0.0, 0.0, 1.0);
}
)");
        material = std::make_unique<Material>("Test/Passes");
        frame.clear = ClearMode::SolidColor;
        // Three different values, none of them 0.5, so inversion changes every channel: it gives
        // (0.8, 0.6, 0.4).
        frame.clearColor = Color(0.2f, 0.4f, 0.6f);
        frame.camera.SetPose({0, 0, -5}, math::Identity());
        frame.camera.tag = "MainCamera";
        feature = std::make_shared<ScriptedFeature>();
        feature->passes = {&pass};
        renderer().AddFeature(feature);
    }
    // GoogleTest calls this even when SetUp stopped early, hence the check. Clearing matters
    // because the feature points at this fixture's pass, which dies with the fixture while the
    // renderer lives on.
    void TearDown() override {
        if (testing::GlTestContext::Available()) {
            renderer().ClearFeatures();
        }
    }
    static Renderer& renderer() { return testing::GlTestContext::GetRenderer(); }

    FrameDescription frame;
    std::unique_ptr<Material> material;
    ScriptedPass pass{RenderPassEvent::AfterRenderingTransparents, "Test Pass", nullptr};
    std::shared_ptr<ScriptedFeature> feature;
};

TEST_F(GlRenderPassTest, BlitThroughATemporaryAppliesTheMaterialPass) {
    pass.record = [&](CommandBuffer& cmd, RenderingData& data) {
        const int temp = PropertyToId("_TempRT1");
        cmd.GetTemporaryRT(temp, data.cameraTargetDescriptor.width, data.cameraTargetDescriptor.height);
        cmd.Blit(RenderTargetIdentifier::CameraTarget(), RenderTargetIdentifier::FromId(temp), material.get(),
                 0);
        // A plain copy. Inverting a second time would bring the clear colour back and hide whether
        // the material was applied at all.
        cmd.Blit(RenderTargetIdentifier::FromId(temp), RenderTargetIdentifier::CameraTarget());
        cmd.ReleaseTemporaryRT(temp);
    };
    const Image image = testing::RenderToImage(frame, 32, 32);
    EXPECT_LT(Distance(image.GetPixel(16, 16), Color(0.8f, 0.6f, 0.4f)), 0.03f) << "inverted";
}

TEST_F(GlRenderPassTest, PassIndexSelectsOnePassAndMinusOneRunsThemAll) {
    struct Case {
        int pass;
        Color expected;
    };
    for (const Case& c : {Case{1, Color(1, 0, 0)}, Case{2, Color(0, 1, 0)}, Case{-1, Color(0, 0, 0)}}) {
        // Captures the loop's case by reference, which is fine as long as rendering happens within
        // the same iteration; the next one replaces the lambda.
        pass.record = [&](CommandBuffer& cmd, RenderingData&) {
            // Pass -1 ends with pass 3, which reads nothing here: black with no depth.
            cmd.Blit(RenderTargetIdentifier::CameraTarget(), RenderTargetIdentifier::CameraTarget(),
                     material.get(), c.pass);
        };
        frame.clear = ClearMode::SolidColor;
        const Image image = testing::RenderToImage(frame, 16, 16);
        if (c.pass >= 0) {
            EXPECT_LT(Distance(image.GetPixel(8, 8), c.expected), 0.02f) << "pass " << c.pass;
        } else {
            // Had the red pass been the last to write, this channel would be 1. Pass 3 leaves it
            // at 0, because _BloomTex falls back to black.
            EXPECT_LT(image.GetPixel(8, 8).r, 0.02f) << "the last pass wins";
        }
    }
}

TEST_F(GlRenderPassTest, GlobalTexturesFromTemporariesAndTheCameraDepthReachLaterPasses) {
    Mesh box(meshes::Box(Vector3(2.0f)));
    Material white("Unlit");
    frame.items.push_back({&box, &white, Matrix4(1.0f)});
    pass.record = [&](CommandBuffer& cmd, RenderingData&) {
        // The temporary has the same name as the shader property, yet it is SetGlobalTexture below
        // that publishes it to the material. With the default black texture the red channel would
        // be 0 instead of 1.
        const int bloom = PropertyToId("_BloomTex");
        cmd.GetTemporaryRT(bloom, 8, 8);
        cmd.Blit(RenderTargetIdentifier::CameraTarget(), RenderTargetIdentifier::FromId(bloom),
                 material.get(), 2);
        cmd.SetGlobalTexture("_BloomTex", RenderTargetIdentifier::FromId(bloom));
        cmd.Blit(RenderTargetIdentifier::CameraTarget(), RenderTargetIdentifier::CameraTarget(),
                 material.get(), 3);
    };
    const Image image = testing::RenderToImage(frame, 32, 32);
    testing::DumpImage(image, "pass_globals");
    EXPECT_GT(image.GetPixel(16, 16).r, 0.98f) << "_BloomTex is the green temporary";
    EXPECT_GT(image.GetPixel(16, 16).g, 0.98f) << "the box wrote depth";
    EXPECT_LT(image.GetPixel(1, 1).g, 0.02f) << "no depth where nothing was drawn";
}

// A copy of the camera image into a temporary of its size, and a material blit from it back onto
// the camera, may be carried out without the copy and straight into the final target; whatever
// follows must see the same images as with a real copy.
TEST_F(GlRenderPassTest, CopiesOfTheCameraImageHoldWhatACopyWouldWhateverFollows) {
    const RenderTargetIdentifier camera = RenderTargetIdentifier::CameraTarget();
    const RenderTargetIdentifier copy = RenderTargetIdentifier::FromId(PropertyToId("_SourceCopy"));
    const RenderTargetIdentifier other = RenderTargetIdentifier::FromId(PropertyToId("_TempRT1"));
    const Color clear(0.2f, 0.4f, 0.6f);
    const Color inverted(0.8f, 0.6f, 0.4f);
    struct Case {
        const char* name;
        std::function<void(CommandBuffer&)> record;
        // Drawn over the finished frame. Cases that don't need it pass Color::Clear().
        Color overlay;
        Color expected;
    };
    const Material* m = material.get();
    const std::vector<Case> cases{
        {"composite back", [&](CommandBuffer& cmd) { cmd.Blit(copy, camera, m, 0); }, Color::Clear(),
         inverted},
        {"camera drawn into before the copy is read",
         [&](CommandBuffer& cmd) {
             // Paints the camera red after the copy was taken. The copy must still hold the clear
             // colour; if it merely stood for the camera, inverting red would give (0, 1, 1).
             cmd.Blit(camera, camera, m, 1);
             cmd.Blit(copy, camera, m, 0);
         },
         Color::Clear(), inverted},
        {"copy drawn into while the camera keeps its image",
         [&](CommandBuffer& cmd) {
             // The reverse case: the copy turns red and its inverse (0, 1, 1) goes back. Losing
             // this write would give the inverted clear colour.
             cmd.Blit(camera, copy, m, 1);
             cmd.Blit(copy, camera, m, 0);
         },
         Color::Clear(), Color(0, 1, 1)},
        {"camera read after the composite",
         [&](CommandBuffer& cmd) {
             // Inverts twice through the camera: 0.2 becomes 0.8, then 0.2 again. A read that
             // missed the composite would end on the inverted colour.
             cmd.Blit(copy, camera, m, 0);
             cmd.GetTemporaryRT(other.NameId(), 16, 16);
             cmd.Blit(camera, other, m, 0);
             cmd.Blit(other, camera);
         },
         Color::Clear(), clear},
        {"second composite over the first",
         [&](CommandBuffer& cmd) {
             cmd.Blit(copy, camera, m, 0);
             cmd.Blit(copy, camera, m, 2);
         },
         Color::Clear(), Color(0, 1, 0)},
        {"copy published, then the camera changes",
         [&](CommandBuffer& cmd) {
             // The copy's green is 0.4 when published. The camera then turns fully green, and pass
             // 3 writes _BloomTex's green into red: 0.4 for a true copy, 1.0 if the texture
             // followed the camera. Green is 0, since nothing wrote depth.
             cmd.SetGlobalTexture("_BloomTex", copy);
             cmd.Blit(camera, camera, m, 2);
             cmd.Blit(camera, camera, m, 3);
         },
         Color::Clear(), Color(0.4f, 0, 0)},
        {"overlay after the composite", [&](CommandBuffer& cmd) { cmd.Blit(copy, camera, m, 0); },
         Color(0, 0, 0, 0.5f), Color(0.4f, 0.3f, 0.2f)},
        {"released copy", [&](CommandBuffer& cmd) { cmd.ReleaseTemporaryRT(copy.NameId()); }, Color::Clear(),
         clear},
    };
    for (const Case& c : cases) {
        pass.record = [&](CommandBuffer& cmd, RenderingData& data) {
            cmd.GetTemporaryRT(copy.NameId(), data.cameraTargetDescriptor.width,
                               data.cameraTargetDescriptor.height);
            // Every case starts from this full-size copy, so the cases differ only in what follows
            // it.
            cmd.Blit(camera, copy);
            c.record(cmd);
        };
        // Set for each case because the frame is reused. Black at alpha 0.5 halves the inverted
        // colour to (0.4, 0.3, 0.2).
        frame.overlay = c.overlay;
        const Image image = testing::RenderToImage(frame, 16, 16);
        EXPECT_LT(Distance(image.GetPixel(8, 8), c.expected), 0.03f) << c.name;
    }
}

TEST_F(GlRenderPassTest, ACompositeBackOntoACameraWithAPartViewportLeavesTheRestOfTheTarget) {
    const RenderTargetIdentifier camera = RenderTargetIdentifier::CameraTarget();
    const RenderTargetIdentifier copy = RenderTargetIdentifier::FromId(PropertyToId("_SourceCopy"));
    pass.record = [&](CommandBuffer& cmd, RenderingData& data) {
        cmd.GetTemporaryRT(copy.NameId(), data.cameraTargetDescriptor.width,
                           data.cameraTargetDescriptor.height);
        cmd.Blit(camera, copy);
        cmd.Blit(copy, camera, material.get(), 0);
    };
    // The left half: columns 0 to 7 of 16. The checks read column 3 inside and column 12 outside.
    frame.camera.viewport = Rect{0.0f, 0.0f, 0.5f, 1.0f};
    RenderTexture target(16, 16, 24);
    // Fills the whole target before the camera draws. Green that survives on the right shows that
    // neither the camera's clear nor the composite went past the viewport; an inverted green would
    // be (1, 0, 1).
    renderer().Clear(Color(0, 1, 0), &target);
    renderer().Render(frame, &target);
    Image image;
    ASSERT_TRUE(renderer().ReadPixels(&target, image));
    EXPECT_LT(Distance(image.GetPixel(3, 8), Color(0.8f, 0.6f, 0.4f)), 0.03f) << "inside the viewport";
    EXPECT_LT(Distance(image.GetPixel(12, 8), Color(0, 1, 0)), 0.03f) << "outside it";
}

TEST_F(GlRenderPassTest, CopyOntoItselfWithoutMaterialChangesNothing) {
    pass.record = [&](CommandBuffer& cmd, RenderingData&) {
        // Source and destination are the same and there is no material, so the clear colour must
        // come through unchanged.
        cmd.Blit(RenderTargetIdentifier::CameraTarget(), RenderTargetIdentifier::CameraTarget());
    };
    const Image image = testing::RenderToImage(frame, 16, 16);
    EXPECT_LT(Distance(image.GetPixel(8, 8), Color(0.2f, 0.4f, 0.6f)), 0.02f);
}

}  // namespace
}  // namespace engine
