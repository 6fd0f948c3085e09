/*
 * Follows ads from the show call to their end, with the callbacks and on-screen elements along the
 * way. An ad runs for 5 seconds; an interstitial can be closed after 2, while a rewarded one
 * grants its reward at the end and offers its button only then. Whether an ad ends by itself, by
 * its button, by CloseAd or with its scene, the hidden callback comes last. Tests that act as the
 * player turn automatic closing off, since headless ads would otherwise end without them.
 */
#include <string>
#include <vector>

#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "sdk/ad_mediation/mediation_views.h"
#include "tests/sdk/ad_mediation/ad_mediation_fixture.h"

namespace {

using sdk::AdAutoClose;
using sdk::AdFormat;
using sdk::AdMediation;
using sdk::AdMediationStandIn;

struct AutoCloseCase {
    AdFormat format;
    AdAutoClose mode;
    float endsAfter;
    std::vector<std::string> callbacks;
};

class AutoCloseTest : public AdMediationTest, public ::testing::WithParamInterface<AutoCloseCase> {};

TEST_P(AutoCloseTest, HeadlessAdsEndByThemselvesWithTheCallbacksOfHowTheyEnded) {
    const AutoCloseCase& c = GetParam();
    Ready();
    AdMediationStandIn::SetAutoClose(c.mode);
    if (c.format == AdFormat::Interstitial) {
        AdMediation::ShowInterstitial(Interstitial, "LevelTransition");
    } else {
        AdMediation::ShowRewardedAd(Rewarded, "Revive");
    }
    ASSERT_NE(AdMediationStandIn::Showing(), nullptr);
    EXPECT_EQ(AdMediationStandIn::Showing()->placement,
              c.format == AdFormat::Interstitial ? "LevelTransition" : "Revive");
    // For an end after 5 seconds this stops at 4.95, where nothing may have been reported yet, and
    // the next step goes on to 5.05, where all of it must have been.
    Seconds(c.endsAfter - 0.05f);
    EXPECT_TRUE(calls.empty());
    EXPECT_NE(AdMediationStandIn::Showing(), nullptr);
    Seconds(0.1f);
    // Comparing the whole list also fixes the order: the reward is reported before the ad is
    // hidden.
    EXPECT_EQ(calls, c.callbacks);
    EXPECT_EQ(AdMediationStandIn::Showing(), nullptr);
    // The shown ad is used up: the unit must load again.
    EXPECT_EQ(AdMediationStandIn::UnitState(c.format == AdFormat::Interstitial ? Interstitial : Rewarded),
              sdk::AdUnitState::Idle);
}

// Closing early at 2 seconds costs a rewarded ad its reward, while an interstitial reports the
// same single callback either way.
INSTANTIATE_TEST_SUITE_P(
    Modes, AutoCloseTest,
    ::testing::Values(AutoCloseCase{AdFormat::Interstitial, AdAutoClose::WatchToEnd, 5.0f, {"hidden i"}},
                      AutoCloseCase{AdFormat::Interstitial, AdAutoClose::CloseEarly, 2.0f, {"hidden i"}},
                      AutoCloseCase{
                          AdFormat::Rewarded, AdAutoClose::WatchToEnd, 5.0f, {"reward r", "hidden r"}},
                      AutoCloseCase{AdFormat::Rewarded, AdAutoClose::CloseEarly, 2.0f, {"hidden r"}}));

TEST_F(AdMediationTest, AutoCloseWatchesToTheEndWhenHeadlessAndWaitsForThePlayerInAWindow) {
    EXPECT_EQ(AdMediationStandIn::EffectiveAutoClose(), AdAutoClose::WatchToEnd);
    // With no mode set, the choice follows the application: watch to the end when headless, wait
    // when there is a window. A mode set explicitly, as below, overrides that.
    engine::Application::SetHeadless(false);
    EXPECT_EQ(AdMediationStandIn::EffectiveAutoClose(), AdAutoClose::Off);
    AdMediationStandIn::SetAutoClose(AdAutoClose::CloseEarly);
    EXPECT_EQ(AdMediationStandIn::EffectiveAutoClose(), AdAutoClose::CloseEarly);
}

TEST_F(AdMediationTest, TheInterstitialOffersItsCloseButtonAfterTwoSecondsAndClosesWithIt) {
    Ready();
    AdMediationStandIn::SetAutoClose(AdAutoClose::Off);
    AdMediation::ShowInterstitial(Interstitial, "LevelTransition");
    Frames(1);
    engine::GameObject* overlay = Overlay();
    ASSERT_NE(overlay, nullptr);
    engine::GameObject* close = engine::SceneManager::Active().Find("MediationAd(Clone)/TopBar/Close");
    ASSERT_NE(close, nullptr);
    // The button is there from the start but inactive, so its state is what tells whether closing
    // is offered.
    EXPECT_FALSE(close->ActiveSelf());
    Seconds(1.9f);
    EXPECT_FALSE(close->ActiveSelf());
    Seconds(0.2f);
    EXPECT_TRUE(close->ActiveSelf());
    Seconds(10.0f);
    EXPECT_TRUE(calls.empty()) << "an interstitial waits for the player after its end";

    // The callback comes during the press itself; the overlay is gone a frame later.
    close->GetComponent<engine::ui::Button>()->Press();
    EXPECT_EQ(calls, std::vector<std::string>{"hidden i"});
    Frames(1);
    EXPECT_EQ(Overlay(), nullptr);
}

TEST_F(AdMediationTest, ARewardedAdGrantsItsRewardAtTheEndAndOnlyThenOffersToClose) {
    Ready();
    AdMediationStandIn::SetAutoClose(AdAutoClose::Off);
    AdMediation::ShowRewardedAd(Rewarded, "MultiplyCurrency");
    Frames(1);
    engine::GameObject* close = engine::SceneManager::Active().Find("MediationAd(Clone)/TopBar/Close");
    auto* reward = engine::SceneManager::Active()
                       .Find("MediationAd(Clone)/Bottom/Reward")
                       ->GetComponent<engine::ui::Text>();
    ASSERT_NE(close, nullptr);
    // Three of the five seconds have run, which leaves the 2 in the note. Another 2.1 bring the ad
    // past its end.
    Seconds(3.0f);
    EXPECT_FALSE(close->ActiveSelf());
    EXPECT_EQ(reward->GetText(), "Reward in 2 s");
    Seconds(2.1f);
    EXPECT_EQ(calls, std::vector<std::string>{"reward r"});
    EXPECT_TRUE(close->ActiveSelf());
    EXPECT_EQ(reward->GetText(), "Reward earned!");
    close->GetComponent<engine::ui::Button>()->Press();
    EXPECT_EQ(calls, (std::vector<std::string>{"reward r", "hidden r"}));
}

TEST_F(AdMediationTest, ClosingARewardedAdEarlyReportsOnlyHidden) {
    Ready();
    AdMediationStandIn::SetAutoClose(AdAutoClose::Off);
    AdMediation::ShowRewardedAd(Rewarded, "Revive");
    Seconds(4.0f);
    AdMediationStandIn::CloseAd();
    // Runs past the moment when the reward would have been due, at 5 seconds, to show that it does
    // not arrive after closing.
    Seconds(2.0f);
    EXPECT_EQ(calls, std::vector<std::string>{"hidden r"});
}

TEST_F(AdMediationTest, AShowWithoutAReadyAdOrOverAnotherAdIsIgnored) {
    engine::LogCapture log;
    Initialize();
    AdMediation::ShowRewardedAd(Rewarded, "Revive");
    EXPECT_EQ(AdMediationStandIn::Showing(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no rewarded ad is ready"));

    AdMediation::LoadInterstitial(Interstitial);
    AdMediation::LoadRewardedAd(Rewarded);
    Seconds(0.6f);
    AdMediation::ShowInterstitial(Interstitial, "LevelTransition");
    AdMediation::ShowRewardedAd(Rewarded, "Revive");
    ASSERT_NE(AdMediationStandIn::Showing(), nullptr);
    EXPECT_EQ(AdMediationStandIn::Showing()->format, AdFormat::Interstitial);
    EXPECT_TRUE(AdMediation::IsRewardedAdReady(Rewarded)) << "the ignored show keeps its ad";
    // The capture began before the SDK key was set, so this covers what initialising, loading and
    // the refused shows have logged.
    for (const engine::LogLine& line : log.Lines()) {
        EXPECT_EQ(line.text.find("secret"), std::string::npos) << line.text;
    }
}

TEST_F(AdMediationTest, AnAdWhoseSceneGoesAwayEndsAsHidden) {
    Ready();
    AdMediationStandIn::SetAutoClose(AdAutoClose::Off);
    AdMediation::ShowRewardedAd(Rewarded, "Revive");
    Frames(1);
    ASSERT_NE(Overlay(), nullptr);
    // Nobody closes this ad: its overlay goes with the scene. Hidden must still be reported, or
    // code waiting for the end of the ad would wait for ever.
    engine::SceneManager::Reset("Next");
    Frames(1);
    EXPECT_EQ(calls, std::vector<std::string>{"hidden r"});
    EXPECT_EQ(AdMediationStandIn::Showing(), nullptr);
}

TEST_F(AdMediationTest, TheDebuggerListsTheStateLiveWithoutKeysAndClosesWithItsButton) {
    Ready();
    AdMediation::SetHasUserConsent(true);
    // The units loaded before the network went away, so the report shows them ready and the
    // network offline at once.
    AdMediationStandIn::SetOffline(true);
    AdMediation::ShowMediationDebugger();
    AdMediation::ShowMediationDebugger();
    Frames(1);
    const auto debuggers = engine::SceneManager::Active().FindObjectsOfType<sdk::MediationDebuggerView>();
    ASSERT_EQ(debuggers.size(), 1u);
    engine::GameObject* report = engine::SceneManager::Active().Find("MediationDebugger(Clone)/Sheet/Report");
    ASSERT_NE(report, nullptr);
    const std::string& text = report->GetComponent<engine::ui::Text>()->GetText();
    // Fill rate and latency are the fixture's own settings, 1.0 and 0.5 to 0.5, in the report's
    // wording.
    for (const char* line : {"SDK key: set", "SDK: initialised", "User consent: yes", "Age restricted: no",
                             "Fill rate: 100%", "Latency: 0.50 to 0.50 s", "Network: offline",
                             "Interstitial unit 1: ready", "Rewarded unit 1: ready"}) {
        EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;
    }
    EXPECT_EQ(text.find("secret"), std::string::npos);

    AdMediation::ShowRewardedAd(Rewarded, "Revive");
    Frames(1);
    // The text is read again after a frame, as the open report must follow the ad that has just
    // started.
    EXPECT_NE(report->GetComponent<engine::ui::Text>()->GetText().find("Rewarded unit 1: showing"),
              std::string::npos);

    engine::SceneManager::Active()
        .Find("MediationDebugger(Clone)/Sheet/Close")
        ->GetComponent<engine::ui::Button>()
        ->Press();
    Frames(1);
    EXPECT_EQ(engine::SceneManager::Active().Find("MediationDebugger(Clone)"), nullptr);
}

}  // namespace
