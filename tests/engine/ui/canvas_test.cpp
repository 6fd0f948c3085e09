/*
 * Checks how a canvas turns pixels into canvas units, and how root canvases are ordered and camera
 * points land on them. A scaler derives one factor from the screen size, the canvas divides the
 * screen by it to get its own size, and child rectangles are laid out in those units before being
 * scaled back to pixels. Screen::SetSize changes shared state, so a test that changes it lays the
 * canvas out again, through UpdateLayout or Wait, before reading results.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/render/components/camera.h"
#include "engine/ui/canvas_utility.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using engine::Rect;
using engine::Vector2;
using engine::Vector3;
using engine::ui::CanvasScaler;
using engine::ui::RectTransform;
using engine::ui::ScaleMode;
using engine::ui::ScreenMatchMode;
using ui_testing::UiTest;

// One row of the scaling table: a screen in pixels, the blend weight (0 follows the width, 1 the
// height) and the expected pixels per canvas unit against a 1080 x 1920 reference.
struct ScalerCase {
    Vector2 screen;
    float match;
    float factor;
};

// The expected factor is widthRatio^(1 - match) * heightRatio^match. For 1080 x 2400 the ratios
// are 1 and 1.25, so a match of 0.5 gives sqrt(1.25) = 1.118034. A plain average would give 1.125,
// which the 1e-4 tolerance rejects.
TEST_F(UiTest, ScalerBlendsWidthAndHeightRatiosInLogSpace) {
    const ScalerCase cases[] = {
        {{1080, 1920}, 0.0f, 1.0f},      {{1080, 1920}, 0.5f, 1.0f},      {{1080, 1920}, 1.0f, 1.0f},
        {{540, 960}, 0.0f, 0.5f},        {{540, 960}, 0.5f, 0.5f},        {{540, 960}, 1.0f, 0.5f},
        {{1080, 2400}, 0.0f, 1.0f},      {{1080, 2400}, 0.5f, 1.118034f}, {{1080, 2400}, 1.0f, 1.25f},
        {{1536, 2048}, 0.0f, 1.422222f}, {{1536, 2048}, 0.5f, 1.231681f}, {{1536, 2048}, 1.0f, 1.066667f},
        {{2160, 1920}, 0.0f, 2.0f},      {{2160, 1920}, 0.5f, 1.414214f}, {{2160, 1920}, 1.0f, 1.0f},
    };
    engine::ui::Canvas& canvas = MakeCanvas();
    auto* scaler = canvas.GetGameObject().GetComponent<CanvasScaler>();
    for (const ScalerCase& c : cases) {
        const std::string what = std::to_string(static_cast<int>(c.screen.x)) + "x" +
                                 std::to_string(static_cast<int>(c.screen.y)) + " match " +
                                 std::to_string(c.match);
        scaler->SetMatchWidthOrHeight(c.match);
        // ScaleFactorFor computes from the size passed in, so it is checked before the real screen
        // size changes; the canvas's stored factor is checked after the layout below.
        EXPECT_NEAR(scaler->ScaleFactorFor(c.screen), c.factor, 1e-4f) << what;
        engine::Screen::SetSize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
        canvas.UpdateLayout();
        EXPECT_NEAR(canvas.ScaleFactor(), c.factor, 1e-4f) << what;
        // Dividing by the factor gives the size in canvas units: 540 x 960 at 0.5 is still 1080 x
        // 1920, while 2160 x 1920 at factor 2 is 1080 x 960.
        const Vector2 size = canvas.Rectangle()->Size();
        EXPECT_NEAR(size.x, c.screen.x / canvas.ScaleFactor(), 0.01f) << what;
        EXPECT_NEAR(size.y, c.screen.y / canvas.ScaleFactor(), 0.01f) << what;
        // The canvas covers exactly the screen, whatever its size in canvas units.
        const Rect bounds = canvas.Rectangle()->WorldBounds();
        EXPECT_NEAR(bounds.x, 0.0f, 0.01f) << what;
        EXPECT_NEAR(bounds.width, c.screen.x, 0.01f) << what;
        EXPECT_NEAR(bounds.height, c.screen.y, 0.01f) << what;
    }
}

TEST_F(UiTest, ScalerModesOtherThanMatching) {
    engine::ui::Canvas& canvas = MakeCanvas();
    auto* scaler = canvas.GetGameObject().GetComponent<CanvasScaler>();
    // The width ratio is 1080 / 1080 = 1 and the height ratio 2400 / 1920 = 1.25, so the smaller
    // and the larger ratio can be told apart.
    const Vector2 screen(1080, 2400);
    // Expand takes the smaller ratio, so the canvas is never smaller than the reference on either
    // axis; Shrink takes the larger one.
    scaler->SetMatchMode(ScreenMatchMode::Expand);
    EXPECT_FLOAT_EQ(scaler->ScaleFactorFor(screen), 1.0f);
    scaler->SetMatchMode(ScreenMatchMode::Shrink);
    EXPECT_FLOAT_EQ(scaler->ScaleFactorFor(screen), 1.25f);
    // In this mode the fixed factor counts and the screen size passed in has no influence.
    scaler->SetUiScaleMode(ScaleMode::ConstantPixelSize);
    scaler->SetScaleFactor(2.0f);
    EXPECT_FLOAT_EQ(scaler->ScaleFactorFor(screen), 2.0f);
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 2.0f);  // setters lay the canvas out at once
    scaler->SetUiScaleMode(ScaleMode::ScaleWithScreenSize);
    // A zero width would make the width ratio a division by zero, hence the fallback tested below.
    scaler->SetReferenceResolution({0, 1920});
    EXPECT_FLOAT_EQ(scaler->ScaleFactorFor(screen), 1.0f);  // a broken reference falls back to 1
}

TEST_F(UiTest, CanvasFollowsTheScreenSizeEveryFrame) {
    engine::ui::Canvas& canvas = MakeCanvas();
    RectTransform& fill = Element(canvas, {0, 0}, {0, 0}, "Fill");
    fill.SetAnchors({0, 0}, {1, 1});
    // Anchored along the top edge with a top pivot, the bar hangs down from that edge; its width
    // comes from the anchors and its height of 200 from the size delta.
    RectTransform& bar = Element(canvas, {0, 0}, {0, 200}, "Bar");
    bar.SetAnchors({0, 1}, {1, 1});
    bar.SetPivot({0.5f, 1.0f});
    bar.SetAnchoredPosition({0, 0});

    engine::Screen::SetSize(540, 1200);
    // UpdateLayout is not called here: the new screen size has to be picked up while frames run.
    Wait(1);
    // The ratios are 0.5 and 0.625; the default scaler follows the width, which makes the canvas
    // 1080 x 2400 units.
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 0.5f);
    const Rect filled = fill.WorldBounds();
    EXPECT_NEAR(filled.width, 540.0f, 0.01f);
    EXPECT_NEAR(filled.height, 1200.0f, 0.01f);
    const Rect top = bar.WorldBounds();
    EXPECT_NEAR(top.y, 1100.0f, 0.01f);  // 200 canvas units are 100 pixels at half scale
    EXPECT_NEAR(top.height, 100.0f, 0.01f);
    EXPECT_NEAR(top.width, 540.0f, 0.01f);
}

// Second has the lowest order and comes first. First and Third tie at 5, so the one enabled
// earlier is drawn earlier. The nested canvas belongs to Second and must not appear in the list of
// roots.
TEST_F(UiTest, RootCanvasesDrawBySortingOrderThenEnableOrder) {
    engine::ui::Canvas& first = MakeCanvas("First", 5);
    engine::ui::Canvas& second = MakeCanvas("Second", 0);
    engine::ui::Canvas& third = MakeCanvas("Third", 5);
    engine::GameObject& nested = engine::ui::CreateUiObject("Nested", &second.GetTransform());
    auto* inner = nested.AddComponent<engine::ui::Canvas>();
    EXPECT_FALSE(inner->IsRootCanvas());
    EXPECT_EQ(&inner->RootCanvas(), &second);
    const auto order = engine::ui::Canvas::RootCanvases();
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0], &second);
    EXPECT_EQ(order[1], &first);
    EXPECT_EQ(order[2], &third);

    // Deactivating takes the canvas off the list at once, whereas the destroyed one is counted
    // after a frame has had time to run.
    first.GetGameObject().SetActive(false);
    EXPECT_EQ(engine::ui::Canvas::RootCanvases().size(), 2u);
    GetScene().Destroy(third.GetGameObject());
    Wait(1);
    EXPECT_EQ(engine::ui::Canvas::RootCanvases().size(), 1u);
}

// A viewport point maps to (point - 0.5) * canvas size, so 0.25 across a width of 1080 is -270.
TEST_F(UiTest, WorldPointsMapToCanvasPositionsFromTheCentre) {
    engine::ui::Canvas& canvas = MakeCanvas();
    const RectTransform& rect = *canvas.Rectangle();
    EXPECT_EQ(engine::ui::ViewportToCanvasPosition({0, 0}, rect), Vector2(-540, -960));
    EXPECT_EQ(engine::ui::ViewportToCanvasPosition({1, 1}, rect), Vector2(540, 960));
    EXPECT_EQ(engine::ui::ViewportToCanvasPosition({0.25f, 0.5f}, rect), Vector2(-270, 0));
    // Without a main camera there is nothing to project with, and the result is empty instead of a
    // made-up position.
    EXPECT_FALSE(engine::ui::WorldToCanvasPosition(Vector3(0.0f), rect).has_value());

    engine::GameObject& eye = Create("Main Camera");
    // The tag is what makes Camera::Main find this camera.
    eye.SetTag("MainCamera");
    eye.GetTransform().SetPosition({0, 0, -10});
    eye.AddComponent<engine::Camera>();
    // At half scale canvas units and pixels differ, so mixing them up would show in the marker
    // check at the end.
    engine::Screen::SetSize(540, 960);  // canvas units stay those of the reference resolution
    canvas.UpdateLayout();
    const auto centre = engine::ui::WorldToCanvasPosition(Vector3(0.0f), rect);
    ASSERT_TRUE(centre.has_value());
    EXPECT_NEAR(centre->x, 0.0f, 1e-3f);
    EXPECT_NEAR(centre->y, 0.0f, 1e-3f);
    const auto rightUp = engine::ui::WorldToCanvasPosition(Vector3(1, 2, 0), rect);
    EXPECT_GT(rightUp->x, 0.0f);
    EXPECT_GT(rightUp->y, 0.0f);
    // Placed at that position, an element sits where the camera shows the point.
    RectTransform& marker = Element(canvas, *rightUp, {10, 10});
    const Vector3 screen = engine::Camera::Main()->WorldToScreenPoint(Vector3(1, 2, 0));
    EXPECT_NEAR(engine::ui::ScreenCenter(marker).x, screen.x, 0.01f);
    EXPECT_NEAR(engine::ui::ScreenCenter(marker).y, screen.y, 0.01f);
}

}  // namespace
