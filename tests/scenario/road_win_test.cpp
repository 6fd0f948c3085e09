#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "game/collection/collectible.h"
#include "game/collection/collection.h"
#include "game/core/events/reward_panel_requested.h"
#include "game/core/variables.h"
#include "game/screens/rate_panel.h"
#include "game/screens/reward_collectible_subpanel.h"
#include "game/screens/reward_currency_subpanel.h"
#include "game/screens/reward_panel.h"
#include "tests/scenario/road_fixture.h"

namespace {

using road_testing::PhoneRoadTest;
using road_testing::RoadTest;
using road_testing::Timeline;

constexpr const char* Summary = "Canvas/LevelSummaryPanel";
constexpr const char* Multiply = "Canvas/LevelSummaryPanel/Content/Safe/MultiplyGroup/Button";
constexpr const char* Continue = "Canvas/LevelSummaryPanel/Content/Safe/NextGroup/Button";
constexpr const char* ClaimWithAd = "Canvas/RewardPanel/Content/Safe/ClaimGroup/Button";
constexpr const char* ClaimBasic = "Canvas/RewardPanel/Content/Safe/ClaimBasicGroup/Button";
constexpr const char* DeclineReward = "Canvas/RewardPanel/Content/Safe/DeclineGroup/Button";
constexpr const char* AdClose = "MediationAd(Clone)/TopBar/Close";

int UnlockedRewardSkins() {
    int unlocked = 0;
    for (const Collectible* skin : Collection::Instance()->Collectibles()) {
        unlocked += skin != nullptr && skin->Type() == CollectibleType::RewardProgress && skin->IsUnlocked();
    }
    return unlocked;
}

// The amount one pay-out of the summary is worth with the shipped multiplier.
int PayOut(int score) {
    const auto* multiplier =
        engine::AssetDatabase::Load<FloatVariable>("variables/ScoreToCurrencyMultiplier.asset.json");
    return static_cast<int>(std::trunc(static_cast<float>(score) * multiplier->Value));
}

class WinRoadTest : public PhoneRoadTest {
protected:
    // After the set-up, which clears every listener of the bus.
    void SetUp() override {
        PhoneRoadTest::SetUp();
        summaries = std::make_unique<Timeline<LevelSummaryStarted>>();
        finished = std::make_unique<Timeline<LevelSummaryFinished>>();
        transitions = std::make_unique<Timeline<LevelTransitionStarted>>();
        ads = std::make_unique<Timeline<AdFinished>>();
        requests = std::make_unique<Timeline<AdRequested>>();
    }

    // Plays the road with its food to the finish and the summary.
    void PlayToTheSummary() {
        LoadGame();
        for (int i = 0; i < 6; ++i) {
            Place("templates/pickups/FoodAverage.template.json", 0.0f, 30.0f + 8.0f * static_cast<float>(i));
        }
        ASSERT_TRUE(RunUntil([&] { return PanelShown("Canvas/HomePanel"); }, 5.0f));
        Play();
        ASSERT_TRUE(RunUntil([&] { return summaries->Count() > 0; }, 60.0f)) << "the giant never won";
        ASSERT_NE(ScoreAdded::Last(), nullptr);
        score = ScoreAdded::Last()->TotalScore;
    }

    // A rewarded ad as a player meets it in a window: it pays at its end, then the player closes
    // it, so the stand-in reports Watched and then Skipped. Its next ad loads at once, so that a
    // second request would show a second ad.
    void WatchTheAdToItsEndAndCloseIt(const std::string& source) {
        ASSERT_NE(sdk::AdMediationStandIn::Showing(), nullptr) << "the stand-in shows a rewarded ad";
        ASSERT_TRUE(RunUntil([&] { return !ads->events.empty(); }, 8.0f));
        ClickWhenOffered(AdClose, 2.0f);
        ASSERT_EQ(ads->Count(), 2u);
        EXPECT_EQ(ads->events[0]->AdResult, AdResult::Watched);
        EXPECT_EQ(ads->events[1]->AdResult, AdResult::Skipped);
        EXPECT_EQ(ads->events[0]->SourceId, source);
        EXPECT_EQ(ads->events[1]->SourceId, source);
    }
    static void LetThePlayerCloseAdsWithQuickReloads() {
        sdk::AdMediationStandIn::SetAutoClose(sdk::AdAutoClose::Off);
        sdk::AdMediationStandIn::SetLatency(0.05f, 0.05f);
    }
    [[nodiscard]] size_t RewardedRequests() const {
        return static_cast<size_t>(
            std::count_if(requests->events.begin(), requests->events.end(),
                          [](const auto& e) { return e->AdType == AdType::Rewarded; }));
    }

    std::unique_ptr<Timeline<AdRequested>> requests;
    std::unique_ptr<Timeline<LevelSummaryStarted>> summaries;
    std::unique_ptr<Timeline<LevelSummaryFinished>> finished;
    std::unique_ptr<Timeline<LevelTransitionStarted>> transitions;
    std::unique_ptr<Timeline<AdFinished>> ads;
    int score = 0;
};

TEST_F(WinRoadTest, AWinPaysTheScoreOnceAndTheDoublingAdPaysItAgainAndLeavesOneSecondLater) {
    PlayToTheSummary();
    EXPECT_EQ(score, 60);
    const int paid = PayOut(score);
    ASSERT_GT(paid, 0);
    EXPECT_EQ(LevelIndex(), 0);

    ASSERT_TRUE(RunUntil([&] { return Currency() == paid; }, 2.0f)) << "one pay-out of " << paid;
    EXPECT_EQ(LevelIndex(), 1);

    ClickWhenOffered(Multiply);
    ASSERT_NE(sdk::AdMediationStandIn::Showing(), nullptr) << "the stand-in shows a rewarded ad";
    EXPECT_FALSE(Clickable(Continue)) << "the buttons hide while the ad runs";
    ASSERT_TRUE(RunUntil([&] { return !ads->events.empty(); }, 8.0f));
    ASSERT_EQ(ads->events.front()->AdResult, AdResult::Watched) << "the reward comes before the close";
    const double watchedAt = ads->times.front();

    ASSERT_TRUE(RunUntil([&] { return finished->Count() > 0; }, 3.0f));
    EXPECT_NEAR(finished->times.front() - watchedAt, 1.0, 0.05);
    EXPECT_EQ(Currency(), 2 * paid);
    ASSERT_TRUE(RunUntil([&] { return PanelShown("Canvas/HomePanel"); }, 3.0f));
    EXPECT_EQ(transitions->Count(), 1u);
    EXPECT_EQ(LevelIndex(), 1) << "the index advanced once";
    EXPECT_EQ(Currency(), 2 * paid);
}

TEST_F(WinRoadTest, FullRewardProgressLeadsThroughTheRewardPanelToASingleTransition) {
    SetRewardProgress(95);
    Timeline<RewardPanelRequested> rewards;
    PlayToTheSummary();
    ASSERT_TRUE(RunUntil([&] { return RewardProgress() == 100; }, 2.0f));

    ClickWhenOffered(Continue);
    EXPECT_EQ(rewards.Count(), 1u);
    EXPECT_EQ(finished->Count(), 0u) << "the reward panel continues the road";
    Step();
    EXPECT_TRUE(PanelHidden(Summary)) << "at full progress the summary vanishes at once";
    EXPECT_EQ(RewardProgress(), 0);

    RewardPanel* panel = GetScene().FindObjectOfType<RewardPanel>();
    ASSERT_NE(panel, nullptr);
    auto* skin = dynamic_cast<CollectibleRewardSubpanel*>(panel->CurrentSubpanel());
    const int before = Currency();
    ClickWhenOffered("Canvas/RewardPanel/Content/Safe/ClaimBasicGroup/Button");
    if (skin != nullptr) {
        ASSERT_NE(skin->RandomCollectible(), nullptr);
        EXPECT_TRUE(skin->RandomCollectible()->IsUnlocked());
    } else {
        EXPECT_GT(Currency(), before) << "the coin reward";
    }

    ASSERT_TRUE(RunUntil([&] { return PanelShown("Canvas/HomePanel"); }, 6.0f));
    EXPECT_EQ(finished->Count(), 1u);
    EXPECT_EQ(transitions->Count(), 1u) << "the transition runs exactly once";
    Wait(2.0f);
    EXPECT_EQ(transitions->Count(), 1u);
    EXPECT_EQ(LevelIndex(), 1);
}

TEST_F(WinRoadTest, AWatchedMultiplyAdPaysOnceAndTapsAfterItNeitherPayNorLeaveAgain) {
    LetThePlayerCloseAdsWithQuickReloads();
    PlayToTheSummary();
    const int paid = PayOut(score);
    ASSERT_TRUE(RunUntil([&] { return Currency() == paid; }, 2.0f));

    ClickWhenOffered(Multiply);
    WatchTheAdToItsEndAndCloseIt("MultiplyCurrency");
    EXPECT_FALSE(Clickable(Multiply)) << "the Skipped after the reward brings no button back";
    EXPECT_FALSE(Clickable(Continue));
    Click(Multiply);
    Click(Continue);

    ASSERT_TRUE(RunUntil([&] { return PanelShown("Canvas/HomePanel"); }, 4.0f));
    Wait(7.0f);  // long enough for a second ad to have run and paid
    EXPECT_EQ(Currency(), 2 * paid) << "one pay-out and one doubling";
    EXPECT_EQ(RewardedRequests(), 1u);
    EXPECT_EQ(finished->Count(), 1u);
    EXPECT_EQ(transitions->Count(), 1u) << "one transition: the level is spawned once";
    EXPECT_EQ(LevelIndex(), 1);
}

struct RewardClaimCase {
    const char* name;
    bool skinsLeft;  // false: every skin unlocked before the game starts, so coins are the reward
};

class RewardClaimTest : public WinRoadTest, public testing::WithParamInterface<RewardClaimCase> {};

TEST_P(RewardClaimTest, AWatchedClaimAdGivesTheRewardOnceAndThePanelFinishesOnce) {
    const RewardClaimCase& c = GetParam();
    if (!c.skinsLeft) {
        for (const Collectible* skin : Collection::Instance()->Collectibles()) {
            GameState::Default().Get<CollectionSavable>()->Unlock(skin->UniqueId());
        }
    }
    LetThePlayerCloseAdsWithQuickReloads();
    SetRewardProgress(95);
    PlayToTheSummary();
    const int paid = PayOut(score);
    ASSERT_TRUE(RunUntil([&] { return Currency() == paid && RewardProgress() == 100; }, 2.0f));
    ClickWhenOffered(Continue);

    RewardPanel* panel = GetScene().FindObjectOfType<RewardPanel>();
    ASSERT_NE(panel, nullptr);
    const auto* coins = dynamic_cast<const CurrencyRewardSubpanel*>(panel->CurrentSubpanel());
    ASSERT_EQ(coins == nullptr, c.skinsLeft) << "a skin while one is left, else coins";
    const int skinsBefore = UnlockedRewardSkins();

    ClickWhenOffered(ClaimWithAd);
    WatchTheAdToItsEndAndCloseIt("Reward");
    EXPECT_FALSE(Clickable(ClaimBasic)) << "the Skipped after the reward brings no button back";
    Click(ClaimBasic);
    Click(ClaimWithAd);
    Click(DeclineReward);

    ASSERT_TRUE(RunUntil([&] { return PanelShown("Canvas/HomePanel"); }, 6.0f));
    Wait(7.0f);
    if (coins != nullptr) {
        EXPECT_EQ(Currency(), paid + coins->currencyRewardCount) << "the coins once";
        EXPECT_EQ(UnlockedRewardSkins(), skinsBefore);
    } else {
        EXPECT_EQ(Currency(), paid);
        EXPECT_EQ(UnlockedRewardSkins(), skinsBefore + 1) << "one skin";
    }
    EXPECT_EQ(RewardedRequests(), 1u);
    EXPECT_EQ(finished->Count(), 1u) << "the reward panel finishes once";
    EXPECT_EQ(transitions->Count(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Rewards, RewardClaimTest,
                         testing::Values(RewardClaimCase{"Skin", true}, RewardClaimCase{"Coins", false}),
                         [](const testing::TestParamInfo<RewardClaimCase>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(WinRoadTest, AtLevelFourTheRatingOfferIsAnsweredBeforeTheInterstitialCoversTheScreen) {
    GameState::Default().Get<LevelIndexSavable>()->SetValue(3);
    Timeline<AdStarted> started;
    LoadGame();
    ASSERT_TRUE(RunUntil([&] { return PanelShown("Canvas/HomePanel"); }, 5.0f));
    Wait(31.0f);  // past the interstitial's first cool-down
    Play();
    ASSERT_TRUE(RunUntil([&] { return summaries->Count() > 0; }, 60.0f)) << "the giant never won";
    ClickWhenOffered(Continue);
    ASSERT_TRUE(RunUntil([&] { return transitions->Count() == 1 && PanelShown("Canvas/RatePanel"); }, 3.0f));
    ASSERT_EQ(LevelIndex(), 4) << "from here on interstitials are due";

    Wait(1.5f);  // the transition has ended under the offer
    EXPECT_EQ(started.Count(), 0u) << "no ad starts over the open offer";
    EXPECT_EQ(sdk::AdMediationStandIn::Showing(), nullptr);
    ASSERT_TRUE(Clickable("Canvas/RatePanel/Content/Card/Star4"));
    Click("Canvas/RatePanel/Content/Card/Star4");
    EXPECT_EQ(GetScene().FindObjectOfType<RatePanel>()->currentRating, 4) << "the star tap counts";
    ClickWhenOffered("Canvas/RatePanel/Content/Card/LaterButton");

    ASSERT_TRUE(RunUntil([&] { return sdk::AdMediationStandIn::Showing() != nullptr; }, 2.0f))
        << "the interstitial waited for the offer and then showed";
    EXPECT_EQ(sdk::AdMediationStandIn::Showing()->format, sdk::AdFormat::Interstitial);
    EXPECT_TRUE(PanelHidden("Canvas/RatePanel"));
    EXPECT_EQ(started.Count(), 1u);
}

}  // namespace
