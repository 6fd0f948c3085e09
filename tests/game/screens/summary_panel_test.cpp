/*
 * Runs a level summary through simulated time and checks what it shows, pays, saves and announces.
 * The fixture builds the panel with its buttons and two score factors, and a test then ends a
 * level by raising LevelFinished. Timings count from the moment WinAndShow returns, with the
 * summary just shown: the pay-out comes at about 0.5 s and the buttons follow one by one. Such
 * moments are checked shortly before and shortly after, so the waits within a test add up and
 * cannot be changed singly. Ad requests are answered by the test itself through AnswerAd.
 */
#include <string>
#include <vector>

#include "game/core/events/vibration_requested.h"
#include "game/screens/level_summary_panel.h"
#include "game/screens/reward_panel.h"
#include "game/core/events/reward_panel_requested.h"
#include "tests/game/screens/summary_fixture.h"

namespace {

// A summary with its three buttons, amount counter, coin effect and variables, hidden after start.
class LevelSummaryTest : public SummaryScreensTest {
protected:
    // Both factors start at 1, so by default a score of 50 pays 50 coins and adds 50 progress. The
    // references are assigned before Activate, so that the panel finds them in place whatever it
    // does on starting.
    void SetUp() override {
        SummaryScreensTest::SetUp();
        multiplier.Value = 1.0f;
        curve.Value = engine::AnimationCurve::Constant(1.0f);
        panel = &MakePanel<LevelSummaryPanel>("Summary");
        next = MakeGroupedButton(*panel, "Next");
        multiply = MakeGroupedButton(*panel, "Multiply");
        decline = MakeGroupedButton(*panel, "Decline");
        panel->nextLevelButtonBasicGroup = next.group;
        panel->nextLevelButtonBasic = next.button;
        panel->multiplyCurrencyButtonGroup = multiply.group;
        panel->multiplyCurrencyButton = multiply.button;
        panel->declineCurrencyButtonGroup = decline.group;
        panel->declineCurrencyButton = decline.button;
        panel->scoreToCurrencyMultiplier = &multiplier;
        panel->scoreToRewardProgressMultiplierCurve = &curve;
        amount = &MakeCounter(*panel, "Amount");
        panel->currencyCounter = amount;
        coins = &MakeAnimation(*panel, "Coins");
        panel->currencyAnimation = coins;
        Activate(*panel);
        Frames(2);
    }

    void Finish(LevelResult result, int score) {
        Score(score);
        LevelFinished::Raise(LevelIndex(), result, score);
    }
    // Wins with the score and runs until the summary is shown, the start of its timeline.
    void WinAndShow(int score) {
        Finish(LevelResult::Completed, score);
        // The summary shows 0.25 s after the win. Two more frames of 1/60 s keep rounding from
        // leaving the wait one frame short.
        Seconds(0.25f + 2.0f / 60.0f);
    }

    // The panel keeps pointers to these two variables, so a test changes a factor by assigning
    // Value, even after the panel was activated.
    FloatVariable multiplier;
    CurveVariable curve;
    LevelSummaryPanel* panel = nullptr;
    GroupedButton next;
    GroupedButton multiply;
    GroupedButton decline;
    Counter* amount = nullptr;
    CountingAnimation* coins = nullptr;
};

TEST_F(LevelSummaryTest, ACompletedLevelPausesShowsAndAnnouncesTheSummaryInOrder) {
    // The four listeners write into one list, because separate recorders would give a count for
    // each event but not the order between them.
    std::vector<std::string> order;
    auto note = [&order](std::string name) { order.push_back(std::move(name)); };
    auto pause = [&](const PauseToggled& e) { note(e.IsPaused ? "pause" : "resume"); };
    auto started = [&](const LevelSummaryStarted&) { note("started"); };
    auto vibration = [&](const VibrationRequested& e) {
        note(e.VibrationType == VibrationType::Success ? "success" : "other vibration");
    };
    auto lure = [&](const AdLureShown& e) { note("lure " + e.SourceId); };
    PauseToggled::AddListener(pause);
    LevelSummaryStarted::AddListener(started);
    VibrationRequested::AddListener(vibration);
    AdLureShown::AddListener(lure);

    // No frame runs between the finish and these checks, so the buttons have to be withdrawn by
    // the event itself.
    Finish(LevelResult::Completed, 10);
    EXPECT_TRUE(Withdrawn(*next.group));
    EXPECT_TRUE(Withdrawn(*multiply.group));
    EXPECT_TRUE(Withdrawn(*decline.group));
    EXPECT_EQ(LevelIndex(), 0) << "the index advances once the summary has shown";
    Seconds(0.4f);
    EXPECT_TRUE(Shown(*panel));
    EXPECT_EQ(LevelIndex(), 1);

    EXPECT_EQ(order, (std::vector<std::string>{"pause", "started", "success", "lure MultiplyCurrency"}));
    // The lambdas refer to local variables and must be removed before the test returns, or a later
    // event would call into a dead stack frame. The checks above use EXPECT, which carries on
    // after a failure, so these lines are reached.
    PauseToggled::RemoveListener(pause);
    LevelSummaryStarted::RemoveListener(started);
    VibrationRequested::RemoveListener(vibration);
    AdLureShown::RemoveListener(lure);
}

TEST_F(LevelSummaryTest, FailedAndExitedLevelsNeverOpenTheSummary) {
    Recorder<LevelSummaryStarted> started;
    for (const LevelResult result : {LevelResult::Failed, LevelResult::Exited}) {
        Finish(result, 30);
        Seconds(2.0f);
    }
    EXPECT_TRUE(Hidden(*panel));
    EXPECT_EQ(started.Count(), 0u);
    EXPECT_EQ(LevelIndex(), 0);
    EXPECT_EQ(Currency(), 0);
}

// The amount paid is the score times the multiplier, cut to a whole number. It stands for one
// pay-out, without the balance held before.
struct PayOutCase {
    int score;
    float multiplier;
    int paid;
};

class LevelSummaryPayOutTest : public LevelSummaryTest, public testing::WithParamInterface<PayOutCase> {};

// A pay-out of nothing offers nothing to double: the continue button stands alone.
TEST_P(LevelSummaryPayOutTest, PaysTheTruncatedScoreHalfASecondAfterShowingAndOffersDoublingOnlyForAPayOut) {
    const PayOutCase& c = GetParam();
    multiplier.Value = c.multiplier;
    // A balance of 100 tells adding from overwriting: 25 points at 0.5 must end at 112, not at 12.
    SetCurrency(100);
    WinAndShow(c.score);
    EXPECT_EQ(amount->CurrentValue(), c.paid) << "the summary shows the amount of one pay-out from the start";

    Seconds(0.45f);
    EXPECT_EQ(Currency(), 100);
    EXPECT_EQ(coins->plays, 0);
    Seconds(0.1f);
    EXPECT_EQ(Currency(), 100 + c.paid);
    EXPECT_EQ(coins->plays, 1) << "the coin effect plays at the pay-out, also for nothing";

    // Runs on to about 4.55 s, past the fade of the decline button, so a button that is still
    // missing is withheld and not merely late.
    Seconds(4.0f);
    EXPECT_EQ(Currency(), 100 + c.paid);
    EXPECT_EQ(LevelIndex(), 1);
    EXPECT_TRUE(Offered(*next.group));
    if (c.paid > 0) {
        EXPECT_TRUE(Offered(*multiply.group));
        EXPECT_TRUE(Offered(*decline.group));
    } else {
        EXPECT_TRUE(Withdrawn(*multiply.group));
        EXPECT_TRUE(Withdrawn(*decline.group));
    }
}

// Nothing is earned in two ways, by a score of 0 and by a factor of 0. The cut shows in 25 at 0.5,
// which is 12.5 and pays 12, and in 7 at 0.3, which is 2.1 and pays 2.
INSTANTIATE_TEST_SUITE_P(Scores, LevelSummaryPayOutTest,
                         testing::Values(PayOutCase{0, 0.5f, 0}, PayOutCase{25, 0.5f, 12},
                                         PayOutCase{40, 1.5f, 60}, PayOutCase{7, 0.3f, 2},
                                         PayOutCase{90, 0.0f, 0}));

TEST_F(LevelSummaryTest, TheButtonsPopInOneAfterTheOtherAndTheDeclineFadesInLast) {
    WinAndShow(20);
    // At 1.8 s the next button is past half its size but takes no input, while multiply still has
    // scale 0. Next is ready at 1.9 s and multiply at 2.25 s.
    Seconds(1.8f);
    EXPECT_FALSE(next.group->BlocksRaycasts());
    EXPECT_GT(next.group->GetTransform().LocalScale().x, 0.5f) << "popping in from 1.5 s";
    EXPECT_EQ(multiply.group->GetTransform().LocalScale().x, 0.0f);
    Seconds(0.1f);
    EXPECT_TRUE(Offered(*next.group));
    EXPECT_FALSE(multiply.group->BlocksRaycasts());
    Seconds(0.35f);
    EXPECT_TRUE(Offered(*multiply.group));

    Seconds(1.9f);  // 4.15 s
    EXPECT_EQ(decline.group->Alpha(), 0.0f);
    EXPECT_FALSE(decline.group->BlocksRaycasts());
    Seconds(0.2f);
    EXPECT_GT(decline.group->Alpha(), 0.0f);
    EXPECT_FALSE(decline.group->BlocksRaycasts()) << "input only once the fade is over";
    Seconds(0.25f);  // 4.6 s
    EXPECT_TRUE(Offered(*decline.group));
}

struct ProgressCase {
    int before;
    int score;
    int completedIndex;  // the saved level index while the level ran
    int after;
};

class LevelSummaryProgressTest : public LevelSummaryTest, public testing::WithParamInterface<ProgressCase> {};

// The curve is read at the advanced index, the 1-based number of the completed level: 1.0 per point
// after level 1, 0.5 after level 2.
TEST_P(LevelSummaryProgressTest, AddsTheTruncatedProgressOfTheCompletedLevelUpToOneHundred) {
    const ProgressCase& c = GetParam();
    curve.Value = engine::AnimationCurve::Linear(1.0f, 1.0f, 2.0f, 0.5f);
    SaveRewardProgress(c.before);
    // The index has to be set before the win, because Finish puts it into the event and the
    // summary advances it from there.
    GameState::Default().Get<LevelIndexSavable>()->SetValue(c.completedIndex);
    WinAndShow(c.score);
    Seconds(0.6f);
    EXPECT_EQ(SavedRewardProgress(), c.after);
    EXPECT_EQ(LevelIndex(), c.completedIndex + 1);
}

// 31 points at saved index 1 are read at 2 on the curve: 31 times 0.5 is 15.5, saved as 15. 95
// plus 20 stops at 100, and progress already at 100 stays there although 25 more were earned.
INSTANTIATE_TEST_SUITE_P(Progress, LevelSummaryProgressTest,
                         testing::Values(ProgressCase{0, 30, 0, 30}, ProgressCase{0, 31, 1, 15},
                                         ProgressCase{95, 20, 0, 100}, ProgressCase{100, 50, 1, 100},
                                         ProgressCase{10, 0, 0, 10}));

TEST_F(LevelSummaryTest, TheMultiplyAdPaysTheSameAmountOnceMoreAndLeavesOneSecondLater) {
    Recorder<AdRequested> requests;
    Recorder<LevelSummaryFinished> finished;
    WinAndShow(50);
    Seconds(2.3f);
    ASSERT_TRUE(Offered(*multiply.group));
    ASSERT_EQ(Currency(), 50);

    multiply.button->Press();
    ASSERT_EQ(requests.Count(), 1u);
    EXPECT_EQ(requests.Last().AdType, AdType::Rewarded);
    EXPECT_EQ(requests.Last().SourceId, "MultiplyCurrency");
    EXPECT_TRUE(requests.Last().IgnoreNoAds);
    EXPECT_TRUE(Withdrawn(*next.group));
    EXPECT_TRUE(Withdrawn(*multiply.group));

    AnswerAd("MultiplyCurrency", AdResult::Watched);
    Seconds(0.9f);
    EXPECT_EQ(Currency(), 100);
    EXPECT_EQ(coins->plays, 2);
    EXPECT_EQ(finished.Count(), 0u);
    Seconds(0.2f);
    EXPECT_EQ(finished.Count(), 1u);
    Seconds(2.0f);
    EXPECT_EQ(Currency(), 100) << "paid exactly twice";
    EXPECT_EQ(LevelIndex(), 1) << "advanced once per shown summary";
    EXPECT_TRUE(Hidden(*panel));
    EXPECT_EQ(finished.Count(), 1u);
}

TEST_F(LevelSummaryTest, AnAdThatIsNotWatchedBringsTheButtonsBackAndGrantsNothing) {
    WinAndShow(40);
    Seconds(4.5f);
    for (const AdResult result : {AdResult::NoConnection, AdResult::NotReady, AdResult::Skipped}) {
        SCOPED_TRACE(static_cast<int>(result));
        multiply.button->Press();
        ASSERT_TRUE(Withdrawn(*decline.group));
        AnswerAd("MultiplyCurrency", result);
        EXPECT_TRUE(Offered(*next.group));
        EXPECT_TRUE(Offered(*multiply.group));
        EXPECT_TRUE(Offered(*decline.group));
    }
    // This request stays open while answers for other sources arrive, one of them even watched.
    // The balance of 40 is the first pay-out alone.
    multiply.button->Press();
    AnswerAd("Revive", AdResult::Watched);
    AnswerAd("Reward", AdResult::Skipped);
    Seconds(2.0f);
    EXPECT_TRUE(Withdrawn(*multiply.group)) << "other sources are ignored";
    EXPECT_EQ(Currency(), 40);
    EXPECT_TRUE(Shown(*panel));
}

TEST_F(LevelSummaryTest, AnEarlyAdRequestLeavesTheDeclineToFadeInAtItsTime) {
    WinAndShow(10);
    Seconds(2.3f);
    // The request is left unanswered, so nothing brings back next and multiply. The decline comes
    // later on the timeline and is the one button offered at about 4.65 s.
    multiply.button->Press();
    Seconds(1.8f);  // 4.1 s
    EXPECT_EQ(decline.group->Alpha(), 0.0f);
    Seconds(0.55f);
    EXPECT_TRUE(Offered(*decline.group)) << "hiding the buttons does not stop the timeline";
    EXPECT_TRUE(Withdrawn(*next.group));
    EXPECT_TRUE(Withdrawn(*multiply.group));
}

struct LeaveCase {
    const char* name;
    int progress;
    bool rewardPanel;
    bool animated;
    bool rewardRequested;
};

class LevelSummaryLeaveTest : public LevelSummaryTest, public testing::WithParamInterface<LeaveCase> {};

TEST_P(LevelSummaryLeaveTest, LeavesByEitherButtonFadingBelowFullProgressAndVanishingAtIt) {
    const LeaveCase& c = GetParam();
    if (c.rewardPanel) {
        Activate(MakePanel<RewardPanel>("Reward"));
    }
    // The recorders are made anew for each button, so their counts start at zero. Index and
    // progress are set again, because the pass before advanced the index and an opened reward
    // panel resets the progress.
    for (GroupedButton* leave : {&next, &decline}) {
        Recorder<LevelSummaryFinished> finished;
        Recorder<RewardPanelRequested> requested;
        GameState::Default().Get<LevelIndexSavable>()->SetValue(0);
        SaveRewardProgress(c.progress);
        // A curve of 0 keeps the saved progress as given. With a factor of 1 the 10 points would
        // lift 99 to 100 and turn the first case into the full one.
        curve.Value = engine::AnimationCurve::Constant(0.0f);
        WinAndShow(10);
        Seconds(4.6f);

        leave->button->Press();
        EXPECT_TRUE(Withdrawn(*next.group));
        EXPECT_TRUE(Withdrawn(*decline.group));
        EXPECT_EQ(finished.Count(), c.rewardRequested ? 0u : 1u);
        EXPECT_EQ(requested.Count(), c.rewardRequested ? 1u : 0u);
        Frames(2);
        EXPECT_EQ(Hidden(*panel), !c.animated) << "at full progress the summary disappears at once";
        Seconds(0.3f);
        EXPECT_TRUE(Hidden(*panel));
    }
}

// Full progress makes the summary vanish at once in both of its cases, but the hand-over also
// needs a reward panel in the scene. Without one the summary raises LevelSummaryFinished itself.
INSTANTIATE_TEST_SUITE_P(Progress, LevelSummaryLeaveTest,
                         testing::Values(LeaveCase{"Below", 99, true, true, false},
                                         LeaveCase{"FullWithRewardPanel", 100, true, false, true},
                                         LeaveCase{"FullWithoutRewardPanel", 100, false, false, false}),
                         [](const testing::TestParamInfo<LeaveCase>& param) { return param.param.name; });

}  // namespace
