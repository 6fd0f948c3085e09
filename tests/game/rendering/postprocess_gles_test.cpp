// The real pass on the GLES backend, offscreen (SDL's offscreen driver): the shipped shader's
// variants compile, and the effects change the pixels where they should.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/window.h"
#include "engine/render/frame.h"
#include "engine/render/image.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/meshes/primitives.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/render/shader_globals.h"
#include "engine/render/texture.h"
#include "engine/scene/assets.h"
#include "game/rendering/mobile_postprocessing_renderer_feature.h"

namespace {

// The renderer is declared after the window and so is destroyed first, while its GL context's
// window still exists. The error says why one of them is missing.
struct GlContext {
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Renderer> renderer;
    std::string error;
};

// Built on the first call and shared by all tests in the process. A failure is kept too: the
// renderer stays null and later tests skip without trying again.
GlContext& Context() {
    static GlContext context = [] {
        GlContext c;
        // SDL reads the variable when its video part starts, so it must be set before the window
        // is created. The last argument overrides a value from outside.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        c.window = engine::Window::Create(
            engine::WindowOptions{"post-processing tests", 64, 64, false, false}, c.error);
        // Without a window no renderer is tried, so the error keeps the window's reason.
        if (c.window != nullptr) {
            c.renderer = engine::CreateGlesRenderer(c.error);
        }
        return c;
    }();
    return context;
}

constexpr int Size = 128;

// A white box in the middle of a dark frame, and a red one below it.
class PostprocessGlesTest : public testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp leaves out the test body but not TearDown, which therefore checks the
        // renderer again.
        if (Context().renderer == nullptr) {
            GTEST_SKIP() << "No OpenGL ES 3 context: " << Context().error;
        }
        std::string error;
        // Loads the shipped file under the name that the fixture's material asks for.
        ASSERT_TRUE(engine::ShaderLibrary::LoadFile(
            engine::AssetDatabase::FullPath("shaders/mobile_postprocess.shader"), error,
            "mobile_postprocess"))
            << error;
        engine::ShaderGlobals::Clear();
        white.SetMainColor(engine::Color::White());
        red.SetMainColor(engine::Color(0.9f, 0.1f, 0.1f));
        feature.postprocessMaterial = &material;
        frame.clear = engine::ClearMode::SolidColor;
        frame.clearColor = engine::Color(0.1f, 0.1f, 0.15f);
        frame.camera.tag = "MainCamera";
        frame.camera.SetPose(engine::Vector3(0.0f), engine::math::Identity());
        frame.camera.fieldOfView = 60.0f;
        // Both boxes stand at x = 0, so the tests sample the column Size / 2. Image rows count
        // upwards: the white box is found around Size / 2 + 20 and the red one below the middle.
        frame.items.push_back(
            {&box, &white,
             engine::math::TRS({0.0f, 0.6f, 6.0f}, engine::math::Identity(), engine::Vector3(1.5f))});
        frame.items.push_back(
            {&box, &red,
             engine::math::TRS({0.0f, -1.6f, 6.0f}, engine::math::Identity(), engine::Vector3(1.5f))});
    }
    void TearDown() override {
        if (Context().renderer != nullptr) {
            // The shared renderer outlives this fixture and holds a pointer to its feature without
            // owning it, so the pointer must go before the feature does.
            Context().renderer->ClearFeatures();
        }
        engine::ShaderGlobals::Clear();
    }

    // Draws the frame into a new offscreen target and reads it back. It starts by removing all
    // features, so a call with false gives the plain image whatever was drawn before.
    engine::Image Render(bool postprocessing, int width = Size, int height = Size) {
        engine::Renderer& renderer = *Context().renderer;
        renderer.ClearFeatures();
        if (postprocessing) {
            feature.Create();
            // Create comes first, because the flag belongs to the pass it makes.
            feature.RenderPass()->combineSoftwareBloomSteps = combineSoftwareBloom;
            // Sharing ownership with an empty pointer gives a shared_ptr that owns nothing. The
            // renderer can drop it without deleting the fixture's member.
            renderer.AddFeature(std::shared_ptr<engine::RendererFeature>(
                std::shared_ptr<engine::RendererFeature>(), &feature));
        }
        engine::RenderTexture target(width, height, 24);
        renderer.Render(frame, &target);
        engine::Image image;
        renderer.ReadPixels(&target, image);
        return image;
    }

    // Writes the image to $SIZESHIFT_RENDER_DUMP/postprocess_<name>.png when set, to look at.
    static void Dump(const engine::Image& image, const std::string& name) {
        // A failed write is ignored, since the picture is only for looking at and must not decide
        // a test.
        if (const char* folder = std::getenv("SIZESHIFT_RENDER_DUMP")) {
            std::string ignored;
            engine::SavePng(image, std::string(folder) + "/postprocess_" + name + ".png", ignored);
        }
    }

    // The plain mean of the channels: the clear colour (0.1, 0.1, 0.15) gives about 0.12, the red
    // (0.9, 0.1, 0.1) about 0.37 and white 1. The thresholds in the tests lie between such values.
    static float Brightness(const engine::Image& image, int x, int y) {
        const engine::Color c = image.GetPixel(x, y);
        return (c.r + c.g + c.b) / 3.0f;
    }

    engine::Mesh box{engine::meshes::Box()};
    engine::Material white{"Unlit"};
    engine::Material red{"Unlit"};
    engine::Material material{"mobile_postprocess"};
    MobilePostprocessingRendererFeature feature;
    engine::FrameDescription frame;
    // Read by Render on each call; only the comparison of the two bloom chains turns it off.
    bool combineSoftwareBloom = true;
};

TEST_F(PostprocessGlesTest, EveryKeywordVariantCompilesAndDrawsWithoutErrors) {
    MobilePostprocessingSettings& s = feature.settings;
    // Each entry switches on one effect through s. Blur also gets a number of iterations, so that
    // it has steps to draw.
    const std::vector<std::pair<std::string, std::function<void()>>> variants = {
        {"none", [] {}},
        {"blur", [&] { s.blurSettings.enabled = true, s.blurSettings.iterations = 2; }},
        {"bloom", [&] { s.bloomSettings.enabled = true; }},
        {"aberration", [&] { s.chromaticAbberationSettings.enabled = true; }},
        {"adjustments", [&] { s.adjustmentsSettings.enabled = true; }},
        {"vignette", [&] { s.vignetteSettings.enabled = true; }},
        {"grain", [&] { s.grainSettings.enabled = true; }},
        {"outline", [&] { s.outlineSettings.enabled = true; }},
    };
    for (const auto& [name, enable] : variants) {
        // Back to the defaults, so effects do not pile up from one variant to the next. The
        // assignment fills the same object, so s in the lambdas stays valid.
        feature.settings = MobilePostprocessingSettings{};
        enable();
        // Opened before the drawing, so that messages from the variant's first use are caught.
        engine::LogCapture log;
        const engine::Image image = Render(true);
        for (const engine::LogLine& line : log.Lines()) {
            EXPECT_NE(line.level, engine::LogLevel::Error) << name << ": " << line.text;
            EXPECT_NE(line.level, engine::LogLevel::Warning) << name << ": " << line.text;
        }
        // A silent log alone would also fit an empty frame; the white box shows that the scene
        // came through the pass.
        EXPECT_GT(Brightness(image, Size / 2, Size / 2 + 20), 0.5f) << name << ": the white box is gone";
    }
    // Everything at once, the heaviest variant.
    s.blurSettings.enabled = s.bloomSettings.enabled = s.chromaticAbberationSettings.enabled = true;
    s.adjustmentsSettings.enabled = s.vignetteSettings.enabled = s.grainSettings.enabled = true;
    s.outlineSettings.enabled = true;
    engine::LogCapture log;
    (void)Render(true);
    // Only errors count here, while the single variants above must be free of warnings too.
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "")) << "all effects together";
}

TEST_F(PostprocessGlesTest, WithEveryEffectOffThePassLeavesTheImageAsItWas) {
    const engine::Image plain = Render(false);
    const engine::Image processed = Render(true);
    ASSERT_EQ(plain.pixels.size(), processed.pixels.size());
    int different = 0;
    for (size_t i = 0; i < plain.pixels.size(); ++i) {
        // Compares value by value and lets a difference of up to 2 pass as rounding from the extra
        // trip through the pass.
        different += std::abs(plain.pixels[i] - processed.pixels[i]) > 2 ? 1 : 0;
    }
    EXPECT_EQ(different, 0);
}

TEST_F(PostprocessGlesTest, BloomBrightensTheDarkAroundBrightShapesOnly) {
    const engine::Image plain = Render(false);
    feature.settings.bloomSettings.enabled = true;
    feature.settings.bloomSettings.intensity = 2.0f;
    feature.settings.bloomSettings.threshold = 0.5f;
    const engine::Image bloomed = Render(true);
    Dump(plain, "bloom_off");
    Dump(bloomed, "bloom_on");
    // Just above the white box, and far from everything in a corner.
    const int x = Size / 2;
    int above = Size / 2 + 20;
    // Climbs from inside the white box to the first dark pixel of the plain image. The row limit
    // ends the walk if the box should reach the top.
    while (above < Size - 1 && Brightness(plain, x, above) > 0.3f) {
        ++above;
    }
    // A few rows further, so the sample is clear of the box's own edge.
    above += 3;
    EXPECT_GT(Brightness(bloomed, x, above), Brightness(plain, x, above) + 0.05f) << "no glow above the box";
    // The corner may change by at most 0.02, which tells a glow around the box from a brightening
    // of the whole frame.
    EXPECT_NEAR(Brightness(bloomed, 2, Size - 3), Brightness(plain, 2, Size - 3), 0.02f)
        << "a far corner glows";
}

TEST_F(PostprocessGlesTest, VignetteShadesTheCornersAndSaturationZeroTurnsColoursGrey) {
    const engine::Image plain = Render(false);
    feature.settings.vignetteSettings.enabled = true;
    feature.settings.vignetteSettings.color = engine::Color::Black();
    feature.settings.vignetteSettings.radius = 0.5f;
    feature.settings.adjustmentsSettings.enabled = true;
    feature.settings.adjustmentsSettings.saturation = 0.0f;
    const engine::Image processed = Render(true);
    Dump(processed, "vignette_grey");

    // The corner shows the dark clear colour, so there is little brightness to lose and a drop of
    // 0.03 is enough.
    EXPECT_LT(Brightness(processed, 1, 1), Brightness(plain, 1, 1) - 0.03f) << "the corner is not shaded";
    // This pixel is in the white box, which has no colour to lose, so only the vignette could
    // darken it.
    const engine::Color centre = processed.GetPixel(Size / 2, Size / 2 + 20);
    EXPECT_GT(centre.r, 0.9f) << "the middle is shaded";

    // Below the middle sits the red box.
    int y = Size / 2;
    // Searches the plain image, since red can no longer be told by its channels in the grey one.
    // Red exceeds green by 0.8 in the red box, by nothing in the white box or the background.
    while (y > 0 && !(plain.GetPixel(Size / 2, y).r > plain.GetPixel(Size / 2, y).g + 0.5f)) {
        --y;
    }
    // Without a hit y ends at 0; the margin also keeps y - 5 inside the image.
    ASSERT_GT(y, 5) << "the red box is not where the test expects it";
    const engine::Color grey = processed.GetPixel(Size / 2, y - 5);
    EXPECT_NEAR(grey.r, grey.g, 0.02f);
    EXPECT_NEAR(grey.g, grey.b, 0.02f);
}

TEST_F(PostprocessGlesTest, TheSoftwareBloomInThreeDrawsMatchesTheFiveStepChain) {
    // On other hardware both settings would draw the same chain, and the comparison would prove
    // nothing.
    ASSERT_TRUE(Context().renderer->IsSoftwareRasteriser()) << "the combined chain is drawn on software GL only";
    feature.settings.bloomSettings.enabled = true;
    feature.settings.bloomSettings.intensity = 3.0f;
    feature.settings.bloomSettings.threshold = 0.3f;
    // Sizes whose quarter is four times their sixteenth and sizes where it is not.
    const struct {
        int width;
        int height;
        float offset;
    } cases[] = {{128, 128, 1.0f}, {200, 136, 1.0f}, {270, 480, 1.0f}, {270, 480, 2.0f}};
    // In whole pixels 128 gives a quarter of 32 and a sixteenth of 8, exactly four to one. 270
    // gives 67 and 16, and four times 16 is only 64, so the two grids do not line up.
    for (const auto& c : cases) {
        feature.settings.bloomSettings.offset = c.offset;
        // Drawn again for each size, as the measure of where the bloom shows.
        const engine::Image plain = Render(false, c.width, c.height);
        combineSoftwareBloom = false;
        const engine::Image stepwise = Render(true, c.width, c.height);
        combineSoftwareBloom = true;
        const engine::Image combined = Render(true, c.width, c.height);
        ASSERT_EQ(stepwise.pixels.size(), combined.pixels.size());
        int glowing = 0;
        int worst = 0;
        for (size_t i = 0; i < stepwise.pixels.size(); ++i) {
            // Counts the values that the bloom clearly changed, while worst keeps the largest gap
            // between the two chains.
            glowing += std::abs(stepwise.pixels[i] - plain.pixels[i]) > 8 ? 1 : 0;
            worst = std::max(worst, std::abs(stepwise.pixels[i] - combined.pixels[i]));
        }
        const std::string name = std::to_string(c.width) + "x" + std::to_string(c.height);
        // If the bloom did nothing, both chains would equal the plain image and worst would pass
        // at 0.
        EXPECT_GT(glowing, 100) << name << ": the bloom should show for the comparison to mean anything";
        // The chain stores each step in 8 bits; the combined draws keep the middle steps in floats.
        EXPECT_LE(worst, 3) << name << " offset " << c.offset;
    }
}

}  // namespace
