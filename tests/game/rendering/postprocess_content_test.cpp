/*
 * Checks the post-processing feature as content and as part of a scene, without real drawing. One
 * group loads the shipped asset and looks at its settings, another writes broken assets to a
 * temporary folder and reads the errors they raise. The last group puts MobilePostprocessingSetup
 * objects in a headless scene and watches what a NullRenderer holds and records. The content root,
 * active renderer, shader globals and environment variable are shared by the process, so the
 * fixtures put them back or clear them.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/content_error.h"
#include "engine/core/log.h"
#include "engine/render/render_module.h"
#include "engine/render/material.h"
#include "engine/render/null/null_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/shader_globals.h"
#include "engine/scene/assets.h"
#include "game/rendering/mobile_postprocessing_renderer_feature.h"
#include "game/rendering/mobile_postprocessing_setup.h"
#include "game/rendering/rendering_module.h"
#include "tests/support/headless_scene.h"

namespace {

class PostprocessContentTest : public testing_support::HeadlessScene {
protected:
    void SetUp() override {
        HeadlessScene::SetUp();
        engine::RegisterRenderTypes();
        RegisterRenderingTypes();
        // Shader globals outlive a test, so they are cleared on both sides of it.
        engine::ShaderGlobals::Clear();
    }
    void TearDown() override {
        engine::ShaderGlobals::Clear();
        HeadlessScene::TearDown();
    }
};

TEST_F(PostprocessContentTest, TheShippedFeatureHasItsSixPassMaterialAndAMildLook) {
    auto* feature = engine::AssetDatabase::Load<MobilePostprocessingRendererFeature>(
        "rendering/MobilePostprocessing.asset.json");
    // Fatal here and on the next line, because both pointers are followed below.
    ASSERT_NE(feature, nullptr);
    ASSERT_NE(feature->postprocessMaterial, nullptr);
    // Composite, resampling, bright pass, blur, and the two combined steps of a software bloom.
    EXPECT_EQ(feature->postprocessMaterial->PassCount(), 6);
    EXPECT_EQ(feature->renderPassEvent, engine::RenderPassEvent::AfterRenderingTransparents);
    const MobilePostprocessingSettings& s = feature->settings;
    EXPECT_TRUE(s.bloomSettings.enabled);
    EXPECT_TRUE(s.vignetteSettings.enabled);
    EXPECT_TRUE(s.adjustmentsSettings.enabled);
    EXPECT_LE(s.bloomSettings.intensity, 1.0f) << "mild bloom";
    // Grain may be off at any strength, or on up to 0.3.
    EXPECT_FALSE(s.grainSettings.enabled && s.grainSettings.intensity > 0.3f);
    // Blur may be enabled as long as it has no iterations.
    EXPECT_FALSE(s.blurSettings.enabled && s.blurSettings.iterations > 0) << "a blurred game is unplayable";
}

// A content folder of its own, for assets that must be refused.
class PostprocessBadContentTest : public PostprocessContentTest {
protected:
    void SetUp() override {
        PostprocessContentTest::SetUp();
        // The process id and test name keep parallel runs out of each other's folders; the removal
        // below clears what an earlier run with the same id left.
        root = std::filesystem::temp_directory_path() /
               ("sizeshift_postprocess_" + std::to_string(::getpid()) + "_" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "rendering");
        previousRoot = engine::AssetDatabase::ContentRoot();
        engine::AssetDatabase::SetContentRoot(root.string());
        // Drops what was loaded under the previous root, so that it cannot answer for a path in
        // this one.
        engine::AssetDatabase::UnloadAllForTesting();
    }
    void TearDown() override {
        // Assets from the temporary folder go before the old root returns, or later tests could
        // still be given them.
        engine::AssetDatabase::UnloadAllForTesting();
        engine::AssetDatabase::SetContentRoot(previousRoot);
        std::filesystem::remove_all(root);
        PostprocessContentTest::TearDown();
    }

    std::filesystem::path root;
    std::string previousRoot;
};

TEST_F(PostprocessBadContentTest, SettingsOutsideTheirRangeOrOfUnknownNamesAreRefusedByField) {
    struct Case {
        // Members is JSON put into the asset as it stands, field is the path the error must name,
        // and problem is a piece of its text: the allowed range, the refused value or a name that
        // would have been accepted.
        std::string members;
        std::string field;
        std::string problem;
    };
    const Case cases[] = {
        {R"("settings": {"bloomSettings": {"threshold": 0.1}})", "settings.bloomSettings.threshold",
         "0.25 to 1"},
        {R"("settings": {"blurSettings": {"iterations": 11}})", "settings.blurSettings.iterations",
         "0 to 10"},
        {R"("settings": {"blurSettings": {"downsample": 0}})", "settings.blurSettings.downsample", "1 to 4"},
        {R"("settings": {"vignetteSettings": {"radius": -0.5}})", "settings.vignetteSettings.radius",
         "0 to 1"},
        {R"("settings": {"bloomSettings": {"quality": "Ultra"}})", "settings.bloomSettings.quality", "Ultra"},
        {R"("settings": {"bloomSettings": {"quality": 7}})", "settings.bloomSettings.quality",
         "Low, Medium or High"},
        {R"("settings": {"sharpenSettings": {}})", "settings.sharpenSettings", "bloomSettings"},
        {R"("renderPassEvent": "Sometimes")", "renderPassEvent", "AfterRenderingTransparents"},
    };
    int index = 0;
    for (const Case& c : cases) {
        // Each case gets a new file, Bad0, Bad1 and so on, so no load can be answered by an
        // earlier one.
        const std::string path = "rendering/Bad" + std::to_string(index++) + ".asset.json";
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before Load reads it.
        std::ofstream(root / path) << R"({"$class": "MobilePostprocessingRendererFeature", )" << c.members
                                   << "}";
        try {
            (void)engine::AssetDatabase::Load<MobilePostprocessingRendererFeature>(path);
            // Reached only when Load did not throw. The failure is not fatal, so the remaining
            // cases still run.
            ADD_FAILURE() << c.members << " was accepted";
        } catch (const engine::ContentError& error) {
            const std::string message = error.what();
            // A useful error names the file, the field and the problem, so the three are checked
            // apart.
            EXPECT_NE(message.find(path), std::string::npos) << message;
            EXPECT_NE(message.find(c.field), std::string::npos) << message;
            EXPECT_NE(message.find(c.problem), std::string::npos) << message;
        }
    }
}

// The setup hands a feature to the active renderer for the life of its scene.
class PostprocessSetupTest : public PostprocessContentTest {
protected:
    void SetUp() override {
        PostprocessContentTest::SetUp();
        // A switch set in the developer's shell would otherwise turn the effect off in these
        // tests.
        unsetenv(MobilePostprocessingSetup::EnvironmentSwitch);
        engine::Renderer::SetActive(&renderer);
        feature.postprocessMaterial = &material;
    }
    void TearDown() override {
        // The renderer stays active through the base teardown, so that a setup which goes with the
        // scene can still reach it.
        PostprocessContentTest::TearDown();
        engine::Renderer::SetActive(nullptr);
        unsetenv(MobilePostprocessingSetup::EnvironmentSwitch);
    }
    MobilePostprocessingSetup& AddSetup(MobilePostprocessingRendererFeature* withFeature) {
        // Inactive until the field is set, as a scene file sets it before Awake.
        engine::GameObject& object = Create("Post-processing");
        object.SetActive(false);
        auto* setup = object.AddComponent<MobilePostprocessingSetup>();
        setup->feature = withFeature;
        // Awake runs here with the feature already set, so the returned setup has either installed
        // it or declined.
        object.SetActive(true);
        return *setup;
    }
    // Compares addresses, so another feature of the same type does not count.
    [[nodiscard]] bool Holds() const {
        for (const auto& added : renderer.Features()) {
            if (added.get() == &feature) {
                return true;
            }
        }
        return false;
    }

    // Plain members live on past TearDown, which takes the renderer out of use before it is
    // destroyed.
    engine::NullRenderer renderer;
    engine::Material material{"Unlit"};
    MobilePostprocessingRendererFeature feature;
};

TEST_F(PostprocessSetupTest, TheRendererHoldsTheFeatureOnceUntilTheSetupIsDestroyed) {
    MobilePostprocessingSetup& setup = AddSetup(&feature);
    EXPECT_TRUE(setup.IsInstalled());
    EXPECT_TRUE(Holds());
    ASSERT_NE(feature.RenderPass(), nullptr) << "the setup creates the pass";
    AddSetup(&feature);
    EXPECT_EQ(renderer.Features().size(), 1u) << "a second setup of the same feature adds nothing";

    setup.SetEnabled(false);
    // Disabling leaves the feature with the renderer; its pass just draws nothing.
    EXPECT_FALSE(setup.IsEnabled());
    engine::FrameDescription frame;
    // The tag of the camera that the effects are drawn for, so the empty list below comes from the
    // disabled setup and not from a camera that is passed over.
    frame.camera.tag = "MainCamera";
    renderer.Render(frame);
    EXPECT_TRUE(renderer.CommandBuffers().empty()) << "switched off at run time";

    GetScene().Destroy(setup.GetGameObject());
    // The destruction is complete only after a frame has run.
    Frames(1);
    // The second setup still exists here, yet the feature leaves with the first.
    EXPECT_FALSE(Holds());
}

TEST_F(PostprocessSetupTest, TheEnvironmentSwitchAndAMissingFeatureLeaveFramesUntouched) {
    engine::LogCapture log;
    // Set before the setup is created, since the choice is made while it wakes.
    setenv(MobilePostprocessingSetup::EnvironmentSwitch, "off", 1);
    EXPECT_FALSE(AddSetup(&feature).IsInstalled());
    EXPECT_FALSE(Holds());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Post-processing is off"));

    // Cleared again, so that the missing feature is the only reason left for not installing.
    unsetenv(MobilePostprocessingSetup::EnvironmentSwitch);
    EXPECT_FALSE(AddSetup(nullptr).IsInstalled());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "names no feature"));
    EXPECT_TRUE(renderer.Features().empty());
}

}  // namespace
