/*
 * Checks the arithmetic that turns anchors, pivot, anchored position and size delta into
 * rectangles, through the setters and through JSON content. Anchors pick a region of the parent,
 * the size delta is added to that region's size, and the pivot is placed at the anchored position
 * measured from the matching point of the region. Offsets, size and local position are other views
 * of the same stored values, so changing one has to keep the others consistent. Expected
 * rectangles are x, y, width, height with the origin at the bottom left and y pointing up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/math.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using engine::Rect;
using engine::Vector2;
using engine::Vector3;
using engine::ui::RectTransform;
using ui_testing::UiContentTest;
using ui_testing::UiTest;

// Compares part by part within 1e-3. Floats near 1920 are about 0.0001 apart, so exact equality
// would fail on rounding alone.
void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.width, expected.width, 1e-3f) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-3f) << what;
}

// The inputs of one layout and the rectangle it must produce. The canvas has scale 1 here, so
// canvas units and pixels are the same numbers.
struct LayoutCase {
    std::string name;
    Vector2 anchorMin;
    Vector2 anchorMax;
    Vector2 pivot;
    Vector2 anchoredPosition;
    Vector2 sizeDelta;
    Rect screen;  // on the 1080 x 1920 canvas
};

// Per axis, size = anchor span * parent size + sizeDelta, and low edge = anchor reference +
// anchoredPosition - pivot * size. For the top-right point the pivot is at 1080 - 30 = 1050, and
// minus the width of 100 the left edge is 950.
TEST_F(UiTest, LayoutPlacesRectanglesFromAnchorsPivotAndOffsets) {
    const LayoutCase cases[] = {
        {"centred point", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {440, 910, 200, 100}},
        {"bottom-left point", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}},
        {"top-right point", {1, 1}, {1, 1}, {1, 1}, {-30, -40}, {100, 50}, {950, 1830, 100, 50}},
        {"pivot moves the box", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 100}, {540, 960, 100, 100}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -80}, {20, 40, 1040, 1840}},
        {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 200}, {0, 1720, 1080, 200}},
        {"stretched, pivot bottom-left", {0, 0}, {1, 1}, {0, 0}, {10, 10}, {-20, -20}, {10, 10, 1060, 1900}},
        {"half width column", {0.5f, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {540, 0, 540, 1920}},
    };
    engine::ui::Canvas& canvas = MakeCanvas();
    for (const LayoutCase& c : cases) {
        RectTransform& rect = RectOf(engine::ui::CreateUiObject(c.name, &canvas.GetTransform()));
        rect.SetAnchors(c.anchorMin, c.anchorMax);
        rect.SetPivot(c.pivot);
        rect.SetSizeDelta(c.sizeDelta);
        rect.SetAnchoredPosition(c.anchoredPosition);
        ExpectRect(rect.WorldBounds(), c.screen, c.name);
        // The local rectangle has its origin at the pivot, so its low corner is minus pivot times
        // size: a centred box 200 wide starts at -100.
        const Rect local = rect.GetRect();
        EXPECT_NEAR(local.x, -c.pivot.x * c.screen.width, 1e-3f) << c.name;
        EXPECT_NEAR(local.y, -c.pivot.y * c.screen.height, 1e-3f) << c.name;
        // The offsets are the corners measured from the anchor points.
        const Vector2 anchorLow = c.anchorMin * Vector2(1080, 1920);
        // For fixed anchors both anchor points coincide; for stretched ones the offsets become
        // margins. The case with pivot bottom-left ends at 1070, which gives an upper offset of
        // 1070 - 1080 = -10.
        const Vector2 anchorHigh = c.anchorMax * Vector2(1080, 1920);
        EXPECT_NEAR(rect.OffsetMin().x, c.screen.x - anchorLow.x, 1e-3f) << c.name;
        EXPECT_NEAR(rect.OffsetMin().y, c.screen.y - anchorLow.y, 1e-3f) << c.name;
        EXPECT_NEAR(rect.OffsetMax().x, c.screen.XMax() - anchorHigh.x, 1e-3f) << c.name;
        EXPECT_NEAR(rect.OffsetMax().y, c.screen.YMax() - anchorHigh.y, 1e-3f) << c.name;
    }
}

TEST_F(UiTest, SettingOneOffsetKeepsTheOppositeCorner) {
    engine::ui::Canvas& canvas = MakeCanvas();
    RectTransform& rect = Element(canvas, {0, 0}, {300, 200});
    rect.SetAnchors({0, 0}, {1, 1});
    // An off-centre pivot makes the test strict: a size change moves both edges unless the
    // anchored position is corrected along with it.
    rect.SetPivot({0.25f, 0.75f});
    rect.SetOffsetMin({20, 30});
    rect.SetOffsetMax({-40, -50});
    ExpectRect(rect.WorldBounds(), {20, 30, 1020, 1840}, "both offsets");
    // The size delta is OffsetMax - OffsetMin, so (-40 - 20, -50 - 30).
    EXPECT_EQ(rect.SizeDelta(), Vector2(-60, -80));

    // The width drops from 1020 to 940. To hold the right edge at 1040 the anchored x has to go
    // from 20 - 0.25 * 60 = 5 to 100 - 0.25 * 140 = 65.
    rect.SetOffsetMin({100, 30});
    ExpectRect(rect.WorldBounds(), {100, 30, 940, 1840}, "left edge moved");
    rect.SetOffsetMax({-40, -150});
    ExpectRect(rect.WorldBounds(), {100, 30, 940, 1740}, "top edge moved");
    EXPECT_EQ(rect.OffsetMin(), Vector2(100, 30));
    EXPECT_EQ(rect.OffsetMax(), Vector2(-40, -150));
}

TEST_F(UiTest, NestedRectanglesFollowTheirParentsSize) {
    engine::ui::Canvas& canvas = MakeCanvas();
    RectTransform& panel = Element(canvas, {0, 0}, {600, 400}, "Panel");
    RectTransform& inner = Element(panel, {0, 0}, {0, 0}, "Inner");
    inner.SetAnchors({0, 0}, {1, 1});
    inner.SetOffsetMin({10, 10});
    inner.SetOffsetMax({-10, -10});
    // The badge sticks to the top-right corner of the inner box. That corner is at (830, 1150),
    // minus 5 on both axes gives (825, 1145), and minus its size of 40 the low corner (785, 1105).
    RectTransform& badge = Element(inner, {-5, -5}, {40, 40}, "Badge");
    badge.SetAnchors({1, 1}, {1, 1});
    badge.SetPivot({1, 1});

    ExpectRect(inner.WorldBounds(), {250, 770, 580, 380}, "inner");
    ExpectRect(badge.WorldBounds(), {785, 1105, 40, 40}, "badge");

    // Only the panel is touched, so the new size has to travel down two levels to the badge, whose
    // own values stay as they are.
    panel.SetSizeDelta({800, 500});
    ExpectRect(inner.WorldBounds(), {150, 720, 780, 480}, "inner after resize");
    ExpectRect(badge.WorldBounds(), {885, 1155, 40, 40}, "badge after resize");
    EXPECT_EQ(badge.AnchoredPosition(), Vector2(-5, -5));

    panel.SetPivot({0, 0});  // keeps the anchored position, so the panel moves up and right
    ExpectRect(panel.WorldBounds(), {540, 960, 800, 500}, "panel after pivot change");
    ExpectRect(inner.WorldBounds(), {550, 970, 780, 480}, "inner after pivot change");
}

// The pivot is the fixed point of scale and rotation. The corner box keeps its low corner at (100,
// 100) while doubling; the centred one keeps its middle at (540, 960).
TEST_F(UiTest, ScaleAndRotationApplyAboutThePivot) {
    engine::ui::Canvas& canvas = MakeCanvas();
    RectTransform& corner = Element(canvas, {100, 100}, {200, 100}, "Corner");
    corner.SetAnchors({0, 0}, {0, 0});
    corner.SetPivot({0, 0});
    corner.SetAnchoredPosition({100, 100});
    corner.SetLocalScale(Vector3(2.0f));
    ExpectRect(corner.WorldBounds(), {100, 100, 400, 200}, "scaled about the bottom-left pivot");

    RectTransform& centred = Element(canvas, {0, 0}, {200, 100}, "Centred");
    centred.SetLocalScale(Vector3(0.5f, 0.5f, 1.0f));
    ExpectRect(centred.WorldBounds(), {490, 935, 100, 50}, "scaled about the centre");
    centred.SetLocalScale(Vector3(1.0f));
    centred.SetLocalEulerAngles({0, 0, 90});
    // WorldBounds is the upright box around the turned rectangle, so a quarter turn swaps 200 x
    // 100 into 100 x 200.
    ExpectRect(centred.WorldBounds(), {490, 860, 100, 200}, "quarter turn about the centre");
    // Both points would give the opposite answer without the rotation: the unrotated box covers x
    // from 440 to 640 and y from 910 to 1010.
    EXPECT_TRUE(centred.ContainsWorldPoint({540, 1050}));
    EXPECT_FALSE(centred.ContainsWorldPoint({620, 960}));
}

TEST_F(UiTest, MovingTheTransformMovesTheAnchoredPosition) {
    engine::ui::Canvas& canvas = MakeCanvas();
    RectTransform& rect = Element(canvas, {10, 20}, {100, 100});
    // The anchors and the canvas pivot are both in the centre, so local and anchored position are
    // equal here. The z value has no counterpart in the layout and must survive it.
    rect.SetLocalPosition({50, -30, 4});
    EXPECT_EQ(rect.AnchoredPosition(), Vector2(50, -30));
    rect.SetSizeDelta({300, 300});  // a later layout change keeps the moved position
    EXPECT_EQ(rect.LocalPosition(), Vector3(50, -30, 4));

    // Re-parenting that keeps the world position measures from the new parent.
    RectTransform& panel = Element(canvas, {0, 0}, {400, 400}, "Panel");
    panel.SetAnchors({0, 0}, {0, 0});
    panel.SetPivot({0, 0});
    panel.SetAnchoredPosition({0, 0});
    const Rect before = rect.WorldBounds();
    rect.SetParent(&panel, true);
    ExpectRect(rect.WorldBounds(), before, "kept in place");
    // The pivot is at (540 + 50, 960 - 30) = (590, 930) in the world, and the centre anchors now
    // refer to the middle of the 400 x 400 panel at (200, 200).
    EXPECT_EQ(rect.AnchoredPosition(), Vector2(590, 930) - Vector2(200, 200));
}

TEST_F(UiTest, SizeSetsTheDeltaForTheCurrentAnchors) {
    engine::ui::Canvas& canvas = MakeCanvas();
    RectTransform& rect = Element(canvas, {0, 0}, {0, 0});
    rect.SetAnchors({0.25f, 0}, {0.75f, 1});
    rect.SetSize({600, 1000});
    // The anchors span half the width, 540, and the full height, 1920, so the deltas are 600 - 540
    // = 60 and 1000 - 1920 = -920.
    EXPECT_EQ(rect.SizeDelta(), Vector2(60, -920));
    EXPECT_EQ(rect.Size(), Vector2(600, 1000));
}

// The plain setters would depend on order: with offsets set around a centre pivot, the anchored
// position is (-10, -10), and a later pivot of (0, 1) would put the low corner at (-10, 70)
// instead of (20, 30).
TEST_F(UiContentTest, ContentRectValuesApplyInAnyOrder) {
    // Keys are read in alphabetical order; a pivot after the offsets must not move the corners,
    // and a pivot after the anchored position must not move the position.
    Write("corners.template.json", R"({"name": "Corners",
        "rect": {"offsetMax": [-40, -50], "pivot": [0, 1], "anchorMax": [1, 1], "offsetMin": [20, 30],
                 "anchorMin": [0, 0]}})");
    Write("point.template.json", R"({"name": "Point",
        "rect": {"sizeDelta": [100, 50], "pivot": [0, 0], "anchoredPosition": [10, 20],
                 "anchorMin": [0, 0], "anchorMax": [0, 0]}})");
    // The empty path in the override addresses the root of the nested template.
    Write("nested.template.json", R"({"name": "Holder", "rect": {"sizeDelta": [0, 0]},
        "children": [{"template": "point.template.json", "name": "Moved",
                      "overrides": [{"path": "", "rect": {"pivot": [1, 1]}}]}]})");
    engine::ui::Canvas& canvas = MakeCanvas();
    engine::GameObject& corners = Spawn("corners.template.json", &canvas.GetTransform());
    ExpectRect(RectOf(corners).WorldBounds(), {20, 30, 1020, 1840}, "corners");
    engine::GameObject& point = Spawn("point.template.json", &canvas.GetTransform());
    ExpectRect(RectOf(point).WorldBounds(), {10, 20, 100, 50}, "point");

    engine::GameObject& holder = Spawn("nested.template.json", &canvas.GetTransform());
    engine::Transform* moved = holder.GetTransform().Find("Moved");
    ASSERT_NE(moved, nullptr);
    // The override's pivot is applied with the nested template's values, as if written there.
    auto& movedRect = dynamic_cast<RectTransform&>(*moved);
    EXPECT_EQ(movedRect.AnchoredPosition(), Vector2(10, 20));
    EXPECT_EQ(movedRect.Pivot(), Vector2(1, 1));
    // Later code changes follow the plain rules again.
    movedRect.SetPivot({0, 0});
    EXPECT_EQ(movedRect.AnchoredPosition(), Vector2(10, 20));
}

}  // namespace
