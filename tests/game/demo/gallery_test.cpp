/*
 * Loads the gallery scene and checks it in two ways: by the state of its objects as time advances,
 * and by the colours in a rendered image. Both reach elements by their path in the scene. For
 * images, a colour check becomes the share of an element's rectangle that lies near a given
 * colour, compared with a minimum. The timing test needs no graphics context; the screenshot test
 * skips itself where there is none.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include <SDL2/SDL.h>

#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/render/sprites/sprite_batch.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_renderer.h"
#include "game/demo/demo_module.h"
#include "game/demo/gallery_driver.h"
#include "game/ui/kit/panel.h"
#include "tests/game/ui/kit/ui_framework_fixture.h"
#include "tests/support/offscreen_gl.h"

namespace {

class GalleryTest : public ui_framework_testing::UiFrameworkTest {
protected:
    void SetUp() override {
        UiFrameworkTest::SetUp();
        // Registration comes before the load, which has to create the demo's own components from
        // the scene file.
        RegisterDemoTypes();
        engine::SceneManager::LoadNow("scenes/gallery.scene.json");
    }

    engine::GameObject& Find(const std::string& path) {
        engine::GameObject* object = GetScene().Find(path);
        EXPECT_NE(object, nullptr) << path;
        return *object;
    }
    // Looks at the panel's Content child, since that is what opens and closes; the panel object
    // itself says nothing about it.
    bool Shown(const std::string& panel) {
        return Find("Canvas/SafeArea/" + panel + "/Content").ActiveSelf();
    }
    std::string TextOf(const std::string& path) {
        return Find(path).GetComponent<engine::ui::Text>()->GetText();
    }

    // The UI as it stands, drawn into an image of the screen's size.
    engine::Image Screenshot() {
        return offscreen::Screenshot(
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
            std::to_string(shots++));
    }

    // The share of the element's screen rectangle whose pixels lie within tolerance of the colour.
    float ShareNear(const engine::Image& image, const std::string& path, engine::Color colour,
                    float tolerance = 0.12f) {
        const auto* rect = dynamic_cast<engine::ui::RectTransform*>(&Find(path).GetTransform());
        // The element's world bounds serve directly as pixel coordinates, so the image has to
        // match the screen the UI was laid out for.
        const engine::Rect bounds = rect->WorldBounds();
        int count = 0;
        int total = 0;
        // Both ends are cut to whole pixels and the far one is left out: y 10.6 with height 5
        // covers rows 10 to 14.
        for (int y = static_cast<int>(bounds.y); y < static_cast<int>(bounds.y + bounds.height); ++y) {
            for (int x = static_cast<int>(bounds.x); x < static_cast<int>(bounds.x + bounds.width); ++x) {
                ++total;
                const engine::Color c = image.GetPixel(x, y);
                // Each channel is compared on its own and alpha is ignored. With the default
                // tolerance, white accepts pixels whose three channels all lie above 0.88.
                if (std::abs(c.r - colour.r) < tolerance && std::abs(c.g - colour.g) < tolerance &&
                    std::abs(c.b - colour.b) < tolerance) {
                    ++count;
                }
            }
        }
        // An element without area gives 0, so a minimum-share check on it fails instead of
        // dividing by zero.
        return total > 0 ? static_cast<float>(count) / static_cast<float>(total) : 0.0f;
    }

    // Numbers the images of one test, so that its second screenshot gets a name of its own.
    int shots = 0;
};

// The gallery takes a step every 1.25 s. The waits add up to about 1.3, 2.55, 3.1, 4.1 and 5.35 s,
// so each check of a panel falls shortly after the step that changes it, and four steps have
// passed at the end.
TEST_F(GalleryTest, CyclesItsPanelsAndMovesItsWidgetsOnALoop) {
    Frames(1);
    EXPECT_FALSE(Shown("Popup"));
    EXPECT_FALSE(Shown("Toast"));
    EXPECT_EQ(TextOf("Canvas/SafeArea/Progress/Percent"), "25%");
    EXPECT_EQ(TextOf("Canvas/SafeArea/Title"), "Widget gallery");
    EXPECT_EQ(TextOf("Canvas/SafeArea/Counters/Score/Label"), "Score 250");

    Seconds(1.3f);  // 1.25 s: the popup opens, the bar heads for 60 %
    EXPECT_TRUE(Shown("Popup"));
    Seconds(1.25f);  // 2.5 s: the toast joins it, the bar heads for 99.9 %
    EXPECT_TRUE(Shown("Popup"));
    EXPECT_TRUE(Shown("Toast"));
    Seconds(0.55f);
    // The bar has had time to arrive at 99.9 %. The label drops the fraction, so it reads 99% and
    // not 100%.
    EXPECT_EQ(TextOf("Canvas/SafeArea/Progress/Percent"), "99%");
    Seconds(1.0f);  // 3.75 s: the popup closes
    EXPECT_FALSE(Shown("Popup"));
    Seconds(1.25f);  // 5 s: the toast closes
    EXPECT_FALSE(Shown("Toast"));
    EXPECT_EQ(GetScene().FindObjectOfType<GalleryDriver>()->Steps(), 4);
}

TEST_F(GalleryTest, ScreenshotShowsTextsSpritesAndAPanelOnAPhone) {
    if (offscreen::Gl::Get().renderer == nullptr) {
        GTEST_SKIP() << "No OpenGL ES 3 context: " << offscreen::Gl::Get().reason;
    }
    ASSERT_TRUE(engine::Screen::SetDeviceProfile("android"));
    // One second is short of the first step at 1.25 s, so no popup covers the widgets yet.
    Seconds(1.0f);
    const engine::Image widgets = Screenshot();
    ASSERT_EQ(widgets.width, 1080);
    ASSERT_EQ(widgets.height, 2400);

    // The title's white letters and their dark outline, over the light backdrop.
    EXPECT_GT(ShareNear(widgets, "Canvas/SafeArea/Title", engine::Color(1, 1, 1)), 0.03f);
    // Letters and outlines fill little of their rectangle, hence minimum shares of a few
    // hundredths here against half for the solid button below.
    EXPECT_GT(ShareNear(widgets, "Canvas/SafeArea/Title", engine::Color::Hex(0x2B2D42)), 0.05f);
    // Sprites in their tiles: the gold coin, the white arrow, the green switch.
    EXPECT_GT(ShareNear(widgets, "Canvas/SafeArea/Sprites/coin/Sprite", engine::Color::Hex(0xFFC93C)), 0.12f);
    EXPECT_GT(ShareNear(widgets, "Canvas/SafeArea/Sprites/size_up/Sprite", engine::Color(1, 1, 1)), 0.15f);
    EXPECT_GT(ShareNear(widgets, "Canvas/SafeArea/Sprites/toggle_on/Sprite", engine::Color::Hex(0x3DDC84)),
              0.12f);
    EXPECT_GT(ShareNear(widgets, "Canvas/SafeArea/Buttons/Play", engine::Color::Hex(0x3DDC84)), 0.5f);
    // The notch and the bar below the safe area show nothing but the backdrop.
    const engine::ScreenRect safe = engine::Screen::SafeArea();
    // The corner pixel stands for the whole backdrop. The comparison below is exact, so the
    // backdrop has to be one flat colour outside the safe area.
    const engine::Color backdrop = widgets.GetPixel(0, 0);
    int drawnOutside = 0;
    for (int y = 0; y < widgets.height; ++y) {
        // Rows within the safe area are skipped; the others are checked across the full width.
        if (static_cast<float>(y) >= safe.y && static_cast<float>(y) < safe.y + safe.height) {
            continue;
        }
        for (int x = 0; x < widgets.width; ++x) {
            drawnOutside += widgets.GetPixel(x, y) == backdrop ? 0 : 1;
        }
    }
    EXPECT_EQ(drawnOutside, 0);
    // Makes sure there is a band before the safe area. If the safe area filled the screen, the
    // loop would look at no pixel and its count of 0 would prove nothing.
    EXPECT_GT(safe.y, 0.0f);

    // Two seconds in all: after the popup opens at 1.25 s and before the toast joins it at 2.5 s.
    Seconds(1.0f);  // the popup has opened over the widgets
    ASSERT_TRUE(Shown("Popup"));
    const engine::Image popup = Screenshot();
    EXPECT_GT(ShareNear(popup, "Canvas/SafeArea/Popup/Content/Background", engine::Color(1, 1, 1)), 0.6f);
    EXPECT_GT(ShareNear(popup, "Canvas/SafeArea/Popup/Content/Title", engine::Color::Hex(0x2B2D42)), 0.04f);
}

}  // namespace
