#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/platform/screen.h"
#include "engine/platform/window.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/ui/text.h"
#include "game/collection/collectible.h"
#include "game/collection/collection.h"
#include "tests/scenario/road_fixture.h"
#include "tests/scenario/screenshot_support.h"

namespace {

using road_testing::RoadTest;

// The road drawn for real into an offscreen window of 540 x 960 (SDL's offscreen driver through
// EGL, no display needed). SIZESHIFT_RENDER_DUMP names a folder for the PNGs of the frames checked.
class ScreenshotRoadTest : public RoadTest {
protected:
    void SetUp() override {
        RoadTest::SetUp();
        const std::string reason = screenshot_support::OpenOffscreenWindow(540, 960, window, renderer);
        if (!reason.empty()) {
            GTEST_SKIP() << "no offscreen GLES 3 context: " << reason;
        }
    }
    void TearDown() override {
        screenshot_support::CloseOffscreenWindow(window, renderer);
        RoadTest::TearDown();
    }
    void RunFrame() override {
        screenshot_support::DrawnFrame(*window, *renderer, [this] { RoadTest::RunFrame(); });
    }

    // Draws a few frames for real (the road runs on the null renderer until then, which is much
    // faster on a software rasteriser) and returns the last as the player sees it; it is also
    // written to the dump folder when one is named.
    engine::Image Screenshot(const std::string& name) {
        engine::Renderer::SetActive(renderer.get());
        Step(3);
        engine::Image image;
        EXPECT_TRUE(renderer->ReadPixels(nullptr, image));
        if (const char* folder = std::getenv("SIZESHIFT_RENDER_DUMP")) {
            std::string error;
            EXPECT_TRUE(engine::SavePng(image, std::string(folder) + "/" + name + ".png", error)) << error;
        }
        return image;
    }
    // The share of the UI object's screen rectangle whose pixels lie near the colour. The UI lays out
    // on the simulated screen; the image is the window's, smaller by the same factor on both axes.
    float ShareNear(const engine::Image& image, const std::string& path, engine::Color colour) {
        auto* rect = dynamic_cast<engine::ui::RectTransform*>(&Find(path)->GetTransform());
        const engine::Rect screen = rect->WorldBounds();
        const float k = static_cast<float>(image.width) / static_cast<float>(engine::Screen::Width());
        const engine::Rect bounds{screen.x * k, screen.y * k, screen.width * k, screen.height * k};
        int near = 0;
        int total = 0;
        for (int y = static_cast<int>(bounds.y); y < static_cast<int>(bounds.y + bounds.height); ++y) {
            for (int x = static_cast<int>(bounds.x); x < static_cast<int>(bounds.x + bounds.width); ++x) {
                ++total;
                const engine::Color c = image.GetPixel(x, y);
                near += std::abs(c.r - colour.r) < 0.1f && std::abs(c.g - colour.g) < 0.1f &&
                                std::abs(c.b - colour.b) < 0.1f
                            ? 1
                            : 0;
            }
        }
        return total > 0 ? static_cast<float>(near) / static_cast<float>(total) : 0.0f;
    }

    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Renderer> renderer;
};

TEST_F(ScreenshotRoadTest, TheSummaryShowsItsCardAndButtonsOverTheFinishedRoad) {
    LoadGame();
    for (int i = 0; i < 6; ++i) {
        Place("templates/pickups/FoodAverage.template.json", 0.0f, 30.0f + 8.0f * static_cast<float>(i));
    }
    ASSERT_TRUE(RunUntil([&] { return PanelShown("Canvas/HomePanel"); }, 5.0f));
    Play();
    ASSERT_TRUE(RunUntil([&] { return PanelShown("Canvas/LevelSummaryPanel"); }, 60.0f));
    ASSERT_TRUE(RunUntil(
        [&] { return Clickable("Canvas/LevelSummaryPanel/Content/Safe/DeclineGroup/Button"); }, 6.0f));
    const engine::Image shot = Screenshot("summary");
    ASSERT_GT(Currency(), 0);
    EXPECT_EQ(Find("Canvas/LevelSummaryPanel/Content/Safe/Card/Earned/Amount")
                  ->GetComponent<engine::ui::Text>()
                  ->GetText(),
              std::string("+").append(std::to_string(Currency())))
        << "the card shows the amount paid";
    EXPECT_GT(ShareNear(shot, "Canvas/LevelSummaryPanel/Content/Safe/Card", engine::Color::Hex(0xFFFFFF)),
              0.4f);
    EXPECT_GT(
        ShareNear(shot, "Canvas/LevelSummaryPanel/Content/Safe/MultiplyGroup", engine::Color::Hex(0xFF9F1C)),
        0.3f);
    EXPECT_GT(
        ShareNear(shot, "Canvas/LevelSummaryPanel/Content/Safe/NextGroup", engine::Color::Hex(0x3DDC84)),
        0.3f);
    EXPECT_GT(ShareNear(shot, "Canvas/LevelSummaryPanel/Content/Safe/Card/Earned/Coin",
                        engine::Color::Hex(0xFFC93C)),
              0.1f);
}

TEST_F(ScreenshotRoadTest, TheReviveOfferShowsBothRevivesAfterTwoGates) {
    SetCurrency(1000);
    LoadGame();
    PlaceGatesAndAFailZone(2);
    ASSERT_TRUE(RunUntil([&] { return PanelShown("Canvas/HomePanel"); }, 5.0f));
    Play();
    ASSERT_TRUE(RunUntil([&] { return PanelShown("Canvas/RevivePanel"); }, 30.0f));
    ASSERT_TRUE(RunUntil(
        [&] { return Clickable("Canvas/RevivePanel/Content/Safe/Offer/CurrencyReviveGroup/Button"); }, 3.0f));
    // The declines come a moment after the offer.
    ASSERT_TRUE(RunUntil([&] { return Clickable("Canvas/RevivePanel/Content/Safe/TryAgainGroup/Button"); }, 3.0f));
    const engine::Image shot = Screenshot("revive");
    EXPECT_GT(
        ShareNear(shot, "Canvas/RevivePanel/Content/Safe/Offer/AdReviveGroup", engine::Color::Hex(0xFF9F1C)),
        0.3f);
    EXPECT_GT(ShareNear(shot, "Canvas/RevivePanel/Content/Safe/Offer/CurrencyReviveGroup",
                        engine::Color::Hex(0x3DDC84)),
              0.3f);
    EXPECT_GT(ShareNear(shot, "Canvas/RevivePanel/Content/Safe/TryAgainGroup", engine::Color::Hex(0xB0B7C3)),
              0.3f);
}

// After a revive the home screen shows over the HUD. Play is the one way on: nothing covers it and
// nothing else on it leaves the level.
TEST_F(ScreenshotRoadTest, AfterAReviveTheHomeScreenOffersPlayAloneClearOfTheHud) {
    SetCurrency(1000);
    LoadGame();
    PlaceGatesAndAFailZone(2);
    ASSERT_TRUE(RunUntil([&] { return PanelShown("Canvas/HomePanel"); }, 5.0f));
    Play();
    ASSERT_TRUE(RunUntil(
        [&] { return Clickable("Canvas/RevivePanel/Content/Safe/Offer/CurrencyReviveGroup/Button"); },
        30.0f));
    Click("Canvas/RevivePanel/Content/Safe/Offer/CurrencyReviveGroup/Button");
    ASSERT_TRUE(
        RunUntil([&] { return PanelShown("Canvas/HomePanel") && PanelHidden("Canvas/RevivePanel"); }, 2.0f));
    ASSERT_TRUE(PanelShown("Canvas/LevelPanel")) << "the HUD shows with it";
    Wait(0.5f);
    const engine::Image shot = Screenshot("home_after_revive");

    EXPECT_TRUE(Clickable("Canvas/HomePanel/Content/PlayButton"));
    const auto bounds = [&](const std::string& path) {
        return dynamic_cast<engine::ui::RectTransform&>(Find(path)->GetTransform()).WorldBounds();
    };
    const engine::Rect play = bounds("Canvas/HomePanel/Content/PlayButton");
    for (const char* size : {"Canvas/LevelPanel/Content/SizeButtons/SmallButton",
                             "Canvas/LevelPanel/Content/SizeButtons/BigButton"}) {
        const engine::Rect button = bounds(size);
        const bool overlap = play.x < button.x + button.width && button.x < play.x + play.width &&
                             play.y < button.y + button.height && button.y < play.y + play.height;
        EXPECT_FALSE(overlap) << size << " covers part of Play";
    }
    for (const char* gone :
         {"Canvas/HomePanel/Content/CollectionButton", "Canvas/HomePanel/Content/SettingsButton",
          "Canvas/HomePanel/Content/Title", "Canvas/HomePanel/Content/LevelBadge"}) {
        EXPECT_FALSE(Find(gone)->ActiveInHierarchy()) << gone;
    }
    EXPECT_FALSE(Clickable("Canvas/BackButton/Button")) << "nothing else leaves the level";
    EXPECT_GT(ShareNear(shot, "Canvas/HomePanel/Content/PlayButton", engine::Color::Hex(0x3DDC84)), 0.3f)
        << "Play is drawn whole";
}

// At level 4 the rating offer opens as the summary ends, on a phone whose ads run through the ad
// stand-in; the transition's interstitial is due, but waits for the offer.
TEST_F(ScreenshotRoadTest, TheRatingOfferAtLevelFourShowsWithNoAdOverIt) {
    ASSERT_TRUE(engine::Screen::SetDeviceProfile("android"));
    engine::Screen::SetSize(1080, 1920);
    GameState::Default().Get<LevelIndexSavable>()->SetValue(3);
    LoadGame();
    ASSERT_TRUE(RunUntil([&] { return PanelShown("Canvas/HomePanel"); }, 5.0f));
    Wait(31.0f);  // past the interstitial's first cool-down
    Play();
    ASSERT_TRUE(
        RunUntil([&] { return Clickable("Canvas/LevelSummaryPanel/Content/Safe/NextGroup/Button"); }, 60.0f));
    Click("Canvas/LevelSummaryPanel/Content/Safe/NextGroup/Button");
    ASSERT_TRUE(RunUntil([&] { return Clickable("Canvas/RatePanel/Content/Card/Star5"); }, 3.0f));
    Wait(1.5f);  // the transition has ended under the offer
    ASSERT_TRUE(PanelShown("Canvas/HomePanel"));
    const engine::Image shot = Screenshot("rating_level4");

    EXPECT_EQ(sdk::AdMediationStandIn::Showing(), nullptr);
    EXPECT_EQ(Find("MediationAd(Clone)"), nullptr);
    EXPECT_TRUE(Clickable("Canvas/RatePanel/Content/Card/Star5"));
    EXPECT_GT(ShareNear(shot, "Canvas/RatePanel/Content/Card", engine::Color::Hex(0xFFFFFF)), 0.4f)
        << "the card is drawn, not an ad";
}

// The reward panel as the road reaches it: a win at full reward progress, continued from the
// summary. The skin previews are photographed on the first frame, so that frame draws for real.
class RewardScreenshotTest : public ScreenshotRoadTest {
protected:
    void LoadPhotographed() {
        engine::Renderer::SetActive(renderer.get());
        LoadGame();
        engine::Renderer::SetActive(nullptr);
    }
    void WinIntoTheRewardPanel() {
        SetRewardProgress(100);
        ASSERT_TRUE(RunUntil([&] { return PanelShown("Canvas/HomePanel"); }, 5.0f));
        Play();
        ASSERT_TRUE(RunUntil(
            [&] { return Clickable("Canvas/LevelSummaryPanel/Content/Safe/NextGroup/Button"); }, 60.0f));
        Click("Canvas/LevelSummaryPanel/Content/Safe/NextGroup/Button");
        ASSERT_TRUE(
            RunUntil([&] { return Clickable("Canvas/RewardPanel/Content/Safe/DeclineGroup/Button"); }, 5.0f));
    }
    void ExpectCardAndButtons(const engine::Image& shot) {
        EXPECT_GT(ShareNear(shot, "Canvas/RewardPanel/Content/Safe/Card", engine::Color::Hex(0xFFFFFF)),
                  0.25f);
        EXPECT_GT(ShareNear(shot, "Canvas/RewardPanel/Content/Safe/ClaimGroup", engine::Color::Hex(0xFF9F1C)),
                  0.3f);
        // The claim without an ad does what the ad claim does, so it is the quiet secondary: its
        // label without a button body, as the decline is.
        for (const char* quiet : {"Canvas/RewardPanel/Content/Safe/ClaimBasicGroup",
                                  "Canvas/RewardPanel/Content/Safe/DeclineGroup"}) {
            EXPECT_LT(ShareNear(shot, quiet, engine::Color::Hex(0x3DDC84)), 0.05f) << quiet;
            EXPECT_LT(ShareNear(shot, quiet, engine::Color::Hex(0xB0B7C3)), 0.05f) << quiet;
            EXPECT_GT(ShareNear(shot, quiet, engine::Color::Hex(0xFFFFFF)), 0.008f) << quiet << ": its label";
        }
    }
    [[nodiscard]] bool Shown(const std::string& path) {
        engine::GameObject* object = Find(path);
        return object != nullptr && object->ActiveInHierarchy();
    }
};

TEST_F(RewardScreenshotTest, ASkinStillLockedIsOfferedWithItsPhotograph) {
    LoadPhotographed();
    WinIntoTheRewardPanel();
    ASSERT_TRUE(Shown("Canvas/RewardPanel/Content/Safe/Card/SkinReward/Content"));
    EXPECT_FALSE(Shown("Canvas/RewardPanel/Content/Safe/Card/CoinReward/Content"));
    const engine::Image shot = Screenshot("reward_skin");
    ExpectCardAndButtons(shot);
    EXPECT_LT(ShareNear(shot, "Canvas/RewardPanel/Content/Safe/Card/SkinReward/Content/Preview",
                        engine::Color::Hex(0xFFFFFF)),
              0.5f)
        << "the photograph, not a blank image";
}

// With every skin unlocked before the game starts, the coins are the reward.
TEST_F(RewardScreenshotTest, CoinsAreOfferedOnceEverySkinIsUnlocked) {
    LoadPhotographed();
    ASSERT_NE(Collection::Instance(), nullptr);
    for (const Collectible* skin : Collection::Instance()->Collectibles()) {
        GameState::Default().Get<CollectionSavable>()->Unlock(skin->UniqueId());
    }
    LoadGame();
    WinIntoTheRewardPanel();
    ASSERT_TRUE(Shown("Canvas/RewardPanel/Content/Safe/Card/CoinReward/Content"));
    EXPECT_FALSE(Shown("Canvas/RewardPanel/Content/Safe/Card/SkinReward/Content"));
    const engine::Image shot = Screenshot("reward_coins");
    ExpectCardAndButtons(shot);
    EXPECT_GT(ShareNear(shot, "Canvas/RewardPanel/Content/Safe/Card/CoinReward/Content/Coin",
                        engine::Color::Hex(0xFFC93C)),
              0.1f);
}

}  // namespace
