/*
 * Tests the first half of an ad's life: initialising the SDK and loading units, up to the point
 * where they are ready or have failed. Results arrive as callbacks while simulated time runs, so
 * the tests ask, advance time and read calls. A unit that has loaded must be shown and closed
 * before it can load again, which the loops here do after each load that fills. Seeds make the
 * random draws repeatable.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "engine/time/time.h"
#include "tests/sdk/ad_mediation/ad_mediation_fixture.h"

namespace {

using sdk::AdMediation;
using sdk::AdMediationStandIn;

TEST_F(AdMediationTest, InitialisesAfterItsDelayWithAKeyAndStaysUninitialisedWithout) {
    engine::LogCapture log;
    AdMediation::InitializeSdk();
    Seconds(2.0f);
    EXPECT_FALSE(AdMediation::IsInitialized());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no SDK key"));

    AdMediation::SetSdkKey(SdkKey);
    AdMediation::InitializeSdk();
    // 0.4 and then 0.2 seconds bracket the 0.5 second delay: still busy before it, done just
    // after.
    Seconds(0.4f);
    EXPECT_FALSE(AdMediation::IsInitialized());
    EXPECT_TRUE(AdMediationStandIn::IsInitializing());
    Seconds(0.2f);
    EXPECT_TRUE(AdMediation::IsInitialized());
    EXPECT_EQ(calls, std::vector<std::string>{"initialized"});

    // A scene loaded later starts it again and hears back again, as a new controller needs.
    AdMediation::InitializeSdk();
    Seconds(0.6f);
    EXPECT_EQ(calls, (std::vector<std::string>{"initialized", "initialized"}));
    EXPECT_FALSE(log.Contains(SdkKey));
}

TEST_F(AdMediationTest, OfflineTheInitialisationWaitsAndLoadsFailWithNoNetworkUntilOnlineAgain) {
    AdMediationStandIn::SetOffline(true);
    AdMediation::SetSdkKey(SdkKey);
    AdMediation::InitializeSdk();
    Seconds(5.0f);
    EXPECT_FALSE(AdMediation::IsInitialized());
    AdMediationStandIn::SetOffline(false);
    // The delay ran out long ago while offline, so a single frame online is enough to finish.
    Frames(1);
    ASSERT_TRUE(AdMediation::IsInitialized());

    AdMediationStandIn::SetOffline(true);
    calls.clear();
    AdMediation::LoadRewardedAd(Rewarded);
    Seconds(0.6f);
    EXPECT_EQ(calls, std::vector<std::string>{"failed r -1009"});
    EXPECT_FALSE(AdMediation::IsRewardedAdReady(Rewarded));

    AdMediationStandIn::SetOffline(false);
    AdMediation::LoadRewardedAd(Rewarded);
    Seconds(0.6f);
    EXPECT_EQ(calls.back(), "loaded r");
    EXPECT_TRUE(AdMediation::IsRewardedAdReady(Rewarded));
}

TEST_F(AdMediationTest, LoadsBeforeInitialisationWithoutAUnitOrOfABusyUnitAreIgnored) {
    AdMediation::LoadInterstitial(Interstitial);
    Seconds(1.0f);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(AdMediationStandIn::UnitState(Interstitial), sdk::AdUnitState::Idle);

    Initialize();
    // Four requests and one result: the empty unit is ignored, the next request starts loading,
    // the one after finds the unit busy, and the last, 0.6 seconds later, finds it ready.
    AdMediation::LoadInterstitial("");
    AdMediation::LoadInterstitial(Interstitial);
    AdMediation::LoadInterstitial(Interstitial);
    EXPECT_EQ(AdMediationStandIn::UnitState(Interstitial), sdk::AdUnitState::Loading);
    Seconds(0.6f);
    AdMediation::LoadInterstitial(Interstitial);
    Seconds(0.6f);
    EXPECT_EQ(calls, std::vector<std::string>{"loaded i"});
    // Ready for one kind is not ready for the other.
    EXPECT_TRUE(AdMediation::IsInterstitialReady(Interstitial));
    EXPECT_FALSE(AdMediation::IsRewardedAdReady(Interstitial));
}

struct FillCase {
    float fillRate;
    int minimumFilled;
    int maximumFilled;
};

class FillRateTest : public AdMediationTest, public ::testing::WithParamInterface<FillCase> {
protected:
    // Loads one unit again after each outcome; true for each load that filled.
    std::vector<bool> Outcomes(int loads) {
        std::vector<bool> filled;
        for (int i = 0; i < loads; ++i) {
            calls.clear();
            AdMediation::LoadRewardedAd(Rewarded);
            Seconds(0.55f);
            EXPECT_EQ(calls.size(), 1u);
            filled.push_back(!calls.empty() && calls.back() == "loaded r");
            if (filled.back()) {
                // Uses the ad up. A unit still ready would ignore the next load, and the next
                // round would get no callback.
                AdMediation::ShowRewardedAd(Rewarded, "Test");
                AdMediationStandIn::CloseAd();
            } else {
                EXPECT_EQ(calls.back(), "failed r 204") << "a load that does not fill reports no fill";
            }
        }
        return filled;
    }
};

TEST_P(FillRateTest, TheShareOfLoadsThatFillFollowsTheFillRateAndTheSeedRepeatsThem) {
    Initialize();
    AdMediationStandIn::SetFillRate(GetParam().fillRate);
    AdMediationStandIn::SetSeed(11);
    const std::vector<bool> first = Outcomes(60);
    const auto filled = static_cast<int>(std::count(first.begin(), first.end(), true));
    EXPECT_GE(filled, GetParam().minimumFilled);
    EXPECT_LE(filled, GetParam().maximumFilled);

    // The same seed starts the same run of draws, so the second 60 loads must match the first one
    // by one, not just in number.
    AdMediationStandIn::SetSeed(11);
    EXPECT_EQ(Outcomes(60), first);
}

// Bounds are inclusive counts out of 60 loads. A rate of 0.5 should fill about 30, and 18 to 42
// allows for chance; the rates 0 and 1 leave nothing to chance.
INSTANTIATE_TEST_SUITE_P(Rates, FillRateTest,
                         ::testing::Values(FillCase{0.0f, 0, 0}, FillCase{1.0f, 60, 60},
                                           FillCase{0.5f, 18, 42}, FillCase{0.9f, 46, 60}));

TEST_F(AdMediationTest, EachLoadTakesALatencyWithinItsBounds) {
    Initialize();
    AdMediationStandIn::SetLatency(1.0f, 2.0f);
    AdMediationStandIn::SetSeed(5);
    float shortest = 10.0f;
    float longest = 0.0f;
    for (int i = 0; i < 20; ++i) {
        calls.clear();
        AdMediation::LoadInterstitial(Interstitial);
        const double start = engine::Time::RealTimeAsDouble();
        while (calls.empty() && engine::Time::RealTimeAsDouble() - start < 3.0) {
            Frames(1, 0.01f);
        }
        ASSERT_EQ(calls, std::vector<std::string>{"loaded i"});
        const auto took = static_cast<float>(engine::Time::RealTimeAsDouble() - start);
        shortest = std::min(shortest, took);
        longest = std::max(longest, took);
        AdMediation::ShowInterstitial(Interstitial, "Test");
        AdMediationStandIn::CloseAd();
    }
    EXPECT_GE(shortest, 1.0f - 1e-3f);
    // A load is noticed at the end of a 0.01 second frame, so a latency of 2.0 may read as 2.01;
    // the extra 0.001 is for rounding.
    EXPECT_LE(longest, 2.0f + 0.011f);
    EXPECT_GT(longest - shortest, 0.3f) << "latencies are drawn, not fixed";
}

TEST_F(AdMediationTest, ALoadAskedForInsideItsFailureCallbackCompletesInALaterFrameEvenWithoutLatency) {
    Initialize();
    AdMediationStandIn::SetLatency(0.0f, 0.0f);
    AdMediationStandIn::SetFillRate(0.0f);
    int failures = 0;
    AdMediation::Callbacks().rewardedAdLoadFailed.AddListener(
        [&failures](const std::string& unit, sdk::AdLoadError) {
            ++failures;
            AdMediation::LoadRewardedAd(unit);
        });
    AdMediation::LoadRewardedAd(Rewarded);
    // The request made inside the callback waits for the next frame, so three frames give three
    // failures. Completing it on the spot would call the listener again from within itself without
    // end.
    Frames(3);
    EXPECT_EQ(failures, 3);
}

}  // namespace
