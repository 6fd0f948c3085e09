/*
 * Draws the home, level and collection screens and judges them by the colours found in the
 * rectangles of their UI objects, with no stored pictures to compare against. Helpers bring the
 * game to a state, Screenshot draws it with the real renderer, and ScreenRect turns a UI path into
 * the pixels to measure. Where one thing has to be told from the rest, such as the giant or the
 * post-processing, the game is frozen and drawn with and without it. The finder of flat grey
 * blocks is first tested on small images of its own.
 */
#include <string>
#include <vector>

#include "engine/render/components/camera.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/ui/image.h"
#include "game/collection/collectible.h"
#include "game/screens/collection/collection_element.h"
#include "game/flow/game.h"
#include "game/rendering/mobile_postprocessing_setup.h"
#include "tests/scenario/screenshot_support.h"

namespace {

using screenshot_support::PixelRect;
using screenshot_support::ScreenshotTest;

// The flat colours the buttons and progress markers are expected to have. ShareNear accepts a
// pixel when each channel is less than 0.1 away, unless a call gives another tolerance.
const engine::Color Green = engine::Color::Hex(0x3DDC84);
const engine::Color Blue = engine::Color::Hex(0x2F8CFF);
const engine::Color Red = engine::Color::Hex(0xFF5A36);
const engine::Color Grey = engine::Color::Hex(0xB0B7C3);

// The stand-in box finder on small drawn images: flat middle greys are found, the road's white
// stripes, coloured flats and shaded greys are not.
struct GreyBlockCase {
    const char* name;
    engine::Color fill;
    bool shaded;
    bool found;
};

TEST(UniformGreyBlockTest, FindsOnlyAFlatMiddleGrey) {
    const GreyBlockCase cases[] = {
        {"flat middle grey", engine::Color::Hex(0x808080), false, true},
        {"flat light grey", engine::Color::Hex(0xC8C8C8), false, true},
        {"white road stripe", engine::Color::Hex(0xF6F6F6), false, false},
        {"flat grass", engine::Color::Hex(0x5BD25B), false, false},
        {"shaded grey", engine::Color::Hex(0x808080), true, false},
    };
    for (const GreyBlockCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Image image(200, 160, engine::Color::Hex(0x3DDC84));
        // The square is 80 pixels wide and high. The finder tries every fourth pixel, so it needs
        // at least 64 + 3 = 67 to be sure of a hit; here the first block that fits starts at x 92,
        // y 40.
        for (int y = 40; y < 120; ++y) {
            for (int x = 90; x < 170; ++x) {
                // The ramp adds 0.00625 a pixel, so within a few pixels it leaves the finder's
                // tolerance of 0.03, and across a block of 64 it grows by about 0.39. Each single
                // pixel is still grey, so this case tests the comparison with the block's first
                // pixel.
                const float shade = c.shaded ? static_cast<float>(x - 90) / 160.0f : 0.0f;
                image.SetPixel(x, y,
                               engine::Color(c.fill.r + shade, c.fill.g + shade, c.fill.b + shade, 1.0f));
            }
        }
        EXPECT_EQ(screenshot_support::UniformGreyBlock(image, 64).Width() > 0, c.found);
    }
}

// The first level of a fresh install, as it ships.
class ShippedScreensTest : public ScreenshotTest {
protected:
    void ToTheHomeScreen() {
        LoadDrawn();
        ASSERT_TRUE(RunUntil([&] { return PanelShown("Canvas/HomePanel"); }, 5.0f));
    }
    void IntoPlay(float seconds) {
        ToTheHomeScreen();
        Play();
        ASSERT_TRUE(RunUntil([] { return Game::Instance()->state == State::GameIsRunning; }, 5.0f));
        Wait(seconds);
        // The level could have been won or lost during the wait, and the shot would then show
        // another screen.
        ASSERT_EQ(Game::Instance()->state, State::GameIsRunning) << "the level ended early";
    }

    PixelRect ScreenRectOf(const engine::Component& component) {
        return ScreenRect(component.GetGameObject().Path());
    }
};

TEST_F(ShippedScreensTest, TheHomeScreenShowsItsButtonAndTitleOverTheWorld) {
    ToTheHomeScreen();
    // Waits for the button as well as the panel, so that the shot is not taken before the button
    // can be used.
    ASSERT_TRUE(RunUntil([&] { return Clickable("Canvas/HomePanel/Content/PlayButton"); }, 5.0f));
    const engine::Image shot = Screenshot("home");

    // Less than half is asked for, which leaves room for what is drawn over the button and for its
    // corners.
    EXPECT_GT(screenshot_support::ShareNear(shot, ScreenRect("Canvas/HomePanel/Content/PlayButton"), Green),
              0.4f);
    // White letters in a dark outline: bright and dark pixels both, neither a blank nor a filled box.
    const PixelRect title = ScreenRect("Canvas/HomePanel/Content/Title/Name");
    const float bright = screenshot_support::Share(
        shot, title, [](engine::Color c) { return screenshot_support::Luminance(c) > 0.9f; });
    const float dark = screenshot_support::Share(
        shot, title, [](engine::Color c) { return screenshot_support::Luminance(c) < 0.25f; });
    EXPECT_GT(bright, 0.08f);
    EXPECT_LT(bright, 0.7f);
    EXPECT_GT(dark, 0.03f);

    // The world between the title and the button: grass at both edges, the light road in the middle,
    // and nowhere the camera's clear colour.
    const PixelRect world{0, ScreenRect("Canvas/HomePanel/Content/PlayButton").y1, Width, title.y0};
    // The strip runs from the button's y1 to the title's y0. Should the two overlap it would be
    // empty, and every share measured in it 0, which would read as missing grass; this check names
    // the real cause first.
    ASSERT_GT(world.Height(), 100);
    const engine::Color clear = engine::Camera::Main()->BackgroundColor();
    // The tolerance is far tighter than the usual 0.1, so that similar colours of the world do not
    // count. The limit of 2% is about 10,000 of the 518,400 pixels.
    EXPECT_LT(screenshot_support::ShareNear(shot, screenshot_support::Whole(shot), clear, 0.02f), 0.02f)
        << "the camera's clear colour shows through";
    EXPECT_GT(screenshot_support::DistinctColours(shot, world), 40);
    // Green has to lead both other channels by more than 0.15, which no white or grey can do, so
    // the road does not pass as grass.
    auto grass = [](engine::Color c) { return c.g > c.r + 0.15f && c.g > c.b + 0.15f; };
    EXPECT_GT(screenshot_support::Share(shot, {0, world.y0, 30, world.y1}, grass), 0.5f) << "left";
    EXPECT_GT(screenshot_support::Share(shot, {Width - 30, world.y0, Width, world.y1}, grass), 0.5f)
        << "right";
    // A strip 40 pixels wide around the middle, from x 250 to 290.
    EXPECT_GT(
        screenshot_support::Share(shot, {Width / 2 - 20, world.y0, Width / 2 + 20, world.y1},
                                  [](engine::Color c) { return screenshot_support::Luminance(c) > 0.7f; }),
        0.5f)
        << "road";

    const PixelRect box = screenshot_support::UniformGreyBlock(shot, 64);
    EXPECT_EQ(box.Width(), 0) << "a flat grey block at " << screenshot_support::Describe(box);
}

TEST_F(ShippedScreensTest, ALevelInPlayShowsTheGiantTheSizeButtonsAndTheProgress) {
    IntoPlay(2.0f);
    // The two shots below are compared pixel by pixel, so no game time may pass between them;
    // otherwise the moving world would count as part of the giant.
    Freeze();
    const engine::Image shot = Screenshot("level");

    EXPECT_GT(screenshot_support::ShareNear(
                  shot, ScreenRect("Canvas/LevelPanel/Content/SizeButtons/SmallButton"), Blue),
              0.4f);
    EXPECT_GT(screenshot_support::ShareNear(
                  shot, ScreenRect("Canvas/LevelPanel/Content/SizeButtons/BigButton"), Red),
              0.4f);
    const PixelRect fill = ScreenRect("Canvas/LevelPanel/Content/Progress/Bar/Fill Area/Fill");
    // An empty rectangle has a share of 0, so without this check a bar that never filled would be
    // reported as one of the wrong colour.
    ASSERT_GT(fill.Width(), 0) << "two seconds into the level, some progress";
    EXPECT_GT(screenshot_support::ShareNear(shot, fill, Green), 0.4f);
    EXPECT_GT(
        screenshot_support::ShareNear(shot, ScreenRect("Canvas/LevelPanel/Content/Progress/Current"), Green),
        0.4f);
    EXPECT_GT(
        screenshot_support::ShareNear(shot, ScreenRect("Canvas/LevelPanel/Content/Progress/Next"), Grey),
        0.4f);

    // The same moment without the giant's meshes: what changes is the giant, near the middle.
    engine::GameObject* giant = Giant();
    ASSERT_NE(giant, nullptr);
    std::vector<engine::RendererComponent*> meshes =
        giant->GetComponentsInChildren<engine::RendererComponent>();
    ASSERT_FALSE(meshes.empty());
    for (engine::RendererComponent* mesh : meshes) {
        mesh->SetEnabled(false);
    }
    const engine::Image without = Screenshot("level_without_giant");
    // Switched back on once the second shot is taken, so that the giant is whole again for
    // whatever follows.
    for (engine::RendererComponent* mesh : meshes) {
        mesh->SetEnabled(true);
    }
    long changed = 0;
    double sumX = 0.0;
    double sumY = 0.0;
    screenshot_support::ForEachPixel(shot, screenshot_support::Whole(shot),
                                     [&](int x, int y, engine::Color c) {
                                         // Differences below 0.08 in every channel are ignored.
                                         // The positions of the other pixels are summed, and their
                                         // mean is the centre of the changed area: changes at x
                                         // 260 and 280 give 270.
                                         if (!screenshot_support::Near(c, without.GetPixel(x, y), 0.08f)) {
                                             ++changed;
                                             sumX += x;
                                             sumY += y;
                                         }
                                     });
    // Also keeps the divisions below from dividing by zero.
    ASSERT_GT(changed, 2000) << "the giant covers a visible part of the screen";
    const double centreX = sumX / static_cast<double>(changed);
    const double centreY = sumY / static_cast<double>(changed);
    // The centre has to lie between x 162 and 378 and between y 192 and 672.
    EXPECT_GT(centreX, 0.3 * Width);
    EXPECT_LT(centreX, 0.7 * Width);
    EXPECT_GT(centreY, 0.2 * Height);
    EXPECT_LT(centreY, 0.7 * Height);
}

TEST_F(ShippedScreensTest, TheCollectionShowsAPreviewInEveryUnlockedSlot) {
    ToTheHomeScreen();
    // The skins are photographed when the shop first shows them: on the real renderer here.
    engine::Renderer::SetActive(renderer.get());
    ClickWhenOffered("Canvas/HomePanel/Content/CollectionButton");
    ASSERT_TRUE(RunUntil([&] { return PanelShown("Canvas/CollectionPanel"); }, 5.0f));

    const std::string tabs = "Canvas/CollectionPanel/Content/Safe/Card/Tabs/";
    for (const std::string tab : {"BigTab", "SmallTab"}) {
        SCOPED_TRACE(tab);
        ClickWhenOffered(tabs + tab + "/Toggle");
        // Leaves the newly chosen tab half a second to show its slots.
        Wait(0.5f);
        const engine::Image shot = Screenshot("collection_" + tab);
        int unlockedShown = 0;
        for (CollectionElement* element : GetScene().FindObjectsOfType<CollectionElement>()) {
            // Passes over the featured element, slots without a collectible, slots that are not
            // active and skins that are still locked, since none of these has to show a preview
            // here.
            if (element->isFeatured || element->collectible.Get() == nullptr ||
                !element->GetGameObject().ActiveInHierarchy() ||
                !GameState::Default().Get<CollectionSavable>()->IsUnlocked(
                    element->collectible->UniqueId())) {
                continue;
            }
            // Counted so that the test fails when every slot was passed over and the loop checked
            // nothing.
            ++unlockedShown;
            ASSERT_NE(element->previewImage.Get(), nullptr);
            // Colours are told apart in 16 steps a channel, so a slot filled with one flat colour
            // counts as 1, far from the 30 that a lit and shaded skin has to exceed.
            EXPECT_GT(screenshot_support::DistinctColours(shot, ScreenRectOf(*element->previewImage)), 30)
                << element->GetGameObject().Path() << " shows no rendered preview";
        }
        EXPECT_GT(unlockedShown, 0) << "a fresh install owns a skin of each form";

        EXPECT_GT(screenshot_support::DistinctColours(
                      shot, ScreenRect("Canvas/CollectionPanel/Content/Safe/Stage/Spotlight")),
                  40);
        EXPECT_GT(screenshot_support::DistinctColours(
                      shot, ScreenRect("Canvas/CollectionPanel/Content/Safe/Stage/Featured/Preview")),
                  30);
    }
}

class PostprocessedScreensTest : public ShippedScreensTest {
protected:
    // The base set-up turns the post-processing off, so the switch has to be set after it, and
    // before IntoPlay loads the scene.
    void SetUp() override {
        ShippedScreensTest::SetUp();
        setenv(MobilePostprocessingSetup::EnvironmentSwitch, "on", 1);
    }
};

TEST_F(PostprocessedScreensTest, TheSameMomentLooksDifferentWithoutPostprocessingAndBothAreBright) {
    IntoPlay(1.5f);
    MobilePostprocessingSetup* setup = GetScene().FindObjectOfType<MobilePostprocessingSetup>();
    ASSERT_NE(setup, nullptr);
    // If the effect were already off, the shots with and without it would show the same picture.
    ASSERT_TRUE(setup->IsEnabled());
    Freeze();
    const engine::Image on = Screenshot("post_on");
    // The second shot is the control: it shows how much two drawings of one moment differ by
    // themselves. That has to stay under 0.002, a tenth of the 0.02 that switching the effect off
    // must exceed.
    const engine::Image again = Screenshot("post_on_again");
    setup->SetEnabled(false);
    const engine::Image off = Screenshot("post_off");
    setup->SetEnabled(true);

    const PixelRect whole = screenshot_support::Whole(on);
    EXPECT_LT(screenshot_support::MeanDifference(on, again, whole), 0.002f)
        << "a frozen moment draws the same";
    EXPECT_GT(screenshot_support::MeanDifference(on, off, whole), 0.02f);
    // A difference alone would also be found if one of the two pictures came out black, so each
    // has to be bright on its own.
    EXPECT_GT(screenshot_support::MeanLuminance(on, whole), 0.35f);
    EXPECT_GT(screenshot_support::MeanLuminance(off, whole), 0.35f);
}

}  // namespace
