/*
 * Checks the back-to-home button and the component that shrinks it once a level is over. A play
 * request puts the button into level mode, where a click pauses the game and raises LevelFinished
 * as exited; outside a level a click only asks for the home screen. A finished transition returns
 * it to menu mode. The hider follows both the static level events and the hub's own signals, and
 * it must leave the hub when destroyed.
 */
#include <string>

#include "game/core/events/level_events.h"
#include "game/screens/back_to_home_button.h"
#include "game/core/events/screen_events.h"
#include "tests/game/screens/screens_fixture.h"

namespace {

class BackButtonTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        engine::GameObject& object = Child(*canvas, "Back");
        // Button and hider share one object, so the hider's scaling can be read from the button's
        // transform.
        object.AddComponent<engine::ui::Image>();
        button = object.AddComponent<BackToHomeButton>();
        hider = object.AddComponent<BackHomeButtonHider>();
    }

    [[nodiscard]] float ButtonScale() const { return button->GetTransform().LocalScale().x; }

    BackToHomeButton* button = nullptr;
    BackHomeButtonHider* hider = nullptr;
};

TEST_F(BackButtonTest, InALevelAnExitBeforeAnyScoreReportsZeroAfterPausing) {
    Recorder<PauseToggled> pauses;
    Recorder<LevelFinished> finishes;
    Recorder<BackToHomeRequested> homeRequests;
    SetLevelIndex(4);
    LevelStartRequested::Raise(4);
    EXPECT_TRUE(button->isLevel);

    // Made after the play request, so it sees only the two events the click raises. The pause has
    // to come first.
    Recorder<Cindrel::EventProcessed> order;
    button->Click();
    ASSERT_EQ(pauses.Count(), 1u);
    EXPECT_TRUE(pauses.Last().IsPaused);
    ASSERT_EQ(finishes.Count(), 1u);
    EXPECT_EQ(finishes.Last().LevelIndex, 4);
    EXPECT_EQ(finishes.Last().LevelResult, LevelResult::Exited);
    EXPECT_EQ(finishes.Last().TotalScore, 0);
    EXPECT_EQ(homeRequests.Count(), 0u);
    ASSERT_EQ(order.Count(), 2u);
    EXPECT_EQ(order.events[0]->InnerEvent->ClassName(), "PauseToggled");
    EXPECT_EQ(order.events[1]->InnerEvent->ClassName(), "LevelFinished");
}

TEST_F(BackButtonTest, AnExitReportsTheTotalOfTheLastScoreDeliveredEvenFromAnEarlierLevel) {
    Recorder<LevelFinished> finishes;
    // Raised before the level starts, and the start does not clear it: the button keeps the last
    // total it heard, here 30.
    ScoreAdded::Raise(10, 30, engine::Vector3(0.0f));
    LevelStartRequested::Raise(0);
    button->Click();
    EXPECT_EQ(finishes.Last().TotalScore, 30);

    ScoreAdded::Raise(-10, 20, engine::Vector3(0.0f));
    // The first exit leaves the button in level mode, so this click finishes again. It reports the
    // latest total of 20, not a sum.
    button->Click();
    EXPECT_EQ(finishes.Last().TotalScore, 20);
}

TEST_F(BackButtonTest, OnAMenuOnlyHomeIsRequestedAndAfterATransitionTheButtonIsAMenuButtonAgain) {
    Recorder<PauseToggled> pauses;
    Recorder<LevelFinished> finishes;
    Recorder<BackToHomeRequested> homeRequests;
    button->Click();
    EXPECT_EQ(homeRequests.Count(), 1u);
    EXPECT_EQ(finishes.Count(), 0u);
    EXPECT_EQ(pauses.Count(), 0u);

    LevelStartRequested::Raise(0);
    ReviveUsed::Raise();
    EXPECT_TRUE(button->isLevel) << "a revive keeps the level going";
    LevelTransitionFinished::Raise();
    button->Click();
    EXPECT_EQ(homeRequests.Count(), 2u);
    EXPECT_EQ(finishes.Count(), 0u);
}

struct HideCase {
    const char* name;
    // A plain function pointer, so the lambdas below cannot capture anything and are handed the
    // hub as an argument.
    void (*raise)(Events& hub);
};

class BackButtonHiderTest : public BackButtonTest, public ::testing::WithParamInterface<HideCase> {};

TEST_P(BackButtonHiderTest, ShrinksAtTheEndOfALevelAndReturnsAtTheNextStart) {
    LevelStarted::Raise(0, 0, 1.0f);
    EXPECT_EQ(ButtonScale(), 1.0f);
    GetParam().raise(*hub);
    // The button shrinks to a hundredth of its size and not to zero, and does so within the call,
    // with no frame in between.
    EXPECT_FLOAT_EQ(ButtonScale(), 0.01f);
    LevelStarted::Raise(1, 0, 1.0f);
    EXPECT_EQ(ButtonScale(), 1.0f);
}

// The first three endings come through the hub and the last two through LevelFinished, so both
// routes must lead to the same shrinking.
INSTANTIATE_TEST_SUITE_P(
    Endings, BackButtonHiderTest,
    ::testing::Values(HideCase{"Won", [](Events& hub) { hub.LevelWin(); }},
                      HideCase{"Failed", [](Events& hub) { hub.LevelFailed(); }},
                      HideCase{"CameraWin", [](Events& hub) { hub.CameraWin(); }},
                      HideCase{"Finished",
                               [](Events&) { LevelFinished::Raise(0, LevelResult::Completed, 0); }},
                      HideCase{"Exited", [](Events&) { LevelFinished::Raise(0, LevelResult::Exited, 0); }}),
    [](const ::testing::TestParamInfo<HideCase>& param) { return std::string(param.param.name); });

TEST_F(BackButtonTest, TheHiderLeavesTheHubWhenDestroyed) {
    // The counts are read a frame later, once the destruction has been carried out. Zero also
    // means that the hider was the only listener on these signals.
    GetScene().Destroy(*hider);
    Frames(1);
    EXPECT_EQ(hub->LevelWin.Count(), 0u);
    EXPECT_EQ(hub->LevelFailed.Count(), 0u);
    EXPECT_EQ(hub->CameraWin.Count(), 0u);
}

}  // namespace
