/*
 * Covers the developer helpers: the hidden click series that switches developer mode, the panel
 * and objects that follow it, the button that wipes saved data, the level slider and the slot that
 * builds a tools template. Most of them talk through shared settings and events, so the tests act
 * on one component and then look at the settings, the recorded events or another object. Where
 * fields have to be set before a component starts, the object is created inactive and activated
 * afterwards.
 */
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/preference_store.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/time.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/core/events/level_events.h"
#include "game/core/prefs.h"
#include "game/flow/custom_level.h"
#include "game/flow/levels_manager.h"
#include "game/screens/developer_panel.h"
#include "game/screens/developer_tools.h"
#include "game/screens/level_transition_panel.h"
#include "game/core/events/screen_events.h"
#include "tests/game/screens/settings_fixture.h"

namespace {

// Reads the same default settings object that the toggle writes to, so a test sees the stored mode
// and not a copy held by the toggle.
bool DeveloperMode() {
    return GameSettings::Default().Get<DeveloperModeSavable>()->Value();
}

class DeveloperModeTest : public SettingsScreensTest {
protected:
    // Clicks with the given real-time gaps before each one (binary fractions, so that sums are exact).
    void ClickAfter(DeveloperModeToggle& toggle, const std::vector<float>& gaps) {
        // Time advances before each click, so the first gap lies ahead of the first click and a
        // series of n gaps gives n clicks.
        for (const float gap : gaps) {
            Frames(1, gap);
            toggle.Click();
        }
    }
    static std::vector<float> Quick(int clicks) {
        return std::vector<float>(static_cast<size_t>(clicks), 0.125f);
    }
};

// One run of clicks with the number of mode changes it should cause. The name also becomes the
// test's name, so it has to be made of letters and digits.
struct ClickSeries {
    const char* name;
    std::vector<float> gaps;
    int toggles;
};

class DeveloperModeSeriesTest : public DeveloperModeTest,
                                public ::testing::WithParamInterface<ClickSeries> {};

TEST_P(DeveloperModeSeriesTest, QuickClicksToggleTheModeAndAPauseRestartsTheSeries) {
    const ClickSeries& c = GetParam();
    DeveloperModeToggle& toggle = *Create("Title").AddComponent<DeveloperModeToggle>();
    // A full second, longer than the 0.5 s that ends a series, lies between the toggle's creation
    // and the first click.
    Frames(1, 1.0f);
    Recorder<DeveloperPanelRequested> requests;
    ClickAfter(toggle, c.gaps);
    EXPECT_EQ(requests.Count(), static_cast<size_t>(c.toggles)) << "each toggle opens the panel, on or off";
    // The mode is off at the start, so an odd number of toggles leaves it on: nineteen clicks
    // toggle three times and end with it on.
    EXPECT_EQ(DeveloperMode(), c.toggles % 2 == 1);
}

// Takes the first list by value and appends to that copy, so the calls can be nested to build one
// long series.
std::vector<float> Join(std::vector<float> a, const std::vector<float>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The toggling click counts as the first of the next series, so toggles fall on clicks 7, 13 and
// 19. In APauseRestartsAtThatClick the click after 0.5 s sets the count to 1 and five more reach
// only 6; in APauseThenSixQuick six more reach 7 and toggle once.
INSTANTIATE_TEST_SUITE_P(
    Clicks, DeveloperModeSeriesTest,
    ::testing::Values(
        ClickSeries{"SixQuickDoNothing", std::vector<float>(6, 0.125f), 0},
        ClickSeries{"SevenQuickToggle", std::vector<float>(7, 0.125f), 1},
        ClickSeries{"SixMoreQuickToggleBack", std::vector<float>(13, 0.125f), 2},
        ClickSeries{"NineteenQuickToggleThrice", std::vector<float>(19, 0.125f), 3},
        ClickSeries{"JustUnderTheTimeoutCounts", std::vector<float>(7, 0.4375f), 1},
        // A pause of 0.5 s or more starts a new series at that click, which then needs six more.
        ClickSeries{"APauseRestartsAtThatClick",
                    Join(std::vector<float>(4, 0.125f), Join({0.5f}, std::vector<float>(5, 0.125f))), 0},
        ClickSeries{"APauseThenSixQuick",
                    Join(std::vector<float>(4, 0.125f), Join({0.8f}, std::vector<float>(6, 0.125f))), 1}),
    [](const ::testing::TestParamInfo<ClickSeries>& tested) { return std::string(tested.param.name); });

TEST_F(DeveloperModeTest, TheSeriesCountsUnscaledTime) {
    DeveloperModeToggle& toggle = *Create("Title").AddComponent<DeveloperModeToggle>();
    // With a scale of 0 scaled time stands still, and the seven clicks still have to toggle the
    // mode.
    engine::Time::SetTimeScale(0.0f);
    ClickAfter(toggle, Quick(7));
    // The time scale is global, so it is put back before the results are checked.
    engine::Time::SetTimeScale(1.0f);
    EXPECT_TRUE(DeveloperMode());
    EXPECT_EQ(toggle.counter, 1) << "the series restarts at 1";
}

TEST_F(DeveloperModeTest, ThePanelOpensOnRequestAndClosesOnTheWayHome) {
    DeveloperPanel& panel = MakePanel<DeveloperPanel>("Developer");
    DeveloperButton& button = *Child(*canvas, "DevButton").AddComponent<DeveloperButton>();
    Activate(panel);
    Frames(2);
    // The panel must have settled out of sight first; otherwise seeing it later would prove
    // nothing about the button.
    ASSERT_TRUE(Hidden(panel));
    Recorder<VibrationRequested> clicks;
    // The test gives the button no link to the panel, so the panel can only open through the
    // request event.
    button.Click();
    // Leaves time for the panel to finish moving before it is judged.
    Frames(30);
    EXPECT_TRUE(Shown(panel));
    EXPECT_EQ(clicks.Count(), 0u) << "the developer button gives no feedback";
    BackToHomeRequested::Raise();
    Frames(30);
    EXPECT_TRUE(Hidden(panel));
}

TEST_F(DeveloperModeTest, VisibilityFollowsTheModeAlsoWhileHidden) {
    engine::GameObject& tool = Create("DevOnly");
    tool.AddComponent<DeveloperModeVisibility>();
    // The object starts out active, and one frame is enough for it to switch itself off.
    Frames(1);
    EXPECT_FALSE(tool.ActiveSelf()) << "off by default";

    DeveloperModeToggle& toggle = *Create("Title").AddComponent<DeveloperModeToggle>();
    Frames(1, 1.0f);
    ClickAfter(toggle, Quick(7));
    EXPECT_TRUE(tool.ActiveSelf()) << "it kept listening while inactive";
    // A change to another setting raises the same kind of notification, which must not be taken
    // for a change of mode.
    GameSettings::Default().Get<FakeAdsSavable>()->SetValue(true);
    EXPECT_TRUE(tool.ActiveSelf()) << "other settings leave it as it is";
    // Six clicks suffice here, because the click that switched the mode on already counts as the
    // first of this series and no long pause lies in between.
    ClickAfter(toggle, Quick(6));
    EXPECT_FALSE(tool.ActiveSelf());
}

class ClearPrefsTest : public SettingsScreensTest {};

TEST_F(ClearPrefsTest, DeletesEverySavedValueAndReloadsTheScene) {
    // Each value set here differs from the one expected after the wipe, so a setting that was left
    // untouched would be noticed.
    GameState::Default().Get<LevelIndexSavable>()->SetValue(7);
    GameState::Default().Get<CurrencySavable>()->SetValue(950);
    GameState::Default().Get<RewardProgressSavable>()->SetValue(40);
    GameState::Default().Get<PolicyAcceptedSavable>()->SetValue(true);
    GameState::Default().Get<CollectionSavable>()->Unlock("BigKing");
    GameState::Default().Get<PlayerSkeenSavable>()->SetValue("BigKing");
    GameState::Default().Get<SmallSkeenSavable>()->SetValue("SmallPirate");
    GameState::Default().Get<LastUnlockedCollectibleSavable>()->SetValue("BigKing");
    GameSettings::Default().Get<MusicSettingSavable>()->SetValue(false);
    GameSettings::Default().Get<AudioSettingSavable>()->SetValue(false);
    GameSettings::Default().Get<VibrationsSettingSavable>()->SetValue(false);
    GameSettings::Default().Get<DeveloperModeSavable>()->SetValue(true);
    GameSettings::Default().Get<FakeAdsSavable>()->SetValue(true);
    // These three are plain preference keys without a savable object, so they are checked by their
    // presence in the store.
    Prefs::SetInt("Rated", 1);
    Prefs::SetString("LastSession", "2024-05-01 10:00:00");
    Prefs::SetInt("ConsecutiveDaysCount", 3);

    ClearPrefsButton& button = *Create("Clear").AddComponent<ClearPrefsButton>();
    engine::ui::PointerEventData click;
    // Calls the click handler directly, so neither a canvas nor an event system is needed.
    button.OnPointerClick(click);

    EXPECT_TRUE(engine::SceneManager::LoadPending()) << "the scene starts again at the end of the frame";
    for (const char* key : {"Rated", "LastSession", "ConsecutiveDaysCount"}) {
        EXPECT_FALSE(Prefs::HasKey(key)) << key;
    }
    // The reload is still pending at this point, so these reads show that the savable objects
    // already in memory went back to their defaults, not only the stored keys.
    EXPECT_EQ(GameState::Default().Get<LevelIndexSavable>()->Value(), 0);
    EXPECT_EQ(GameState::Default().Get<CurrencySavable>()->Value(), 0);
    EXPECT_EQ(GameState::Default().Get<RewardProgressSavable>()->Value(), 0);
    EXPECT_FALSE(GameState::Default().Get<PolicyAcceptedSavable>()->Value());
    EXPECT_FALSE(GameState::Default().Get<CollectionSavable>()->IsUnlocked("BigKing"));
    // Worn skins fall back to the default skin of their form rather than to an empty id.
    EXPECT_EQ(GameState::Default().Get<PlayerSkeenSavable>()->Value(), "BigDefault");
    EXPECT_EQ(GameState::Default().Get<SmallSkeenSavable>()->Value(), "SmallDefault");
    EXPECT_EQ(GameState::Default().Get<LastUnlockedCollectibleSavable>()->Value(), "");
    EXPECT_TRUE(GameSettings::Default().Get<MusicSettingSavable>()->Value());
    EXPECT_TRUE(GameSettings::Default().Get<AudioSettingSavable>()->Value());
    EXPECT_TRUE(GameSettings::Default().Get<VibrationsSettingSavable>()->Value());
    EXPECT_FALSE(GameSettings::Default().Get<DeveloperModeSavable>()->Value());
    EXPECT_FALSE(GameSettings::Default().Get<FakeAdsSavable>()->Value());
}

// The slider counts levels from 1 while the saved index starts at 0, so saved index 2 is shown as
// 3. The first change of value only updates the label and marks the slider as initialised; later
// changes save the index and start the level.
class LevelSelectTest : public SettingsScreensTest {
protected:
    // The slider on an inactive object, so that its fields are set before it is created.
    LevelSelectSlider& MakeSelect(float maxValue = 10.0f) {
        engine::GameObject& object = Child(*canvas, "LevelSelect");
        object.SetActive(false);
        engine::ui::Slider& control = *object.AddComponent<engine::ui::Slider>();
        // The minimum of 1 is also the value shown for saved index 0, a case in which enabling
        // changes nothing.
        control.SetMinValue(1.0f);
        control.SetMaxValue(maxValue);
        control.SetWholeNumbers(true);
        LevelSelectSlider& select = *object.AddComponent<LevelSelectSlider>();
        select.slider = &control;
        select.levelIndexLabel = &Label(object, "1");
        return select;
    }
};

TEST_F(LevelSelectTest, EnablingShowsTheSavedLevelAndChangesNothing) {
    // Set before the recorders exist, so the test's own change is not among those counted.
    SetLevelIndex(2);
    LevelSelectSlider& select = MakeSelect();
    Recorder<LevelTransitionStarted> transitions;
    Recorder<SavableChanged> changes;
    Activate(select);
    EXPECT_EQ(select.slider->Value(), 3.0f);
    EXPECT_EQ(select.levelIndexLabel->GetText(), "3");
    // Enabling moved the slider from 1 to 3, and that change served as the first notification,
    // which is why nothing was saved or started.
    EXPECT_TRUE(select.isInitialized);
    EXPECT_EQ(transitions.Count(), 0u);
    EXPECT_EQ(changes.Count(), 0u);
}

TEST_F(LevelSelectTest, MovingToFiveSavesIndexFourAndSpawnsItWithoutTheTransitionCover) {
    // An index other than 0 makes enabling move the slider and use up the first notification, so
    // the move to 5 below already counts as a real choice.
    SetLevelIndex(2);
    LevelTransitionPanel& cover = MakePanel<LevelTransitionPanel>("Transition");
    // The cover is active and listening, so it staying hidden later is its reaction to this kind
    // of transition and not a lack of events.
    Activate(cover);
    LevelSelectSlider& select = MakeSelect();
    Activate(select);
    Frames(2);
    Recorder<LevelTransitionStarted> transitions;
    Recorder<LevelTransitionFinished> finished;

    select.slider->SetValue(5.0f);
    EXPECT_EQ(GameState::Default().Get<LevelIndexSavable>()->Value(), 4);
    EXPECT_EQ(select.levelIndexLabel->GetText(), "5");
    EXPECT_EQ(transitions.Count(), 1u);
    // Sixty frames give a cover that did react enough time to appear and to report its end.
    Frames(60);
    EXPECT_TRUE(Hidden(cover)) << "no transition panel is involved";
    EXPECT_EQ(finished.Count(), 0u);

    // Shown again later, the slider moves to the saved level without spawning it again.
    select.GetGameObject().SetActive(false);
    SetLevelIndex(6);
    // The slider goes from 5 to 7 on being enabled. It is already initialised, so this change
    // counts like a player's move and brings the transitions to two.
    select.GetGameObject().SetActive(true);
    EXPECT_EQ(select.slider->Value(), 7.0f);
    EXPECT_EQ(transitions.Count(), 2u) << "once created, every value change spawns";
}

TEST_F(LevelSelectTest, TheFirstNotificationOnlyUpdatesTheLabelEvenWhenItComesFromThePlayer) {
    // The saved level already equals the slider's value, so enabling notifies nothing.
    LevelSelectSlider& select = MakeSelect();
    Activate(select);
    // Without a change of value there was no notification, so the first one is still to come.
    ASSERT_FALSE(select.isInitialized);
    Recorder<LevelTransitionStarted> transitions;
    select.slider->SetValue(3.0f);
    EXPECT_EQ(select.levelIndexLabel->GetText(), "3");
    // The label follows to 3 but the saved index stays at 0, because this move was taken as the
    // initial one.
    EXPECT_EQ(GameState::Default().Get<LevelIndexSavable>()->Value(), 0);
    EXPECT_EQ(transitions.Count(), 0u);
    // The second move is the first to be saved: value 4 becomes index 3.
    select.slider->SetValue(4.0f);
    EXPECT_EQ(GameState::Default().Get<LevelIndexSavable>()->Value(), 3);
}

TEST_F(LevelSelectTest, TheRangeCanFollowTheLevelManagersLevelsAndKeepsALaterSavedLevelInReach) {
    CustomLevel first;
    CustomLevel second;
    CustomLevel third;
    engine::GameObject& manager = Create("Levels");
    // The manager stays inactive in this test, and the slider still takes its range from the list
    // of levels.
    manager.SetActive(false);
    manager.AddComponent<LevelsManager>()->customLevels = {&first, &second, &third};

    // The maximum of 99 is deliberately far off, so that finding 3 afterwards shows it was
    // replaced by the number of levels.
    LevelSelectSlider& select = MakeSelect(99.0f);
    select.rangeFromLevelsManager = true;
    Activate(select);
    EXPECT_EQ(select.slider->MinValue(), 1.0f);
    EXPECT_EQ(select.slider->MaxValue(), 3.0f);

    select.GetGameObject().SetActive(false);
    SetLevelIndex(5);
    select.GetGameObject().SetActive(true);
    // Saved index 5 needs the value 6, beyond the three levels. The maximum has to grow before the
    // value is set, as a slider clamps to its range and would otherwise stop at 3.
    EXPECT_EQ(select.slider->MaxValue(), 6.0f);
    EXPECT_EQ(select.slider->Value(), 6.0f);
}

TEST_F(SettingsScreensTest, TheToolsSlotBuildsItsTemplateOrGoesWithoutItWithAWarning) {
    // Starts capturing before either slot is activated, so the warning raised during activation is
    // caught.
    engine::LogCapture log;
    engine::GameObject& slot = Child(*canvas, "Tools");
    slot.SetActive(false);
    slot.AddComponent<DeveloperToolsSlot>()->toolsTemplate = "templates/ui/button.template.json";
    engine::GameObject& broken = Child(*canvas, "Broken");
    broken.SetActive(false);
    broken.AddComponent<DeveloperToolsSlot>()->toolsTemplate = "templates/ui/no_such_tools.template.json";
    slot.SetActive(true);
    broken.SetActive(true);
    // No frame has run since the activation, so the slot builds its template while being switched
    // on. An assertion rather than an expectation, because the next line reads child 0.
    ASSERT_EQ(slot.GetTransform().ChildCount(), 1);
    EXPECT_NE(slot.GetTransform().GetChild(0).GetGameObject().GetComponent<engine::ui::Button>(), nullptr);
    // A missing template leaves the slot empty and in place, and the warning names the file that
    // could not be used.
    EXPECT_EQ(broken.GetTransform().ChildCount(), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no_such_tools"));
}

}  // namespace
