/*
 * Draws a complete screen through the real GLES renderer and checks colours at chosen pixels. The
 * UI tree is turned into a sprite batch, the batch is drawn to an offscreen texture, and the
 * texture is read back as an image to sample. One window and renderer are created on first use and
 * kept for the rest of the program; where that fails, the test is skipped. The checks depend on
 * the layout numbers, so moving an element means working out its sample points again.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/platform/window.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/render/sprites/sprite_batch.h"
#include "engine/render/text/font.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/shadow.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_renderer.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using engine::Color;
using engine::Vector2;
using engine::ui::Image;
using engine::ui::Text;
using ui_testing::UiTest;

// One offscreen GLES context for the program (SDL's offscreen driver needs no display).
struct GlUi {
    // Declared before the renderer so that it is destroyed after it: members go in reverse order,
    // and the renderer works in the context this window provides.
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Renderer> renderer;
    // Filled in by whichever creation step fails, and shown in the skip message.
    std::string reason;

    GlUi() {
        // SDL picks its video driver when it starts, so this has to be set before the window is
        // created. The last argument replaces a value already in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        engine::WindowOptions options;
        options.width = 64;
        options.height = 64;
        options.resizable = false;
        window = engine::Window::Create(options, reason);
        if (window != nullptr) {
            renderer = engine::CreateGlesRenderer(reason);
        }
    }
};

// A function-local static is built on the first call, so a failed attempt is also remembered and
// not repeated for later tests.
GlUi& Gl() {
    static GlUi gl;
    return gl;
}

constexpr Color Background = Color::Hex(0x5EB8FF);
constexpr Color Green = Color::Hex(0x3DDC84);
constexpr Color Red = Color::Hex(0xFF5A36);
constexpr Color Grey = Color::Hex(0xB0B7C3);
constexpr Color Dark = Color::Hex(0x2B2D42);

// Sums the differences of the three colour channels and ignores alpha. With channels from 0 to 1
// the result runs from 0 for equal colours to 3 for black against white.
float Distance(Color a, Color b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

class UiPixelsTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Skipping inside SetUp keeps the test body from running, so Render can use the renderer
        // without checking it again.
        if (Gl().renderer == nullptr) {
            GTEST_SKIP() << "No OpenGL ES 3 context: " << Gl().reason;
        }
        engine::Screen::SetSize(540, 960);  // half the reference: everything at half size
    }

    engine::Image Render() {
        // The target has the same size as the screen set in SetUp, so one layout pixel is one
        // image pixel.
        engine::RenderTexture target(540, 960);
        engine::Renderer& renderer = *Gl().renderer;
        renderer.Clear(Background, &target);
        engine::SpriteBatch batch;
        engine::ui::UiRenderer::BuildFrame(batch);
        renderer.DrawSprites(batch, &target);
        engine::Image image;
        EXPECT_TRUE(renderer.ReadPixels(&target, image));
        // When the variable names a folder, the picture is also saved there for looking at. The
        // outcome of the save does not affect the test.
        if (const char* folder = std::getenv("SIZESHIFT_RENDER_DUMP")) {
            std::string error;
            engine::SavePng(image, std::string(folder) + "/ui_screen.png", error);
        }
        return image;
    }

    Text& Label(engine::Component& parent, Vector2 position, Vector2 size, const std::string& text,
                float fontSize, Color color) {
        // The text doubles as the element's name.
        auto& label = *Element(parent, position, size, text).GetGameObject().AddComponent<Text>();
        label.SetText(text);
        label.SetFontSize(fontSize);
        label.SetColor(color);
        return label;
    }
};

TEST_F(UiPixelsTest, HomeScreenDrawsRoundedPanelsTextBarsMasksAndFades) {
    engine::ui::Canvas& canvas = MakeCanvas();
    Image& panel = Box(canvas, {0, 0}, {900, 1300}, "Panel");
    panel.SetCornerRadius(36);
    // The distance is in canvas units, so at half scale the shadow moves down by 12 pixels.
    panel.GetGameObject().AddComponent<engine::ui::Shadow>()->SetEffectDistance({0, -24});
    Label(panel, {0, 480}, {800, 160}, "SIZE SHIFT", 110, Dark);

    Image& play = Box(panel, {0, 220}, {600, 180}, "Play");
    play.SetColor(Green);
    play.SetCornerRadius(90);
    Text& playLabel = Label(play, {0, 0}, {560, 160}, "PLAY", 84, Color::White());
    playLabel.SetOutlineWidth(5);
    playLabel.SetOutlineColor(Dark);
    play.GetGameObject().AddComponent<engine::ui::Shadow>();

    Image& track = Box(panel, {0, 0}, {700, 50}, "Health");
    track.SetColor(Grey);
    track.SetCornerRadius(25);
    Image& fill = Box(track, {0, 0}, {0, 0}, "Fill");  // the slider stretches it over the track
    fill.SetColor(Red);
    fill.SetCornerRadius(25);
    fill.SetType(engine::ui::ImageType::Filled);
    auto* health = track.GetGameObject().AddComponent<engine::ui::Slider>();
    health->SetInteractable(false);
    // The slider drives the fill's rectangle, which is why the fill could be created with no size.
    health->SetFillRect(&RectOf(fill));
    health->SetValue(0.6f);

    Image& window = Box(panel, {0, -250}, {600, 200}, "Window");
    window.SetColor(Dark);
    window.GetGameObject().AddComponent<engine::ui::Mask>();
    // Tiles are centred at -400, -200, 0, 200 and 400, while the window spans -300 to 300. The
    // first and last therefore lie wholly outside the mask.
    for (int i = 0; i < 5; ++i) {
        Image& tile = Box(window, {-400.0f + 200.0f * static_cast<float>(i), 0}, {160, 160}, "Tile");
        tile.SetColor(i % 2 == 0 ? Red : Green);
    }

    Image& faded = Box(panel, {0, -500}, {300, 120}, "Faded");
    faded.SetColor(Red);
    faded.GetGameObject().AddComponent<engine::ui::CanvasGroup>()->SetAlpha(0.5f);

    const engine::Image image = Render();
    auto at = [&image](float x, float y) { return image.GetPixel(static_cast<int>(x), static_cast<int>(y)); };
    // The screen is half the reference resolution: canvas (x, y) from the centre is (270 + x / 2, 480 + y /
    // 2).
    auto canvasPoint = [&at](float x, float y) { return at(270.0f + x * 0.5f, 480.0f + y * 0.5f); };

    EXPECT_LT(Distance(canvasPoint(-400, 100), Color::White()), 0.05f) << "panel body";
    // The panel's top-left corner is at pixel (45, 805) and its radius is 18 pixels, so this point
    // is inside the rectangle but outside the arc. Rows count upwards from the bottom.
    EXPECT_LT(Distance(at(46, 803), Background), 0.05f) << "rounded top-left panel corner";
    // The panel ends at row 480 - 325 = 155, so row 154 is just below it. The two limits together
    // demand a visible tint that is still far from solid black.
    EXPECT_LT(Distance(at(270, 154), Background), 0.6f) << "shadow below the panel";
    EXPECT_GT(Distance(at(270, 154), Background), 0.1f) << "shadow below the panel";
    EXPECT_LT(Distance(at(270, 120), Background), 0.02f) << "the shadow fades out";
    EXPECT_LT(Distance(canvasPoint(-440, 0), Color::White()), 0.05f) << "panel edge away from corners";
    EXPECT_LT(Distance(canvasPoint(-270, 220), Green), 0.05f) << "button body beside its label";
    // The button's corner is at (-300, 310). With a radius of 90 this point falls outside the
    // round end, and the white panel shows through.
    EXPECT_LT(Distance(canvasPoint(-298, 308), Color::White()), 0.05f) << "button's rounded end";

    // Row 590 is the button's middle, since 480 + 220 / 2 = 590. Counting white pixels along it
    // avoids depending on exact glyph shapes.
    int bright = 0;
    for (int x = 230; x < 310; ++x) {
        bright += Distance(at(static_cast<float>(x), 590), Color::White()) < 0.1f ? 1 : 0;
    }
    EXPECT_GT(bright, 5) << "white glyphs on the button";

    // The track runs from -350 to 350, so a value of 0.6 ends the fill at -350 + 420 = 70. One
    // sample lies before that point and one after it.
    EXPECT_LT(Distance(canvasPoint(-300, 0), Red), 0.05f) << "health fill at 20%";
    EXPECT_LT(Distance(canvasPoint(250, 0), Grey), 0.05f) << "health track past 60%";

    EXPECT_LT(Distance(canvasPoint(-200, -250), Green), 0.05f) << "tile inside the mask";
    // The first tile covers -480 to -320, so without the mask this point would be red.
    EXPECT_LT(Distance(canvasPoint(-350, -250), Color::White()), 0.05f) << "tile cut off by the mask";

    // At half alpha over the white panel, the green channel must land midway between white's and
    // the tile's.
    const Color blended = canvasPoint(0, -500);
    EXPECT_NEAR(blended.g, (1.0f + Red.g) * 0.5f, 0.03f) << "half-faded group";
}

}  // namespace
