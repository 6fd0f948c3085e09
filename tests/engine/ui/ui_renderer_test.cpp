/*
 * Checks the quads the UI produces without drawing them, so no graphics context is needed. A test
 * lays out elements, builds the batch, then reads quad count, vertex data and clip rectangles from
 * it. Quads are identified by their index in draw order, so adding or reordering elements shifts
 * the numbers a test refers to. Expected positions are screen pixels measured from the bottom
 * left, with the canvas centre at (540, 960) on the default screen.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/sprites/sprite.h"
#include "engine/render/sprites/sprite_batch.h"
#include "engine/render/text/font.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/shadow.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_renderer.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using engine::Color;
using engine::SpriteBatch;
using engine::SpriteMode;
using engine::SpriteVertex;
using engine::Vector2;
using engine::Vector3;
using engine::ui::Image;
using engine::ui::UiRenderer;
using ui_testing::UiTest;

class UiRendererTest : public UiTest {
protected:
    // The same batch is used for repeated builds, and a build replaces what the previous one left:
    // a disabled canvas leaves it empty.
    const SpriteBatch& Build() {
        UiRenderer::BuildFrame(batch);
        return batch;
    }
    // Bounds of the positions of quad i, in pixels.
    engine::Rect QuadBounds(int quad) const {
        const auto& v = batch.Vertices();
        // Starting from far beyond the screen on both sides lets the first vertex set both limits.
        // For a rotated quad the result is the upright box around it.
        Vector2 min(1e9f);
        Vector2 max(-1e9f);
        for (int i = 0; i < 4; ++i) {
            min = glm::min(min, v[static_cast<size_t>(quad * 4 + i)].position);
            max = glm::max(max, v[static_cast<size_t>(quad * 4 + i)].position);
        }
        return {min.x, min.y, max.x - min.x, max.y - min.y};
    }
    // Colour, mode and radius are read from the first vertex alone, standing in for the whole
    // quad.
    const SpriteVertex& First(int quad) const { return batch.Vertices()[static_cast<size_t>(quad * 4)]; }

    SpriteBatch batch;
};

// A hundredth of a pixel absorbs rounding in the layout without hiding a real shift.
void ExpectBounds(const engine::Rect& actual, const engine::Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-2f);
    EXPECT_NEAR(actual.y, expected.y, 1e-2f);
    EXPECT_NEAR(actual.width, expected.width, 1e-2f);
    EXPECT_NEAR(actual.height, expected.height, 1e-2f);
}

TEST_F(UiRendererTest, DrawsInHierarchyOrderInScreenPixelsWithGroupAlpha) {
    engine::ui::Canvas& canvas = MakeCanvas();
    Image& back = Box(canvas, {0, 0}, {200, 100}, "Back");
    back.SetColor(Color(1, 0, 0));
    // The panel has no graphic and adds no quad, but its group still dims what is below it.
    engine::ui::RectTransform& panel = Element(canvas, {0, 0}, {100, 100}, "Panel");
    panel.GetGameObject().AddComponent<engine::ui::CanvasGroup>()->SetAlpha(0.5f);
    Image& front = Box(panel, {300, 0}, {50, 50}, "Front");
    front.SetColor(Color(0, 0, 1, 0.8f));

    Build();
    ASSERT_EQ(batch.QuadCount(), 2);
    // The element is centred at (540, 960), so it starts at 540 - 100 = 440 and 960 - 50 = 910.
    ExpectBounds(QuadBounds(0), {440, 910, 200, 100});
    ExpectBounds(QuadBounds(1), {815, 935, 50, 50});
    EXPECT_EQ(First(0).color[0], 255);
    EXPECT_EQ(First(0).color[3], 255);
    EXPECT_EQ(First(1).color[2], 255);
    EXPECT_EQ(First(1).color[3], 102);  // 0.8 x 0.5
    EXPECT_EQ(batch.TargetWidth(), 1080);

    // Half the screen: the canvas scales, so the same layout covers half the pixels.
    engine::Screen::SetSize(540, 960);
    Build();
    ExpectBounds(QuadBounds(0), {220, 455, 100, 50});
}

TEST_F(UiRendererTest, SkipsWhatCannotBeSeen) {
    engine::ui::Canvas& canvas = MakeCanvas();
    Box(canvas, {0, 0}, {10, 10}, "Shown");
    Box(canvas, {0, 0}, {10, 10}, "Inactive").GetGameObject().SetActive(false);
    Box(canvas, {0, 0}, {10, 10}, "Disabled").SetEnabled(false);
    Box(canvas, {0, 0}, {10, 10}, "Transparent").SetColor(Color(1, 1, 1, 0));
    Box(canvas, {0, 0}, {10, 10}, "Collapsed").GetTransform().SetLocalScale(Vector3(0.0f));
    Box(canvas, {0, 0}, {10, 10}, "Faded")
        .GetGameObject()
        .AddComponent<engine::ui::CanvasGroup>()
        ->SetAlpha(0.0f);
    // Hiding the mask graphic drops the image's own quad, although the image is enabled and
    // opaque.
    Image& hidden = Box(canvas, {0, 0}, {10, 10}, "Hidden mask");
    hidden.GetGameObject().AddComponent<engine::ui::Mask>()->SetShowMaskGraphic(false);
    Box(canvas, {0, 0}, {10, 10}, "Disabled canvas child");
    Build();
    // Of the eight boxes, six are hidden for different reasons. Only the first and the last
    // remain.
    EXPECT_EQ(batch.QuadCount(), 2);

    canvas.SetEnabled(false);
    Build();
    EXPECT_TRUE(batch.Empty());
}

TEST_F(UiRendererTest, MasksClipTheirDescendants) {
    engine::ui::Canvas& canvas = MakeCanvas();
    Image& window = Box(canvas, {0, 0}, {200, 200}, "Window");
    window.GetGameObject().AddComponent<engine::ui::Mask>();
    // Wider than the window, so it has to be cut and not dropped.
    Box(window, {0, 0}, {400, 50}, "Inside");
    // It spans 475 to 525 from the window's centre, while the mask ends at 100, so it yields no
    // quad at all.
    Box(window, {500, 0}, {50, 50}, "Outside");
    Image& inner = Box(window, {100, 100}, {100, 100}, "Inner window");
    inner.GetGameObject().AddComponent<engine::ui::Mask>();
    Box(inner, {0, 0}, {80, 80}, "Deep");
    // A sibling drawn after the window shows that the clip ends with the masked subtree.
    Box(canvas, {0, 0}, {10, 10}, "After");

    Build();
    // Window, Inside, Inner window, Deep, After; Outside lies wholly outside the mask.
    ASSERT_EQ(batch.QuadCount(), 5);
    const auto& calls = batch.DrawCalls();
    // Finds the draw call whose quad range holds the index. No value comes back for an unclipped
    // quad, and also for an index outside the calls.
    auto clipOf = [&calls](int quad) {
        for (const auto& call : calls) {
            if (quad >= call.firstQuad && quad < call.firstQuad + call.quadCount) {
                return call.clip;
            }
        }
        return std::optional<engine::Rect>();
    };
    // The window itself is not clipped by its own mask.
    EXPECT_FALSE(clipOf(0).has_value());
    ASSERT_TRUE(clipOf(1).has_value());
    ExpectBounds(*clipOf(1), {440, 860, 200, 200});
    // The inner window covers 590 to 690 across and 1010 to 1110 up, while the outer one ends at
    // 640 and 1060, which leaves 50 x 50.
    ExpectBounds(*clipOf(3), {590, 1010, 50, 50});  // both masks overlap there
    EXPECT_FALSE(clipOf(4).has_value());
}

TEST_F(UiRendererTest, ImagesDrawRoundedFilledAndRotated) {
    engine::ui::Canvas& canvas = MakeCanvas();
    Image& rounded = Box(canvas, {0, 0}, {300, 100}, "Rounded");
    rounded.SetCornerRadius(36);
    Image& bar = Box(canvas, {0, 300}, {200, 40}, "Bar");
    bar.SetType(engine::ui::ImageType::Filled);
    bar.SetFillAmount(0.25f);
    Image& fromRight = Box(canvas, {0, -300}, {200, 40}, "From right");
    fromRight.SetType(engine::ui::ImageType::Filled);
    fromRight.SetFillOrigin(1);
    fromRight.SetFillAmount(0.5f);
    Image& turned = Box(canvas, {0, 600}, {200, 100}, "Turned");
    turned.GetTransform().SetLocalEulerAngles({0, 0, 90});

    engine::Screen::SetSize(540, 960);  // radii are in canvas units and scale with the canvas
    Build();
    ASSERT_EQ(batch.QuadCount(), 4);
    EXPECT_EQ(First(0).mode, static_cast<float>(SpriteMode::Rounded));
    // The vertex keeps the radius in canvas units, so it stays 36 although the quad is half as
    // large.
    EXPECT_FLOAT_EQ(First(0).radius, 36.0f);
    ExpectBounds(QuadBounds(0), {195, 455, 150, 50});
    // The bar is 100 pixels wide from 220, and a quarter of it is 25 from the left edge.
    ExpectBounds(QuadBounds(1), {220, 620, 25, 20});
    // Filling from the other end keeps the right half, from 270 to 320.
    ExpectBounds(QuadBounds(2), {270, 320, 50, 20});
    // A quarter turn swaps 100 x 50 into 50 x 100 around the same centre, (270, 780).
    ExpectBounds(QuadBounds(3), {245, 730, 50, 100});
}

struct AspectCase {
    Vector2 size;
    engine::Rect drawn;  // in the element's own space
};

TEST_F(UiRendererTest, SpritesKeepTheirAspectWhenAskedAndSliceWithBorders) {
    auto texture = std::make_shared<engine::Texture>(64, 32);
    const auto wide = engine::Sprite::Create(texture);
    // The texture is 2:1, so width limits the first and last cases and height limits the second:
    // 100 high allows 200 wide. The picture stays centred.
    const AspectCase cases[] = {
        {{200, 200}, {-100, -50, 200, 100}},
        {{400, 100}, {-100, -50, 200, 100}},
        {{100, 100}, {-50, -25, 100, 50}},
    };
    engine::ui::Canvas& canvas = MakeCanvas();
    for (const AspectCase& c : cases) {
        Image& image = Box(canvas, {0, 0}, c.size);
        image.SetSprite(wide);
        image.SetPreserveAspect(true);
        ExpectBounds(image.DrawnRect(RectOf(image).GetRect()), c.drawn);
        image.SetPreserveAspect(false);
        ExpectBounds(image.DrawnRect(RectOf(image).GetRect()), RectOf(image).GetRect());
        // Hidden so that the quad counts below cover the sliced image alone.
        image.GetGameObject().SetActive(false);
    }

    Image& sliced = Box(canvas, {0, 0}, {300, 120}, "Sliced");
    sliced.SetSprite(engine::Sprite::Create(texture, {0.5f, 0.5f}, {8, 8, 8, 8}));
    sliced.SetType(engine::ui::ImageType::Sliced);
    Build();
    // Borders on all four sides cut the sprite into three columns and three rows.
    EXPECT_EQ(batch.QuadCount(), 9);
    ExpectBounds(QuadBounds(0), {390, 900, 8, 8});  // a corner keeps the border's size
    sliced.SetSprite(wide);                         // no borders: drawn whole
    Build();
    EXPECT_EQ(batch.QuadCount(), 1);
}

TEST_F(UiRendererTest, ShadowsDrawBeneathTheirGraphic) {
    engine::ui::Canvas& canvas = MakeCanvas();
    Image& panel = Box(canvas, {0, 0}, {400, 200}, "Panel");
    panel.SetCornerRadius(20);
    auto* shadow = panel.GetGameObject().AddComponent<engine::ui::Shadow>();
    shadow->SetEffectDistance({0, -10});
    shadow->SetBlur(8);
    Build();
    // Four shadow layers, then the panel.
    ASSERT_EQ(batch.QuadCount(), 5);
    for (int layer = 0; layer < 4; ++layer) {
        EXPECT_EQ(First(layer).color[0], 0) << layer;
        EXPECT_LT(First(layer).color[3], 20) << layer;  // a quarter of 0.25 each
    }
    // The panel's corner (340, 860) moves down 10 to (340, 850). This layer is inset by 3 on each
    // side and the fourth is grown by 3, which spreads the soft edge around the shifted outline.
    ExpectBounds(QuadBounds(0), {343, 853, 394, 194});  // the innermost layer, moved down
    ExpectBounds(QuadBounds(3), {337, 847, 406, 206});
    ExpectBounds(QuadBounds(4), {340, 860, 400, 200});  // the panel itself, last
    EXPECT_EQ(First(4).color[0], 255);
    shadow->SetEnabled(false);
    Build();
    EXPECT_EQ(batch.QuadCount(), 1);
}

TEST_F(UiRendererTest, TextDrawsGlyphsInsideItsRectangle) {
    // The font comes from the machine, so its absence skips the test and does not fail it.
    if (engine::Font::Default() == nullptr) {
        GTEST_SKIP() << "no default font on this machine";
    }
    engine::ui::Canvas& canvas = MakeCanvas();
    auto& label =
        *Element(canvas, {0, 0}, {600, 120}, "Label").GetGameObject().AddComponent<engine::ui::Text>();
    label.SetText("Play now");
    label.SetFontSize(64);
    label.SetOutlineWidth(4);
    Build();
    // The eight characters include a space, which draws nothing.
    ASSERT_EQ(batch.QuadCount(), 7);  // one quad per visible glyph
    for (int quad = 0; quad < batch.QuadCount(); ++quad) {
        const engine::Rect bounds = QuadBounds(quad);
        // The rectangle spans 240 to 840 across and 900 to 1020 up.
        EXPECT_GE(bounds.x, 240.0f - 16.0f);  // glyph quads carry a distance-field margin
        EXPECT_LE(bounds.XMax(), 840.0f + 16.0f);
        EXPECT_GE(bounds.y, 900.0f - 16.0f);
        EXPECT_LE(bounds.YMax(), 1020.0f + 16.0f);
        EXPECT_EQ(First(quad).mode, static_cast<float>(SpriteMode::Text));
        EXPECT_GT(First(quad).params.x, 0.0f);  // outline
    }
}

}  // namespace
