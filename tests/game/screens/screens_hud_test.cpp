/*
 * Tests what the player sees during a level: the HUD panel with its size buttons, the score,
 * currency and combo counters, the two progress bars and the level number. Each test builds the
 * small piece of canvas it needs, raises game events and compares texts or slider values. Counters
 * take a new value at once and animate their text towards it, so tests either read the value
 * directly or run frames before they read the text. The giant's size and its transform are static,
 * and the tests that touch them depend on their being put back.
 */
#include <memory>
#include <string>

#include "engine/render/components/text_mesh.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/core/events/level_events.h"
#include "game/core/events/save_events.h"
#include "game/gameplay/giant/player_controller.h"
#include "game/gameplay/giant/player_moving.h"
#include "game/core/events/scale.h"
#include "game/gameplay/obstacles/finish.h"
#include "game/screens/combo_multiplier_counter.h"
#include "game/screens/currency_counter.h"
#include "game/screens/level_index_display.h"
#include "game/screens/level_panel.h"
#include "game/screens/level_progress_bar.h"
#include "game/screens/score_counter.h"
#include "game/screens/track_progress.h"
#include "tests/game/screens/screens_fixture.h"

namespace {

class HudTest : public ScreensTest {
protected:
    void TearDown() override {
        // The size is a static that the button tests change. Without the reset the next test would
        // start with a small giant.
        PlayerController::scale = Scale::Average;
        ScreensTest::TearDown();
    }

    LevelPanel& MakeHud() {
        LevelPanel& hud = MakePanel<LevelPanel>("Level");
        hud.bigButton = &MakeButton(hud, "Big");
        hud.smallButton = &MakeButton(hud, "Small");
        Activate(hud);
        // The frame lets the panel carry out its hide at start, so that callers receive a hidden
        // HUD.
        Frames(1);
        return hud;
    }

    // A counter of type C on a label whose authored text is the key.
    template <class C>
    C& MakeCounter(const std::string& key) {
        engine::GameObject& object = Child(*canvas, "Counter");
        // The label needs its key before the counter is added, because a counter may write its
        // text as soon as it is created, as the currency counter does.
        Label(object, key);
        return *object.AddComponent<C>();
    }
    static std::string TextOf(engine::Component& counter) {
        // The argument includes inactive objects; the combo test reads its number while the combo
        // is hidden.
        return counter.GetComponentInChildren<engine::ui::Text>(true)->GetText();
    }
};

TEST_F(HudTest, ShowsWhileALevelRunsAndHidesWhenItFinishes) {
    LevelPanel& hud = MakeHud();
    EXPECT_TRUE(Hidden(hud));
    LevelStarted::Raise(0, 0, 1.0f);
    Frames(30);
    EXPECT_TRUE(Shown(hud));
    LevelFinished::Raise(0, LevelResult::Failed, 0);
    Frames(30);
    EXPECT_TRUE(Hidden(hud));
    // A revive brings the HUD back by itself, without another LevelStarted.
    ReviveUsed::Raise();
    Frames(30);
    EXPECT_TRUE(Shown(hud));
}

TEST_F(HudTest, ProgressHidesItOnlyWhenItEqualsTheRequiredProgress) {
    LevelPanel& hud = MakeHud();
    LevelStarted::Raise(0, 10, 1.0f);
    Frames(30);
    // The arguments are the amount added, the new total and the required total. The total goes 6,
    // 12, 10 against a requirement of 10, so it jumps over the mark and meets it only on the way
    // back.
    LevelProgressAdded::Raise(6, 6, 10);
    LevelProgressAdded::Raise(6, 12, 10);
    Frames(30);
    EXPECT_TRUE(Shown(hud)) << "progress past the requirement without equalling it keeps the HUD";
    LevelProgressAdded::Raise(-2, 10, 10);
    Frames(30);
    EXPECT_TRUE(Hidden(hud));
}

TEST_F(HudTest, SizeButtonsSetTheGiantsSizeAndSignalOnlyWhenSomeoneListens) {
    LevelPanel& hud = MakeHud();
    LevelStarted::Raise(0, 0, 1.0f);
    Frames(30);
    // Nobody listens to the hub yet, so these presses show that the size changes without a
    // listener.
    hud.bigButton->Press();
    EXPECT_EQ(PlayerController::scale, Scale::Big);
    hud.smallButton->Press();
    EXPECT_EQ(PlayerController::scale, Scale::Small);

    int big = 0;
    int small = 0;
    // The callbacks are kept in variables because Remove is given the same ones as Add. They refer
    // to local counts, so they have to leave the hub before the test returns.
    auto countBig = [&big] { ++big; };
    auto countSmall = [&small] { ++small; };
    hub->Big.Add(countBig);
    hub->Small.Add(countSmall);
    hud.bigButton->Press();
    hud.bigButton->Press();
    hud.smallButton->Press();
    EXPECT_EQ(big, 2);
    EXPECT_EQ(small, 1);
    EXPECT_EQ(PlayerController::scale, Scale::Small);
    hub->Big.Remove(countBig);
    hub->Small.Remove(countSmall);
}

TEST_F(HudTest, TheScoreRestartsAtEachLevelAndCountsToEachNewTotal) {
    ScoreCounter& score = MakeCounter<ScoreCounter>("ScoreFormat");
    ScoreAdded::Raise(10, 10, engine::Vector3(0.0f));
    Frames(40);
    EXPECT_EQ(TextOf(score), "Score 10");

    LevelStarted::Raise(1, 0, 1.0f);
    // No frames have run since the level started: the drop to 0 is immediate, while gains count
    // up.
    EXPECT_EQ(TextOf(score), "Score 0");
    ScoreAdded::Raise(10, 10, engine::Vector3(0.0f));
    ScoreAdded::Raise(10, 20, engine::Vector3(0.0f));
    // The value is already the newest total although the text still has to get there.
    EXPECT_EQ(score.CurrentValue(), 20);
    Frames(40);
    EXPECT_EQ(TextOf(score), "Score 20");
}

TEST_F(HudTest, TheCurrencyCounterStartsAtTheSavedAmountAndFollowsOnlyCurrencyChanges) {
    // The amount is saved before the counter exists, so the text right after creation shows what
    // the counter read for itself.
    GameState::Default().Get<CurrencySavable>()->SetValue(250);
    CurrencyCounter& coins = MakeCounter<CurrencyCounter>("CurrencyFormat");
    EXPECT_EQ(TextOf(coins), "250");

    SetLevelIndex(3);
    // A change that names no savable must leave the counter alone, and so must the new level
    // index.
    SavableChanged::Raise(nullptr);
    EXPECT_EQ(coins.CurrentValue(), 250);

    GameState::Default().Get<CurrencySavable>()->SetValue(300);
    // Nothing was raised by hand here: setting the savable is enough to reach the counter.
    EXPECT_EQ(coins.CurrentValue(), 300);
    Frames(40);
    EXPECT_EQ(TextOf(coins), "300");
}

TEST_F(HudTest, TheComboShowsOnlyAboveOneAndHidesAtEachLevelStart) {
    engine::GameObject& object = Child(*canvas, "Combo");
    Label(Child(object, "Number"), "ComboFormat");
    Counter* number = object.GetTransform().GetChild(0).GetGameObject().AddComponent<Counter>();
    ComboMultiplierCounter* combo = object.AddComponent<ComboMultiplierCounter>();
    // The combo finds its number among its children when it is added, so the child must be
    // complete by then.
    ASSERT_EQ(combo->counter.Get(), number);

    LevelStarted::Raise(0, 0, 1.0f);
    EXPECT_FALSE(object.ActiveSelf());
    EXPECT_EQ(number->AnimatedValue(), 0);

    ComboMultiplierChanged::Raise(3);
    EXPECT_TRUE(object.ActiveSelf());
    Frames(40);
    EXPECT_EQ(TextOf(*number), "x3");

    ComboMultiplierChanged::Raise(1);
    EXPECT_FALSE(object.ActiveSelf());
    EXPECT_EQ(TextOf(*number), "x1") << "hidden, the counter shows the value at once";
}

TEST_F(HudTest, TheProgressBarRunsFromZeroToOneOverTheRequiredProgress) {
    engine::GameObject& object = Child(*canvas, "Progress");
    engine::ui::Slider* slider = object.AddComponent<engine::ui::Slider>();
    LevelProgressBar* bar = object.AddComponent<LevelProgressBar>();
    // A value left over from before, which the start of the level must wipe.
    slider->SetValueWithoutNotify(0.7f);

    LevelStarted::Raise(0, 4, 1.0f);
    EXPECT_EQ(slider->Value(), 0.0f);
    LevelProgressAdded::Raise(1, 1, 4);
    LevelProgressAdded::Raise(2, 3, 4);
    Frames(40);
    // The totals are 1 and then 3 of 4, so the bar ends at 3 / 4 = 0.75.
    EXPECT_FLOAT_EQ(slider->Value(), 0.75f);
    EXPECT_FLOAT_EQ(bar->CurrentValue(), 0.75f);

    // This game requires no progress: a progress event then never fills the bar with nonsense.
    LevelStarted::Raise(1, 0, 1.0f);
    // Dividing 0 by 0 would give NaN, which is not equal to 0, so the check below would catch it.
    LevelProgressAdded::Raise(0, 0, 0);
    Frames(40);
    EXPECT_EQ(slider->Value(), 0.0f);
}

TEST_F(HudTest, TheTrackBarFollowsTheGiantFromItsStartToTheFinishWhileTheLevelRuns) {
    engine::Transform& giant = Create("Giant").GetTransform();
    giant.SetPosition({0.0f, 0.0f, 10.0f});
    PlayerMoving::movingTransform = &giant;
    Create("Finish").AddComponent<Finish>()->GetTransform().SetPosition({0.0f, 1.5f, 210.0f});
    engine::GameObject& object = Child(*canvas, "Progress");
    engine::ui::Slider* slider = object.AddComponent<engine::ui::Slider>();
    object.AddComponent<TrackProgress>();

    giant.SetPosition({0.0f, 0.0f, 60.0f});
    Frames(1);
    EXPECT_EQ(slider->Value(), 0.0f) << "nothing before the level starts";

    // Back to z = 10, the start from which the bar measures: the finish at 210 is 200 away.
    giant.SetPosition({0.0f, 0.0f, 10.0f});
    LevelStarted::Raise(0, 0, 1.0f);
    giant.SetPosition({2.0f, 0.0f, 60.0f});
    Frames(1);
    // (60 - 10) / 200 = 0.25. The sideways step to x = 2 and the finish's height do not count.
    EXPECT_FLOAT_EQ(slider->Value(), 0.25f);
    giant.SetPosition({0.0f, 0.0f, 230.0f});
    Frames(1);
    // (230 - 10) / 200 = 1.1, which the bar holds at 1.
    EXPECT_FLOAT_EQ(slider->Value(), 1.0f);

    LevelFinished::Raise(0, LevelResult::Failed, 0);
    // Had the bar still followed the giant, this position would pull it back to 0.5.
    giant.SetPosition({0.0f, 0.0f, 110.0f});
    Frames(1);
    EXPECT_FLOAT_EQ(slider->Value(), 1.0f) << "a finished level keeps its bar";
    // The static pointer would otherwise outlive the giant, which belongs to this test's scene.
    PlayerMoving::movingTransform = nullptr;
}

// The shown number is index + offset + 1: {4, 2} gives 4 + 2 + 1 = 7.
struct NumberCase {
    int levelIndex;
    int offset;
    const char* shown;
};

class LevelNumberTest : public HudTest, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(LevelNumberTest, ShowsTheSavedIndexPlusOffsetPlusOneInBothKindsOfDisplay) {
    const NumberCase& c = GetParam();
    SetLevelIndex(c.levelIndex);
    engine::GameObject& ui = Child(*canvas, "Level Number");
    Label(ui, "LevelFormat");
    LevelIndexDisplay* display = ui.AddComponent<LevelIndexDisplay>();
    display->offset = c.offset;
    // The display was enabled before it got its offset, so it has to be asked to write its text
    // again.
    display->Refresh();

    engine::GameObject& world = Create("Road Number");
    // Built inactive, so that the text key and the offset are in place when the object is first
    // enabled. It therefore needs no Refresh.
    world.SetActive(false);
    world.AddComponent<engine::TextMesh>()->SetText("LevelFormat");
    world.AddComponent<LevelIndexDisplaySceneObject>()->offset = c.offset;
    world.SetActive(true);

    EXPECT_EQ(display->text->GetText(), c.shown);
    EXPECT_EQ(world.GetComponent<engine::TextMesh>()->GetText(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Offsets, LevelNumberTest,
                         ::testing::Values(NumberCase{0, 0, "Level 1"}, NumberCase{0, 1, "Level 2"},
                                           NumberCase{11, 0, "Level 12"}, NumberCase{4, 2, "Level 7"}));

TEST_F(HudTest, TheLevelNumberRefreshesWhenEnabledAndOnEveryTransitionButNotOtherwise) {
    engine::GameObject& ui = Child(*canvas, "Level Number");
    Label(ui, "LevelFormat");
    LevelIndexDisplay* display = ui.AddComponent<LevelIndexDisplay>();
    EXPECT_EQ(display->text->GetText(), "Level 1");

    SetLevelIndex(1);
    // The display does not listen to the savable; the old number stays until a transition or the
    // next enable.
    EXPECT_EQ(display->text->GetText(), "Level 1");
    LevelTransitionStarted::Raise();
    EXPECT_EQ(display->text->GetText(), "Level 2");

    SetLevelIndex(2);
    ui.SetActive(false);
    ui.SetActive(true);
    EXPECT_EQ(display->text->GetText(), "Level 3");
}

}  // namespace
