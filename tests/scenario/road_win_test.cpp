/*
 * Wins a level and follows the two ways out of its summary, the doubling ad and the reward panel,
 * checking that money, level index and transition each change exactly as often as they should. The
 * fixture records the events on timelines, and the tests read counts and times from them beside
 * the saved values. PlayToTheSummary has to run first, since it loads the game and fills in the
 * score from which the expected pay-out is worked out.
 */
#include <cmath>
#include <memory>

#include "game/collection/collectible.h"
#include "game/core/variables.h"
#include "game/screens/reward_collectible_subpanel.h"
#include "game/screens/reward_panel.h"
#include "game/core/events/reward_panel_requested.h"
#include "tests/scenario/road_fixture.h"

namespace {

using road_testing::PhoneRoadTest;
using road_testing::RoadTest;
using road_testing::Timeline;

constexpr const char* Summary = "Canvas/LevelSummaryPanel";
constexpr const char* Multiply = "Canvas/LevelSummaryPanel/Content/Safe/MultiplyGroup/Button";
constexpr const char* Continue = "Canvas/LevelSummaryPanel/Content/Safe/NextGroup/Button";

// The amount one pay-out of the summary is worth with the shipped multiplier.
int PayOut(int score) {
    // The multiplier is read from the shipped asset, so the tests follow a change of its value.
    // Fractions are dropped: with a multiplier of 0.25, a score of 61 gives 15.25 and pays 15.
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
    }

    // Plays the road with its food to the finish and the summary.
    void PlayToTheSummary() {
        LoadGame();
        // Six pieces in the middle of the road at 30, 38, 46, 54, 62 and 70. The first test
        // expects 60 points from them, ten for each.
        for (int i = 0; i < 6; ++i) {
            Place("templates/pickups/FoodAverage.template.json", 0.0f, 30.0f + 8.0f * static_cast<float>(i));
        }
        ASSERT_TRUE(RunUntil([&] { return PanelShown("Canvas/HomePanel"); }, 5.0f));
        Play();
        ASSERT_TRUE(RunUntil([&] { return summaries->Count() > 0; }, 60.0f)) << "the giant never won";
        ASSERT_NE(ScoreAdded::Last(), nullptr);
        score = ScoreAdded::Last()->TotalScore;
    }

    // Held by pointer so that they can be made after the base set-up; as plain members they would
    // subscribe with the fixture's construction and be cleared before the test began.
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

    // Compares the whole balance, so the run has to start without any currency.
    ASSERT_TRUE(RunUntil([&] { return Currency() == paid; }, 2.0f)) << "one pay-out of " << paid;
    EXPECT_EQ(LevelIndex(), 1);

    ClickWhenOffered(Multiply);
    ASSERT_NE(sdk::AdMediationStandIn::Showing(), nullptr) << "the stand-in shows a rewarded ad";
    EXPECT_FALSE(Clickable(Continue)) << "the buttons hide while the ad runs";
    ASSERT_TRUE(RunUntil([&] { return !ads->events.empty(); }, 8.0f));
    // Looks at the first event because others may follow when the ad closes; the reward has to be
    // the one that comes first.
    ASSERT_EQ(ads->events.front()->AdResult, AdResult::Watched) << "the reward comes before the close";
    const double watchedAt = ads->times.front();

    ASSERT_TRUE(RunUntil([&] { return finished->Count() > 0; }, 3.0f));
    // Both times come from timelines, so the second is measured between the events themselves and
    // not between the test's waits.
    EXPECT_NEAR(finished->times.front() - watchedAt, 1.0, 0.05);
    EXPECT_EQ(Currency(), 2 * paid);
    ASSERT_TRUE(RunUntil([&] { return PanelShown("Canvas/HomePanel"); }, 3.0f));
    EXPECT_EQ(transitions->Count(), 1u);
    EXPECT_EQ(LevelIndex(), 1) << "the index advanced once";
    // Checked again on the home screen, to catch a further pay-out that comes with the transition.
    EXPECT_EQ(Currency(), 2 * paid);
}

TEST_F(WinRoadTest, FullRewardProgressLeadsThroughTheRewardPanelToASingleTransition) {
    // Starts just short of full, so that the win itself has to bring the progress to 100.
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
    // The panel may offer a skin or something else. The cast gives null for any other subpanel,
    // and the claim is then judged by the currency, which is read before the click.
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
    // Two more seconds on the home screen give a late second transition the time to show itself.
    Wait(2.0f);
    EXPECT_EQ(transitions->Count(), 1u);
    EXPECT_EQ(LevelIndex(), 1);
}

}  // namespace
