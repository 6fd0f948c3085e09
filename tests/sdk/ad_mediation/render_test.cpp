/*
 * Draws the ad overlay and the debugger off screen and checks their colours at the places where a
 * player would see them. A single test walks one scene through the running interstitial, its
 * closable state, a rewarded ad and the debugger, so the later stages depend on the previous ad
 * having been closed. Rectangles are x, y, width and height, with y counted upwards.
 */
#include "engine/core/color.h"
#include "engine/platform/screen.h"
#include "engine/scene/scene_manager.h"
#include "tests/sdk/ad_mediation/ad_mediation_fixture.h"
#include "tests/support/offscreen_gl.h"

namespace {

using sdk::AdMediation;
using sdk::AdMediationStandIn;

engine::GameObject& Find(const std::string& path) {
    engine::GameObject* object = engine::SceneManager::Active().Find(path);
    EXPECT_NE(object, nullptr) << path;
    return *object;
}

TEST_F(AdMediationTest, TheAdCoversThePhoneScreenWithABrightAdvertAndShowsItsCloseButtonWhenClosable) {
    if (offscreen::Gl::Get().renderer == nullptr) {
        GTEST_SKIP() << "No OpenGL ES 3 context: " << offscreen::Gl::Get().reason;
    }
    ASSERT_TRUE(engine::Screen::SetDeviceProfile("android"));
    Ready();
    // Headless ads otherwise end by themselves, and the shots need each ad to stay up until
    // CloseAd.
    AdMediationStandIn::SetAutoClose(sdk::AdAutoClose::Off);
    AdMediation::ShowInterstitial(Interstitial, "LevelTransition");
    Seconds(1.0f);
    const engine::Image running = offscreen::Screenshot("ad-interstitial-running");
    ASSERT_EQ(running.width, 1080);
    ASSERT_EQ(running.height, 2400);
    // The pink sky and the yellow ground reach the screen's edges, corners included.
    const engine::Rect screen{0.0f, 0.0f, 1080.0f, 2400.0f};
    EXPECT_GT(offscreen::ShareNear(running, screen, engine::Color::Hex(0xFF7AB0)) +
                  offscreen::ShareNear(running, screen, engine::Color::Hex(0xFFC93C)),
              0.5f);
    // The upper left corner, rows 2300 to 2400, is sky; the lower right one, rows 0 to 40, is
    // ground.
    EXPECT_GT(offscreen::ShareNear(running, {0, 2300, 60, 100}, engine::Color::Hex(0xFF7AB0)), 0.9f);
    EXPECT_GT(offscreen::ShareNear(running, {1020, 0, 60, 40}, engine::Color::Hex(0xFFC93C)), 0.9f);
    EXPECT_GT(offscreen::ShareNear(running, offscreen::BoundsOf(Find("MediationAd(Clone)/Advert/PlayNow")),
                                   engine::Color::Hex(0x3DDC84)),
              0.4f);
    EXPECT_GT(
        offscreen::ShareNear(running, offscreen::BoundsOf(Find("MediationAd(Clone)/Advert/Mascot/Fruit")),
                             engine::Color::Hex(0xFF3B5C)),
        0.4f);

    // 2.5 seconds in all: past the 2 seconds after which the close button appears, before the ad's
    // end at 5.
    Seconds(1.5f);
    const engine::Image closable = offscreen::Screenshot("ad-interstitial-closable");
    const engine::Rect close = offscreen::BoundsOf(Find("MediationAd(Clone)/TopBar/Close"));
    EXPECT_GT(offscreen::ShareNear(closable, close, engine::Color(1, 1, 1), 0.1f), 0.03f)
        << "the white cross";

    AdMediationStandIn::CloseAd();
    // Gives the closed overlay a frame to disappear, since the next ad is looked up under the same
    // name.
    Frames(1);
    AdMediation::ShowRewardedAd(Rewarded, "Revive");
    Seconds(2.0f);
    const engine::Image rewarded = offscreen::Screenshot("ad-rewarded-running");
    EXPECT_GT(offscreen::ShareNear(rewarded, offscreen::BoundsOf(Find("MediationAd(Clone)/Bottom/Reward")),
                                   engine::Color(1, 1, 1), 0.1f),
              0.02f)
        << "the reward note's letters";
    // The longer label of a rewarded ad stays inside its pill.
    engine::Rect kind = offscreen::BoundsOf(Find("MediationAd(Clone)/TopBar/Kind"));
    // A strip 80 pixels wide that starts 4 pixels right of the pill; white there would be letters
    // running out of it.
    const engine::Rect outside{kind.x + kind.width + 4.0f, kind.y, 80.0f, kind.height};
    EXPECT_LT(offscreen::ShareNear(rewarded, outside, engine::Color(1, 1, 1), 0.1f), 0.01f);
    AdMediationStandIn::CloseAd();
    Frames(1);
    AdMediation::ShowMediationDebugger();
    Frames(1);
    const engine::Image debugger = offscreen::Screenshot("ad-debugger");
    EXPECT_GT(offscreen::ShareNear(debugger, screen, engine::Color::Hex(0x1B1D2E), 0.08f), 0.6f);
    EXPECT_GT(
        offscreen::ShareNear(debugger, offscreen::BoundsOf(Find("MediationDebugger(Clone)/Sheet/Report")),
                             engine::Color(0.9f, 0.92f, 0.96f), 0.1f),
        0.01f)
        << "the report's letters";
}

}  // namespace
