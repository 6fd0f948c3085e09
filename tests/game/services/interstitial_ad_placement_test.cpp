/*
 * Drives InterstitialAdPlacement with level transitions and checks when it asks for an ad. A
 * typical run saves a level index, makes a placement with a chosen first cool-down, lets real time
 * pass and raises LevelTransitionFinished, while a recorder counts the AdRequested events. Further
 * tests move the cool-down with AdFinished, let the ad controller fail for lack of an ad, or hold
 * a request back behind an open offer.
 */
#include <memory>
#include <optional>
#include <string>

#include "engine/time/time.h"
#include "game/core/events/level_events.h"
#include "game/services/interstitial_ad_placement.h"
#include "game/ui/kit/open_offer.h"
#include "tests/game/services/services_fixture.h"

namespace {

class InterstitialPlacementTest : public ServicesTest {
protected:
    // The placement, created now with the given first cool-down.
    InterstitialAdPlacement& MakePlacement(float initialInterval = 30.0f) {
        engine::GameObject& object = Create("Placement");
        // Kept inactive while the component is added, so that initialInterval is set before
        // activation starts the placement with it.
        object.SetActive(false);
        InterstitialAdPlacement& placement = *object.AddComponent<InterstitialAdPlacement>();
        placement.initialInterval = initialInterval;
        object.SetActive(true);
        return placement;
    }
    // Real seconds pass in frames of a tenth of a second.
    void RealSeconds(float seconds) {
        // The tiny margin keeps rounding in the summed frames from costing one frame more:
        // 0.9999999 s already counts as 1 s. A span that is no multiple of 0.1 s is rounded up, so
        // 30.05 s takes 301 frames.
        const double end = engine::Time::RealTimeAsDouble() + seconds - 1e-6;
        while (engine::Time::RealTimeAsDouble() < end) {
            Frames(1, 0.1f);
        }
    }

    // Made after the fixture has reset the bus, which drops every listener.
    void SetUp() override {
        ServicesTest::SetUp();
        requests.emplace();
    }
    void TearDown() override {
        requests.reset();
        ServicesTest::TearDown();
    }

    // Optional because a plain member would start listening when the fixture is constructed,
    // before SetUp resets the bus.
    std::optional<Recorder<AdRequested>> requests;
};

struct LevelCase {
    int levelIndex;
    int minLevelIndex;
    bool requests;
};

class MinimumLevelTest : public InterstitialPlacementTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(MinimumLevelTest, NoInterstitialBelowTheMinimumLevelIndexWhateverTheTimer) {
    SetLevelIndex(GetParam().levelIndex);
    // With no first cool-down and 100 s gone by, the timer cannot hold the request back, so the
    // level index alone decides.
    InterstitialAdPlacement& placement = MakePlacement(0.0f);
    placement.minLevelIndex = GetParam().minLevelIndex;
    RealSeconds(100.0f);
    LevelTransitionFinished::Raise();
    EXPECT_EQ(requests->Count(), GetParam().requests ? 1u : 0u);
}

// The minimum is inclusive: index 3 with minimum 4 asks for nothing, index 4 does.
INSTANTIATE_TEST_SUITE_P(Levels, MinimumLevelTest,
                         ::testing::Values(LevelCase{3, 4, false}, LevelCase{4, 4, true},
                                           LevelCase{9, 4, true}, LevelCase{2, 3, false},
                                           LevelCase{3, 3, true}, LevelCase{0, 0, true}));

TEST_F(InterstitialPlacementTest, TheFirstComesThirtySecondsAfterStartAndTheNextSixtySecondsAfterItsRequest) {
    SetLevelIndex(5);
    MakePlacement();
    RealSeconds(29.5f);
    LevelTransitionFinished::Raise();
    EXPECT_EQ(requests->Count(), 0u);
    // Brings the total to 30.1 s, just past the default first cool-down of 30 s.
    RealSeconds(0.6f);
    LevelTransitionFinished::Raise();
    ASSERT_EQ(requests->Count(), 1u);
    EXPECT_EQ(requests->Last().AdType, AdType::Interstitial);
    EXPECT_EQ(requests->Last().SourceId, "LevelTransition");
    EXPECT_FALSE(requests->Last().IgnoreNoAds);

    // There is no ad controller in this test and so no AdFinished; the request alone has started
    // the 60 s. 59.5 s falls short of it and 60.1 s passes it.
    RealSeconds(59.5f);
    LevelTransitionFinished::Raise();
    EXPECT_EQ(requests->Count(), 1u);
    RealSeconds(0.6f);
    LevelTransitionFinished::Raise();
    EXPECT_EQ(requests->Count(), 2u);
}

// Holds the timer, in seconds, just before and just after an AdFinished. A negative value is a
// cool-down that ran out that long ago.
struct CoolDownCase {
    float before;
    AdType type;
    AdResult result;
    float after;
};

class CoolDownTest : public InterstitialPlacementTest, public ::testing::WithParamInterface<CoolDownCase> {};

TEST_P(CoolDownTest, EachAdFinishedSetsTheCoolDownByItsKindAndResult) {
    const CoolDownCase& c = GetParam();
    // No frame passes between here and the raise, so the first interval is still the timer's exact
    // value when the event arrives.
    InterstitialAdPlacement& placement = MakePlacement(c.before);
    AdFinished::Raise(c.type, c.result, "Any");
    EXPECT_FLOAT_EQ(placement.Timer(), c.after);
}

// A watched ad raises the timer to a minimum and never shortens it: 5 becomes 60, but 70 stays 70.
// The step from -3 to 0 shows that a failed interstitial sets the timer to zero instead of merely
// lowering it.
INSTANTIATE_TEST_SUITE_P(
    Rules, CoolDownTest,
    ::testing::Values(
        // A watched interstitial keeps at least the full interval from its close.
        CoolDownCase{5.0f, AdType::Interstitial, AdResult::Watched, 60.0f},
        CoolDownCase{70.0f, AdType::Interstitial, AdResult::Watched, 70.0f},
        // One that did not play lets the next transition try again.
        CoolDownCase{40.0f, AdType::Interstitial, AdResult::NotReady, 0.0f},
        CoolDownCase{40.0f, AdType::Interstitial, AdResult::NoConnection, 0.0f},
        CoolDownCase{40.0f, AdType::Interstitial, AdResult::Skipped, 0.0f},
        CoolDownCase{-3.0f, AdType::Interstitial, AdResult::NotReady, 0.0f},
        // A watched rewarded ad pushes it to at least 20 s; other rewarded results change nothing.
        CoolDownCase{5.0f, AdType::Rewarded, AdResult::Watched, 20.0f},
        CoolDownCase{-8.0f, AdType::Rewarded, AdResult::Watched, 20.0f},
        CoolDownCase{25.0f, AdType::Rewarded, AdResult::Watched, 25.0f},
        CoolDownCase{5.0f, AdType::Rewarded, AdResult::Skipped, 5.0f},
        CoolDownCase{5.0f, AdType::Rewarded, AdResult::NotReady, 5.0f},
        CoolDownCase{5.0f, AdType::Rewarded, AdResult::NoConnection, 5.0f}));

TEST_F(InterstitialPlacementTest, AnInterstitialThatFailsToShowLetsTheVeryNextTransitionTryAgain) {
    SetLevelIndex(4);
    // Must come before the controller is made, since the base fixture has set every load to
    // succeed.
    sdk::AdMediationStandIn::SetFillRate(0.0f);
    MakeAds();
    InterstitialAdPlacement& placement = MakePlacement(1.0f);
    Recorder<AdFinished> finished;
    RealSeconds(2.0f);
    LevelTransitionFinished::Raise();
    ASSERT_EQ(finished.Count(), 1u);
    EXPECT_EQ(finished.Last().AdResult, AdResult::NotReady);
    // The answer arrives within the first raise, with no frame in between. The timer must end at 0
    // and not at 60, so the reset for the failed ad has to outlast the interval started by the
    // request.
    EXPECT_FLOAT_EQ(placement.Timer(), 0.0f);
    LevelTransitionFinished::Raise();
    EXPECT_EQ(requests->Count(), 2u);
}

TEST_F(InterstitialPlacementTest, TheCoolDownRunsOnRealTimeWhileTheGameIsPaused) {
    SetLevelIndex(4);
    InterstitialAdPlacement& placement = MakePlacement();
    engine::Time::SetTimeScale(0.0f);
    RealSeconds(30.05f);
    EXPECT_LE(placement.Timer(), 0.0f);
    // Confirms that game time stood still, so the cool-down can only have run on real time.
    EXPECT_LT(engine::Time::GameTime(), 1.0f);
    LevelTransitionFinished::Raise();
    EXPECT_EQ(requests->Count(), 1u);
    // The time scale is global, so it is put back for whatever runs next.
    engine::Time::SetTimeScale(1.0f);
}

}  // namespace

namespace {

TEST_F(InterstitialPlacementTest, ATransitionUnderAnOpenOfferWaitsForTheLastOfferToClose) {
    SetLevelIndex(4);
    MakePlacement(0.0f);
    Frames(1, 0.1f);
    // Held by pointer so that the test can destroy it while it is still open; the other offer is
    // closed by an explicit call.
    auto rating = std::make_unique<OpenOffer>();
    OpenOffer reward;
    rating->Open();
    reward.Open();
    // The only transition raised in this test, so the single request further down must come from
    // this one being held back.
    LevelTransitionFinished::Raise();
    RealSeconds(1.0f);
    EXPECT_EQ(requests->Count(), 0u) << "never over an offer";

    reward.Close();
    RealSeconds(1.0f);
    EXPECT_EQ(requests->Count(), 0u) << "one offer is still open";
    rating.reset();  // a panel that goes away closes its offer
    // The placement gets one frame to notice that the last offer has gone and to send the request.
    Frames(1, 0.1f);
    ASSERT_EQ(requests->Count(), 1u);
    EXPECT_EQ(requests->Last().AdType, AdType::Interstitial);
    EXPECT_EQ(requests->Last().SourceId, "LevelTransition");
    RealSeconds(1.0f);
    EXPECT_EQ(requests->Count(), 1u) << "asked once";
}

TEST_F(InterstitialPlacementTest, ALevelStartWhileWaitingForAnOfferDropsTheInterstitial) {
    SetLevelIndex(4);
    MakePlacement(0.0f);
    Frames(1, 0.1f);
    OpenOffer rating;
    rating.Open();
    LevelTransitionFinished::Raise();
    // Cancels the waiting request, so closing the offer afterwards has nothing left to release.
    LevelStartRequested::Raise(4);
    rating.Close();
    RealSeconds(1.0f);
    EXPECT_EQ(requests->Count(), 0u) << "no interstitial in the middle of a run";
}

}  // namespace
