/*
 * Checks when the home screen shows, hides or starts a level, and how its play button reaches it
 * through a binding. The panels are built inactive, the tests set the saved state and the fields
 * first, and Activate then lets the panels read them. After that the tests press buttons or raise
 * flow events, run some frames and look at the panels and at the recorded events. Two
 * parameterised suites cover the skip of the menu at the first level and the events that show or
 * hide the home screen.
 */
#include <string>

#include "engine/core/log.h"
#include "game/core/events/level_events.h"
#include "game/screens/button_click_binding.h"
#include "game/screens/currency_panel.h"
#include "game/screens/home_panel.h"
#include "game/screens/policy_panel.h"
#include "game/core/events/screen_events.h"
#include "tests/game/screens/screens_fixture.h"

namespace {

class HomeScreenTest : public ScreensTest {
protected:
    // The home screen with its play button wired by a binding, as the scene wires it.
    HomePanel& MakeHome(bool hideMenuAtLvl1 = false) {
        HomePanel& home = MakePanel<HomePanel>("Home");
        home.playButton = &MakeButton(home, "Play");
        home.collectionButton = &MakeButton(home, "Collection");
        home.levelIndexDisplay = &Child(*Content(home), "Level Number");
        home.hideMenuAtLvl1 = hideMenuAtLvl1;
        // The binding names its method as component type and method name, and looks it up on the
        // target object when the panel is activated. Until then a test can still put another name
        // in its place, as ClickBindingTest does.
        ButtonClickBinding* binding = home.playButton->GetGameObject().AddComponent<ButtonClickBinding>();
        binding->button = home.playButton.Get();
        binding->target = &home.GetGameObject();
        binding->method = "HomePanel.OnPlayButtonClicked";
        return home;
    }
    PolicyPanel& MakePolicy() {
        PolicyPanel& policy = MakePanel<PolicyPanel>("Policy");
        policy.acceptButton = &MakeButton(policy, "Accept");
        return policy;
    }
};

TEST_F(HomeScreenTest, OnFirstLaunchOnlyThePolicyShowsUntilItIsAcceptedThenHomeShowsAtOnce) {
    // Recording starts before the panels are activated, because the policy gives its feedback
    // while it shows itself.
    Recorder<VibrationRequested> clicks;
    PolicyPanel& policy = MakePolicy();
    HomePanel& home = MakeHome();
    CurrencyPanel& currency = MakePanel<CurrencyPanel>("Currency");
    Activate(policy);
    Activate(home);
    Activate(currency);
    Frames(30);
    EXPECT_TRUE(Shown(policy));
    EXPECT_TRUE(Hidden(home));
    EXPECT_TRUE(Hidden(currency));
    EXPECT_EQ(clicks.Count(), 1u) << "the policy shows with the click feedback";

    Recorder<PolicyAccepted> accepted;
    policy.acceptButton->Press();
    EXPECT_TRUE(GameState::Default().Get<PolicyAcceptedSavable>()->Value());
    EXPECT_EQ(accepted.Count(), 1u);
    // One vibration came from the policy showing and one from the press on its button, which makes
    // 2.
    EXPECT_EQ(clicks.Count(), 2u);
    // Without animation: shown on the very next tween update.
    Frames(1);
    EXPECT_TRUE(Shown(home));
    EXPECT_TRUE(Shown(currency));
    // The policy goes away with an animation, unlike the two panels that have just appeared, so it
    // gets more frames before the check.
    Frames(30);
    EXPECT_TRUE(Hidden(policy));
}

TEST_F(HomeScreenTest, WithThePolicyAcceptedThePolicyStaysHiddenSilentlyAndHomeShowsAtStart) {
    // The saved flag has to be set before Activate, since the panels choose at their start between
    // showing at once and waiting for PolicyAccepted.
    AcceptPolicy();
    Recorder<VibrationRequested> clicks;
    PolicyPanel& policy = MakePolicy();
    HomePanel& home = MakeHome();
    Activate(policy);
    Activate(home);
    Frames(1);
    EXPECT_TRUE(Hidden(policy));
    EXPECT_TRUE(Shown(home));
    EXPECT_EQ(clicks.Count(), 0u);
}

// One start of the home screen: the saved level, the panel's flag, whether the policy was accepted
// beforehand, and whether a level should start without a press. For {0, true, false, true} nothing
// is requested at first, and PolicyAccepted then starts level 0.
struct SkipCase {
    int levelIndex;
    bool hideMenuAtLvl1;
    bool acceptedBeforeStart;
    bool startsAtOnce;
};

class HomeSkipTest : public HomeScreenTest, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(HomeSkipTest, HideMenuAtLvl1StartsOnlyTheFirstLevelAtOnce) {
    const SkipCase& c = GetParam();
    SetLevelIndex(c.levelIndex);
    if (c.acceptedBeforeStart) {
        AcceptPolicy();
    }
    Recorder<LevelStartRequested> starts;
    HomePanel& home = MakeHome(c.hideMenuAtLvl1);
    Activate(home);
    Frames(1);
    // With the policy still open the panel must hold back even if it is set to skip the menu. The
    // event alone releases it; the saved flag stays as it was.
    if (!c.acceptedBeforeStart) {
        EXPECT_EQ(starts.Count(), 0u);
        PolicyAccepted::Raise();
        Frames(1);
    }
    if (c.startsAtOnce) {
        ASSERT_EQ(starts.Count(), 1u);
        EXPECT_EQ(starts.Last().Index, 0);
        EXPECT_TRUE(Hidden(home));
    } else {
        EXPECT_EQ(starts.Count(), 0u);
        EXPECT_TRUE(Shown(home));
    }
}

// The first two cases skip the menu, before and after acceptance. The other three each break a
// condition: the flag is off, or the saved level is 1 or 5.
INSTANTIATE_TEST_SUITE_P(LevelIndices, HomeSkipTest,
                         ::testing::Values(SkipCase{0, true, true, true}, SkipCase{0, true, false, true},
                                           SkipCase{0, false, true, false}, SkipCase{1, true, true, false},
                                           SkipCase{5, true, false, false}));

TEST_F(HomeScreenTest, ThePlayButtonStartsTheSavedLevelThroughTheSceneBinding) {
    AcceptPolicy();
    // An index other than the default 0 shows that the request carries the saved level.
    SetLevelIndex(7);
    HomePanel& home = MakeHome();
    Activate(home);
    Frames(1);
    Recorder<LevelStartRequested> starts;
    home.playButton->Press();
    ASSERT_EQ(starts.Count(), 1u);
    EXPECT_EQ(starts.Last().Index, 7);
}

TEST_F(HomeScreenTest, TheCollectionButtonClicksAndRequestsTheCollectionAndHomeHides) {
    AcceptPolicy();
    HomePanel& home = MakeHome();
    Activate(home);
    Frames(1);
    Recorder<VibrationRequested> clicks;
    Recorder<CollectionPanelRequested> requests;
    home.collectionButton->Press();
    EXPECT_EQ(clicks.Count(), 1u);
    EXPECT_EQ(requests.Count(), 1u);
    Frames(30);
    EXPECT_TRUE(Hidden(home));
}

// An event and the state it should leave the home screen in. The raise functions are lambdas
// without captures, so they convert to plain function pointers.
struct HomeEventCase {
    const char* name;
    void (*raise)();
    bool shows;
};

class HomeEventTest : public HomeScreenTest, public ::testing::WithParamInterface<HomeEventCase> {};

TEST_P(HomeEventTest, HomeFollowsTheFlowAndTheScreensItOpens) {
    const HomeEventCase& c = GetParam();
    AcceptPolicy();
    HomePanel& home = MakeHome();
    Activate(home);
    Frames(1);
    // Home is already on screen after its start, so for the events that show it, it is hidden
    // first. Otherwise the check would pass even if the event did nothing.
    if (c.shows) {
        home.Hide(false);
        Frames(1);
        ASSERT_TRUE(Hidden(home));
    }
    c.raise();
    Frames(30);
    EXPECT_EQ(Shown(home), c.shows);
    // Both states are checked because a panel halfway through its animation is neither Shown nor
    // Hidden.
    EXPECT_EQ(Hidden(home), !c.shows);
}

INSTANTIATE_TEST_SUITE_P(
    Events, HomeEventTest,
    ::testing::Values(HomeEventCase{"LevelStarted", [] { LevelStarted::Raise(0, 0, 1.0f); }, false},
                      HomeEventCase{"Collection", [] { CollectionPanelRequested::Raise(); }, false},
                      HomeEventCase{"Settings", [] { SettingsPanelRequested::Raise(); }, false},
                      HomeEventCase{"Developer", [] { DeveloperPanelRequested::Raise(); }, false},
                      HomeEventCase{"TransitionFinished", [] { LevelTransitionFinished::Raise(); }, true},
                      HomeEventCase{"BackToHome", [] { BackToHomeRequested::Raise(); }, true},
                      HomeEventCase{"ReviveUsed", [] { ReviveUsed::Raise(); }, true}),
    [](const ::testing::TestParamInfo<HomeEventCase>& param) { return std::string(param.param.name); });

TEST_F(HomeScreenTest, AfterAReviveHomeShowsWithoutItsLevelNumberAlsoInLaterLevels) {
    AcceptPolicy();
    HomePanel& home = MakeHome();
    Activate(home);
    Frames(1);
    LevelStarted::Raise(0, 0, 1.0f);
    Frames(30);
    ReviveUsed::Raise();
    Frames(30);
    EXPECT_TRUE(Shown(home));
    EXPECT_FALSE(home.levelIndexDisplay->ActiveSelf());

    // A second level without a revive: home comes back through the ordinary transition, and the
    // number must still be off.
    LevelStarted::Raise(0, 0, 1.0f);
    Frames(30);
    LevelTransitionFinished::Raise();
    Frames(30);
    EXPECT_TRUE(Shown(home));
    EXPECT_FALSE(home.levelIndexDisplay->ActiveSelf());
}

class ClickBindingTest : public HomeScreenTest {};

TEST_F(ClickBindingTest, ABindingToAnUnknownMethodOrAMissingComponentSaysSoAndLeavesTheButtonUnwired) {
    struct Case {
        const char* method;
        const char* logged;
    };
    // The first name is unknown altogether. The second is a known method, but its component,
    // PolicyPanel, is not on the home object that the binding targets.
    for (const Case& c : {Case{"HomePanel.OnPlay", "not a known click method"},
                          Case{"PolicyPanel.OnAcceptButtonClicked", "has no component with the method"}}) {
        // A fresh capture for each case, so that a message from the first cannot satisfy the
        // second.
        engine::LogCapture log;
        HomePanel& home = MakeHome();
        home.playButton->GetGameObject().GetComponent<ButtonClickBinding>()->method = c.method;
        Activate(home);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.logged)) << c.method;
        Recorder<LevelStartRequested> starts;
        home.playButton->Press();
        EXPECT_EQ(starts.Count(), 0u) << c.method;
    }
}

TEST_F(ClickBindingTest, TheBoundButtonDoesNothingOnceItsTargetIsGone) {
    AcceptPolicy();
    HomePanel& home = MakeHome();
    Activate(home);
    Frames(1);
    // The pointer is taken now because home.playButton is a field of the panel that is about to be
    // destroyed.
    engine::ui::Button* play = home.playButton.Get();
    engine::GameObject& button = play->GetGameObject();
    // The button is a descendant of the home object and would be destroyed with it. Under the
    // canvas it outlives its target, which is the situation to test.
    button.GetTransform().SetParent(&canvas->GetTransform());
    GetScene().Destroy(home.GetGameObject());
    Frames(1);
    Recorder<LevelStartRequested> starts;
    play->Press();
    EXPECT_EQ(starts.Count(), 0u);
}

}  // namespace
