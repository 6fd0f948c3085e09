/*
 * Checks how the canvas reference resolution and the safe area rect follow the screen. The plain
 * tests feed numbers to the static functions ScaleFactorFor and OffsetsFor. The fixture tests put
 * both components under one canvas, change the static Screen state and step a frame, in which
 * AspectRatioScaler compares the aspect ratio, adjusts the CanvasScaler and raises
 * ReferenceResolutionChanged.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/screen.h"
#include "game/core/events/reference_resolution_changed.h"
#include "game/ui/kit/safe_area.h"
#include "game/ui/kit/screen_ratio_scaler.h"
#include "tests/game/ui/kit/ui_framework_fixture.h"

namespace {

using engine::Vector2;

class LayoutTest : public ui_framework_testing::UiFrameworkTest {
protected:
    // No frame runs in here, so each test decides what the screen looks like before the first
    // rescale. The listener is added before the scaler exists and so misses no event.
    void SetUp() override {
        UiFrameworkTest::SetUp();
        ReferenceResolutionChanged::AddListener(countChanges);
        engine::ui::Canvas& canvas = MakeCanvas();
        scaler = canvas.GetComponent<engine::ui::CanvasScaler>();
        // Matching the height is what makes the grown reference keep the authored width visible.
        scaler->SetMatchWidthOrHeight(1.0f);
        canvas.GetGameObject().AddComponent<AspectRatioScaler>();
        engine::GameObject& safe = Child(canvas, "SafeArea");
        safeRect = dynamic_cast<engine::ui::RectTransform*>(&safe.GetTransform());
        safeRect->SetAnchors(Vector2(0.0f), Vector2(1.0f));
        safeRect->SetSizeDelta(Vector2(0.0f));
        safe.AddComponent<SafeArea>();
    }
    void TearDown() override {
        // The listener captures this, so one left registered would write to a destroyed fixture at
        // the next event.
        ReferenceResolutionChanged::RemoveListener(countChanges);
        UiFrameworkTest::TearDown();
    }

    int changes = 0;
    std::function<void(const ReferenceResolutionChanged&)> countChanges =
        [this](const ReferenceResolutionChanged&) { ++changes; };
    engine::ui::CanvasScaler* scaler = nullptr;
    engine::ui::RectTransform* safeRect = nullptr;
};

TEST(AspectRatioScaling, NarrowerScreensGrowTheReferenceAndWiderOnesKeepIt) {
    struct Case {
        float screenWidth;
        float screenHeight;
        float factor;
    };
    const float reference = 1080.0f / 1920.0f;
    const std::vector<Case> cases = {
        {1080, 1920, 1.0f}, {720, 1280, 1.0f},  {1080, 2400, 1.25f}, {1170, 2532, 1.2173f},
        {1536, 2048, 1.0f}, {1920, 1080, 1.0f}, {540, 1920, 2.0f},
    };
    // The factors follow from the reference aspect divided by the screen aspect, with 1 as the
    // lower bound: 0.5625 / 0.45 = 1.25 for 1080 x 2400, while 0.5625 / 0.75 = 0.75 for 1536 x
    // 2048 stays at 1.
    for (const Case& c : cases) {
        EXPECT_NEAR(AspectRatioScaler::ScaleFactorFor(reference, c.screenWidth / c.screenHeight), c.factor,
                    1e-3f)
            << c.screenWidth << " x " << c.screenHeight;
    }
}

TEST_F(LayoutTest, FirstFrameAlwaysRaisesAndLaterOnlyAnAspectChangeRescales) {
    engine::Screen::SetSize(1536, 2048);
    Frames(1);
    EXPECT_EQ(changes, 1) << "the first frame rescales even when nothing grows";
    EXPECT_EQ(scaler->ReferenceResolution(), Vector2(1080.0f, 1920.0f));
    Frames(3);
    EXPECT_EQ(changes, 1);
    engine::Screen::SetSize(768, 1024);
    Frames(1);
    EXPECT_EQ(changes, 1) << "same aspect ratio, other size";
    // The factor 1.25 turns 1080 x 1920 into 1350 x 2400. Matched by height, the canvas then has
    // one unit per pixel and shows 1080 units across, the authored width.
    engine::Screen::SetSize(1080, 2400);
    Frames(1);
    EXPECT_EQ(changes, 2);
    EXPECT_NEAR(scaler->ReferenceResolution().x, 1350.0f, 1e-3f);
    EXPECT_NEAR(scaler->ReferenceResolution().y, 2400.0f, 1e-3f);
    engine::Screen::SetSize(1080, 1920);
    Frames(1);
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(scaler->ReferenceResolution(), Vector2(1080.0f, 1920.0f))
        << "grown from the authored value, not the last";
}

TEST(SafeAreaOffsets, InsetTheCornersInReferenceUnits) {
    struct Case {
        Vector2 reference;
        engine::ScreenRect safe;
        Vector2 screen;
        Vector2 offsetMin;
        Vector2 offsetMax;
    };
    const std::vector<Case> cases = {
        {{1080, 1920}, {0, 0, 1080, 1920}, {1080, 1920}, {0, 0}, {0, 0}},
        // A notch of 120 px at the top and a bar of 60 px at the bottom.
        {{1350, 2400}, {0, 60, 1080, 2220}, {1080, 2400}, {0, 60}, {0, -120}},
        // Half the screen's pixels: the insets keep their share of the reference.
        {{1350, 2400}, {0, 30, 540, 1110}, {540, 1200}, {0, 60}, {0, -120}},
        // Rounded corners on the sides of a landscape phone.
        {{1920, 1080}, {88, 0, 2224, 1080}, {2400, 1080}, {70.4f, 0}, {-70.4f, 0}},
    };
    // An inset in pixels is divided by the screen size and multiplied by the reference. In the
    // third case the top inset is 1200 - (30 + 1110) = 60 px, and 60 / 1200 * 2400 = 120 units,
    // negative because offsetMax points inwards.
    for (const Case& c : cases) {
        const SafeArea::Offsets offsets = SafeArea::OffsetsFor(c.reference, c.safe, c.screen);
        EXPECT_NEAR(offsets.offsetMin.x, c.offsetMin.x, 1e-3f);
        EXPECT_NEAR(offsets.offsetMin.y, c.offsetMin.y, 1e-3f);
        EXPECT_NEAR(offsets.offsetMax.x, c.offsetMax.x, 1e-3f);
        EXPECT_NEAR(offsets.offsetMax.y, c.offsetMax.y, 1e-3f);
    }
}

TEST_F(LayoutTest, SafeAreaOfANotchedPhoneCoversExactlyTheSafePixels) {
    struct Case {
        const char* profile;
        int width;
        int height;
    };
    // Neighbouring sizes differ in aspect ratio, so each pass triggers a rescale. The first and
    // last share 0.45 and would not if they stood next to each other.
    for (const Case& c :
         {Case{"android", 1080, 2400}, Case{"iphone", 1170, 2532}, Case{"android", 540, 1200}}) {
        ASSERT_TRUE(engine::Screen::SetDeviceProfile(c.profile));
        engine::Screen::SetSize(c.width, c.height);
        Frames(1);
        // The bounds are read outside the normal frame flow, so the layouts are brought up to date
        // first.
        engine::ui::Canvas::UpdateAllLayouts();
        const engine::ScreenRect safe = engine::Screen::SafeArea();
        const engine::Rect bounds = safeRect->WorldBounds();
        EXPECT_NEAR(bounds.x, safe.x, 0.5f) << c.profile << " " << c.width;
        EXPECT_NEAR(bounds.y, safe.y, 0.5f) << c.profile << " " << c.width;
        EXPECT_NEAR(bounds.width, safe.width, 0.5f) << c.profile << " " << c.width;
        EXPECT_NEAR(bounds.height, safe.height, 0.5f) << c.profile << " " << c.width;
        EXPECT_GT(safe.y, 0.0f) << "the profile has a bottom inset";
    }
}

TEST_F(LayoutTest, SafeAreaWaitsForTheFirstFrame) {
    ASSERT_TRUE(engine::Screen::SetDeviceProfile("android"));
    // The component has existed since SetUp and the profile already has insets, yet the rect still
    // fills the canvas until a frame has run.
    EXPECT_EQ(safeRect->OffsetMin(), Vector2(0.0f)) << "nothing rescales at creation";
    Frames(1);
    EXPECT_NEAR(safeRect->OffsetMin().y, 60.0f, 1e-3f);
    EXPECT_NEAR(safeRect->OffsetMax().y, -120.0f, 1e-3f);
}

}  // namespace
