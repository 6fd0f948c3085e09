#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "tests/game/services/services_fixture.h"

namespace {

using sdk::AdMediation;
using sdk::AdMediationStandIn;
using Strings = std::vector<std::string>;

class AppLovinAdsTest : public ServicesTest {
protected:
    // Made after the fixture has reset the bus, which drops every listener.
    void SetUp() override {
        ServicesTest::SetUp();
        started.emplace();
        finished.emplace();
    }
    void TearDown() override {
        started.reset();
        finished.reset();
        ServicesTest::TearDown();
    }

    // Held as optional so that each recorder can be made after the base SetUp and destroyed before
    // the base TearDown, rather than living as long as the fixture object.
    std::optional<Recorder<AdStarted>> started;
    std::optional<Recorder<AdFinished>> finished;
};

TEST_F(AppLovinAdsTest, WithFakeAdsOnItStaysSilentWhateverTheRequest) {
    SetFakeAds(true);
    MakeReadyAds();
    AdRequested::Raise(AdType::Rewarded, "Revive", true);
    AdRequested::Raise(AdType::Interstitial, "LevelTransition");
    // Twice the five seconds a rewarded ad runs, so a late answer would be caught as well as an
    // immediate one.
    Seconds(10.0f);
    EXPECT_EQ(started->Count(), 0u);
    EXPECT_EQ(finished->Count(), 0u);
    EXPECT_EQ(AdMediationStandIn::Showing(), nullptr);
}

TEST_F(AppLovinAdsTest, WithNoAdsAnInterstitialEndsWatchedAtOnceButARewardedAdStillPlays) {
    MakeReadyAds();
    NoAdsActivated::Raise();
    AdRequested::Raise(AdType::Interstitial, "LevelTransition");
    EXPECT_EQ(Described(*finished), Strings{"Interstitial Watched LevelTransition"});
    EXPECT_EQ(started->Count(), 0u);

    // The third argument is the request's ignoreNoAds flag, which lets a rewarded ad play although
    // ads are switched off; the interstitial above leaves it out.
    AdRequested::Raise(AdType::Rewarded, "Revive", true);
    EXPECT_EQ(started->Count(), 1u);
    Seconds(5.1f);
    EXPECT_EQ(Described(*finished), (Strings{"Interstitial Watched LevelTransition",
                                             "Rewarded Watched Revive", "Rewarded Skipped Revive"}));
}

// One request made while the SDK is not initialized: withKey and noAds set the scene, type and
// ignoreNoAds form the request, and expected is the result it must end with.
struct NotStartedCase {
    const char* name;
    bool withKey;
    bool noAds;
    AdType type;
    bool ignoreNoAds;
    AdResult expected;
};

class NotInitialisedTest : public AppLovinAdsTest, public ::testing::WithParamInterface<NotStartedCase> {};

TEST_P(NotInitialisedTest, ARequestBeforeTheSdkIsInitialisedEndsAtOnce) {
    const NotStartedCase& c = GetParam();
    if (!c.withKey) {
        SetKey("appLovinSDK", "");
    }
    // Offline keeps a started SDK from finishing, so the two seconds below leave it initializing
    // when it has a key and not started at all when it has none.
    AdMediationStandIn::SetOffline(true);
    MakeAds();
    if (c.noAds) {
        NoAdsActivated::Raise();
    }
    Seconds(2.0f);
    ASSERT_FALSE(AdMediation::IsInitialized());
    EXPECT_EQ(AdMediationStandIn::IsInitializing(), c.withKey) << "the SDK starts whenever its key is set";

    AdRequested::Raise(c.type, "GainCurrency", c.ignoreNoAds);
    ASSERT_EQ(finished->Count(), 1u);
    EXPECT_EQ(finished->Last().AdType, c.type);
    EXPECT_EQ(finished->Last().AdResult, c.expected);
    EXPECT_EQ(finished->Last().SourceId, "GainCurrency");
    EXPECT_EQ(started->Count(), 0u);
}

// Without a key the request counts as watched; with a key but no connection it ends as
// NoConnection. The last row shows that after NoAdsActivated even a rewarded request with
// ignoreNoAds set ends as watched here, although the same request plays an ad once the SDK is
// ready.
INSTANTIATE_TEST_SUITE_P(
    Cases, NotInitialisedTest,
    ::testing::Values(
        NotStartedCase{"EmptyKeyRewarded", false, false, AdType::Rewarded, true, AdResult::Watched},
        NotStartedCase{"EmptyKeyInterstitial", false, false, AdType::Interstitial, false, AdResult::Watched},
        NotStartedCase{"KeyRewarded", true, false, AdType::Rewarded, true, AdResult::NoConnection},
        NotStartedCase{"KeyInterstitial", true, false, AdType::Interstitial, false, AdResult::NoConnection},
        NotStartedCase{"KeyNoAdsRewarded", true, true, AdType::Rewarded, true, AdResult::Watched}),
    [](const ::testing::TestParamInfo<NotStartedCase>& param) { return std::string(param.param.name); });

TEST_F(AppLovinAdsTest, WithoutAFilledAdARequestEndsNotReadyWhileFailedLoadsAreRetried) {
    AdMediationStandIn::SetFillRate(0.0f);
    MakeAds();
    Seconds(3.0f);
    ASSERT_TRUE(AdMediation::IsInitialized());
    // Still loading after three seconds means that a failed load was followed by another attempt.
    EXPECT_EQ(AdMediationStandIn::UnitState(RewardedUnit), sdk::AdUnitState::Loading);
    EXPECT_EQ(AdMediationStandIn::UnitState(InterstitialUnit), sdk::AdUnitState::Loading);

    AdRequested::Raise(AdType::Rewarded, "MultiplyCurrency", true);
    AdRequested::Raise(AdType::Interstitial, "LevelTransition");
    EXPECT_EQ(Described(*finished),
              (Strings{"Rewarded NotReady MultiplyCurrency", "Interstitial NotReady LevelTransition"}));
    EXPECT_EQ(started->Count(), 0u);

    AdMediationStandIn::SetFillRate(1.0f);
    Seconds(0.6f);
    EXPECT_TRUE(AdMediation::IsRewardedAdReady(RewardedUnit)) << "the retries go on until a load fills";
}

TEST_F(AppLovinAdsTest, ARewardedAdWatchedToItsEndGivesWatchedThenSkippedAndLoadsAgain) {
    AppLovinAds& ads = MakeReadyAds();
    AdMediationStandIn::SetAutoClose(sdk::AdAutoClose::WatchToEnd);
    AdRequested::Raise(AdType::Rewarded, "Reward", true);
    EXPECT_EQ(ads.CurrentSourceId(), "Reward");
    EXPECT_EQ(started->Count(), 1u);
    ASSERT_NE(AdMediationStandIn::Showing(), nullptr);
    EXPECT_EQ(AdMediationStandIn::Showing()->placement, "Reward");
    // 4.9 s and then 0.2 s bracket the end of the ad at five seconds: nothing is reported before
    // it, and by 5.1 s both results are in. One request therefore yields two AdFinished events,
    // Watched first and Skipped after it, so a listener cannot take Skipped alone to mean that the
    // ad was not watched.
    Seconds(4.9f);
    EXPECT_EQ(finished->Count(), 0u);
    Seconds(0.2f);
    EXPECT_EQ(Described(*finished), (Strings{"Rewarded Watched Reward", "Rewarded Skipped Reward"}));
    EXPECT_EQ(AdMediationStandIn::UnitState(RewardedUnit), sdk::AdUnitState::Loading);
    Seconds(0.6f);
    EXPECT_TRUE(AdMediation::IsRewardedAdReady(RewardedUnit));
}

TEST_F(AppLovinAdsTest, ARewardedAdClosedEarlyGivesOnlySkippedAndLoadsAgain) {
    MakeReadyAds();
    AdMediationStandIn::SetAutoClose(sdk::AdAutoClose::CloseEarly);
    AdRequested::Raise(AdType::Rewarded, "Revive", true);
    // Longer than a full ad, so a Watched result would have shown up by now; the time also covers
    // the reload checked below.
    Seconds(6.0f);
    EXPECT_EQ(Described(*finished), Strings{"Rewarded Skipped Revive"});
    EXPECT_TRUE(AdMediation::IsRewardedAdReady(RewardedUnit));
}

TEST_F(AppLovinAdsTest, AnInterstitialEndsWatchedWhenHiddenAndLoadsAgain) {
    MakeReadyAds();
    // Closing early makes no difference to an interstitial: unlike a rewarded ad it ends as
    // Watched, and with that one result only.
    AdMediationStandIn::SetAutoClose(sdk::AdAutoClose::CloseEarly);
    AdRequested::Raise(AdType::Interstitial, "LevelTransition");
    EXPECT_EQ(started->Count(), 1u);
    Seconds(2.1f);
    EXPECT_EQ(Described(*finished), Strings{"Interstitial Watched LevelTransition"});
    Seconds(0.6f);
    EXPECT_TRUE(AdMediation::IsInterstitialReady(InterstitialUnit));
}

TEST_F(AppLovinAdsTest, OffMobileTheAdUnitsAreEmptySoEveryRequestEndsWatchedWithoutAnAd) {
    engine::Application::SetPlatform(engine::RuntimePlatform::LinuxDesktop);
    MakeAds();
    Seconds(1.2f);
    ASSERT_TRUE(AdMediation::IsInitialized());
    AdRequested::Raise(AdType::Rewarded, "Revive", true);
    AdRequested::Raise(AdType::Interstitial, "LevelTransition");
    EXPECT_EQ(Described(*finished),
              (Strings{"Rewarded Watched Revive", "Interstitial Watched LevelTransition"}));
    EXPECT_EQ(started->Count(), 0u);
}

TEST_F(AppLovinAdsTest, EachAdFinishedEchoesTheSourceOfTheRequestItAnswers) {
    MakeReadyAds();
    AdMediationStandIn::SetAutoClose(sdk::AdAutoClose::CloseEarly);
    AdRequested::Raise(AdType::Rewarded, "Revive", true);
    Seconds(2.1f);
    // Gives the unit time to load again after the first ad closed; a request made before that
    // would find no ad ready.
    Seconds(0.6f);
    AdRequested::Raise(AdType::Rewarded, "MultiplyCurrency", true);
    Seconds(2.1f);
    EXPECT_EQ(Described(*finished),
              (Strings{"Rewarded Skipped Revive", "Rewarded Skipped MultiplyCurrency"}));
}

TEST_F(AppLovinAdsTest, ConsentIsGivenAtStartWhenThePolicyWasAcceptedBeforeAndOtherwiseOnAcceptance) {
    AcceptPolicy();
    MakeAds();
    EXPECT_TRUE(AdMediation::HasUserConsent());
    EXPECT_FALSE(AdMediation::IsAgeRestrictedUser());
    EXPECT_FALSE(AdMediation::IsDoNotSell());

    engine::SceneManager::Reset("Test");
    sdk::AdMediationStandIn::Reset();
    GameState::Default().Get<PolicyAcceptedSavable>()->SetValue(false);
    AdMediation::SetDoNotSell(true);
    MakeAds();
    EXPECT_TRUE(AdMediationStandIn::IsInitializing()) << "the SDK starts before the policy is accepted";
    EXPECT_FALSE(AdMediation::HasUserConsent());
    PolicyAccepted::Raise();
    EXPECT_TRUE(AdMediation::HasUserConsent());
    EXPECT_FALSE(AdMediation::IsDoNotSell());
}

TEST_F(AppLovinAdsTest, WithoutAnSdkKeyAcceptingThePolicyTouchesNoSdkFlag) {
    SetKey("appLovinSDK", "");
    MakeAds();
    PolicyAccepted::Raise();
    EXPECT_FALSE(AdMediation::HasUserConsent());
    EXPECT_FALSE(AdMediationStandIn::HasSdkKey());
}

TEST_F(AppLovinAdsTest, NoKeyOrAdUnitEverReachesTheLog) {
    engine::LogCapture log;
    AcceptPolicy();
    MakeReadyAds();
    AdMediationStandIn::SetAutoClose(sdk::AdAutoClose::WatchToEnd);
    AdRequested::Raise(AdType::Rewarded, "Revive", true);
    AdRequested::Raise(AdType::Interstitial, "LevelTransition");
    Seconds(6.0f);
    AdMediation::ShowMediationDebugger();
    Frames(1);
    // An empty log would let the loop pass without checking a single line.
    ASSERT_FALSE(log.Lines().empty());
    for (const engine::LogLine& line : log.Lines()) {
        for (const char* secret : {SdkKeyValue, InterstitialUnit, RewardedUnit}) {
            EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
        }
    }
}

}  // namespace
