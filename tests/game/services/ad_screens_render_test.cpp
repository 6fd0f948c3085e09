/*
 * Renders the ad screens offscreen and measures which share of a named element's area is close to
 * an expected colour. Events and button presses drive the screens, simulated time runs until a
 * panel stands open, and a screenshot is then sampled element by element. Without a graphics
 * context the tests are skipped instead of failing.
 */
#include "engine/core/color.h"
#include "engine/platform/screen.h"
#include "game/services/ads_messages.h"
#include "tests/game/services/services_fixture.h"
#include "tests/support/offscreen_gl.h"

namespace {

class AdScreensRenderTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // Skipping in SetUp keeps the test body from running, but TearDown still runs, so the base
        // fixture is set up before this check.
        if (offscreen::Gl::Get().renderer == nullptr) {
            GTEST_SKIP() << "No OpenGL ES 3 context: " << offscreen::Gl::Get().reason;
        }
        ASSERT_TRUE(engine::Screen::SetDeviceProfile("android"));
    }
    // The share depends on what else lies in the bounds, so the thresholds differ: 0.4 for a card
    // with content on it, 0.5 for a button, 0.04 for text, whose letters fill little of their box.
    float Share(const engine::Image& image, engine::GameObject& screen, const std::string& path,
                uint32_t colour, float tolerance = 0.12f) {
        return offscreen::ShareNear(image, offscreen::BoundsOf(Find(screen, path)),
                                    engine::Color::Hex(colour), tolerance);
    }
};

TEST_F(AdScreensRenderTest, TheFakeAdOfTheServicesShowsAWhiteCardWithOneColouredButtonPerOutcomeOnAPhone) {
    // Saved before the services exist, so whatever reads the setting while starting finds fake ads
    // on.
    GameSettings::Default().Get<FakeAdsSavable>()->SetValue(true);
    engine::Template* services =
        engine::AssetDatabase::Load<engine::Template>("templates/services/Services.template.json");
    engine::GameObject& panel = Find(engine::Instantiate(*services), "AdsCanvas/FakeAdPanel");
    Frames(1);
    AdRequested::Raise(AdType::Rewarded, "Revive", true);
    Seconds(0.5f);
    const engine::Image image = offscreen::Screenshot("fake-ad-rewarded");
    EXPECT_GT(Share(image, panel, "Content/Card", 0xFFFFFF, 0.05f), 0.4f);
    EXPECT_GT(Share(image, panel, "Content/Card/Rewarded/Watched", 0x3DDC84), 0.5f);
    EXPECT_GT(Share(image, panel, "Content/Card/Rewarded/Skipped", 0xB0B7C3), 0.5f);
    EXPECT_GT(Share(image, panel, "Content/Card/Rewarded/NotReady", 0xFF9F1C), 0.5f);
    EXPECT_GT(Share(image, panel, "Content/Card/Rewarded/NoConnection", 0x2F8CFF), 0.5f);
    EXPECT_GT(Share(image, panel, "Content/Card/Rewarded/Title", 0x2B2D42), 0.04f) << "the title's letters";

    // A click has to end the first ad, and the panel needs time to close, before the interstitial
    // is requested.
    Find(panel, "Content/Card/Rewarded/Watched").GetComponent<engine::ui::Button>()->Press();
    Seconds(0.5f);
    AdRequested::Raise(AdType::Interstitial, "LevelTransition");
    Seconds(0.5f);
    (void)offscreen::Screenshot("fake-ad-interstitial");
}

TEST_F(AdScreensRenderTest, TheAdMessageIsAWhiteCardWithTheAdBadgeAndDarkText) {
    engine::GameObject& messages = MakeScreen("AdsMessages.template.json");
    Frames(1);
    // Showing and hiding together take about twice this duration, so the wait of 5 seconds below
    // stops about where the card is fully open.
    messages.GetComponent<AdsMessages>()->animationDuration = 5.0f;
    AdFinished::Raise(AdType::Rewarded, AdResult::NotReady, "Revive");
    Seconds(5.0f);
    const engine::Image image = offscreen::Screenshot("ads-message-not-ready");
    EXPECT_GT(Share(image, messages, "Content/Card", 0xFFFFFF, 0.05f), 0.4f);
    EXPECT_GT(Share(image, messages, "Content/Card/Badge", 0xFF9F1C, 0.2f), 0.2f);
    EXPECT_GT(Share(image, messages, "Content/Card/NotReady", 0x2B2D42), 0.04f);
}

}  // namespace
