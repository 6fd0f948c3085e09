/*
 * Steps a Panel through its start, show and hide in a headless scene and checks when each hook
 * runs and what the content's alpha, scale, active state and raycast flag are around it.
 * RecordingPanel writes its hooks into a Journal that the fixture owns, and the tests read it
 * after moving time on with Frames or Seconds. The first frame brings a hide of its own, so
 * StartHidden lets that pass and clears the journal before a test counts anything. Later checks
 * depend on that order: start, clear, act, advance, then read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/time/time.h"
#include "engine/ui/canvas_group.h"
#include "game/ui/kit/panel.h"
#include "tests/game/ui/kit/ui_framework_fixture.h"

namespace {

// Records every hook with the content's state at that moment.
struct Journal {
    // Keeps the order of the two hooks, which the counts can't show: a hide finished inside Show
    // leaves "OnHide" ahead of "OnShow".
    std::vector<std::string> entries;
    int shows = 0;
    int hides = 0;
};

class RecordingPanel : public Panel {
public:
    // Borrowed from the fixture. It must be set before the first frame, because the hooks use it
    // without a null check and the start hide already calls OnHide.
    Journal* journal = nullptr;

protected:
    void OnShow() override {
        // The base hook goes first, so an entry in the journal means the panel's own OnShow has
        // returned.
        Panel::OnShow();
        ++journal->shows;
        journal->entries.push_back("OnShow");
    }
    void OnHide() override {
        Panel::OnHide();
        ++journal->hides;
        journal->entries.push_back("OnHide");
    }
};

class PanelTest : public ui_framework_testing::UiFrameworkTest {
protected:
    void SetUp() override {
        UiFrameworkTest::SetUp();
        engine::ui::Canvas& canvas = MakeCanvas();
        engine::GameObject& root = Child(canvas, "Panel");
        // The group sits on a child, so hiding can deactivate the content while the panel's own
        // object stays active.
        group = Child(root, "Content").AddComponent<engine::ui::CanvasGroup>();
        panel = root.AddComponent<RecordingPanel>();
        panel->journal = &journal;
        panel->content = group;
    }

    // Runs the first frame: the start hook hides the panel without animation.
    void StartHidden() {
        Frames(1);
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_FALSE(Active());
        journal = Journal{};
    }
    void ShowAndSettle() {
        panel->Show(false);
        // One frame is enough, since a show without animation runs its hook on the next tween
        // update. The check for exactly one show needs a journal cleared beforehand.
        Frames(1);
        ASSERT_EQ(journal.shows, 1);
        journal = Journal{};
    }

    [[nodiscard]] bool Active() const { return group->GetGameObject().ActiveSelf(); }
    // Reads the x axis alone, so a change in y or z goes unnoticed here.
    [[nodiscard]] float Scale() const { return group->GetTransform().LocalScale().x; }
    [[nodiscard]] bool Input() const { return group->BlocksRaycasts(); }

    Journal journal;
    engine::ui::CanvasGroup* group = nullptr;
    RecordingPanel* panel = nullptr;
};

TEST_F(PanelTest, StartHidesAtOnceAndTheFirstHideIsNotAShow) {
    Frames(1);
    EXPECT_FALSE(Active());
    EXPECT_FALSE(Input());
    EXPECT_EQ(journal.hides, 1);
    EXPECT_FALSE(panel->WasShown());
}

TEST_F(PanelTest, ZeroLengthShowAndHideRunTheirHooksOnTheNextTweenUpdate) {
    StartHidden();
    panel->Show(false);
    EXPECT_TRUE(Active());
    EXPECT_TRUE(panel->WasShown());
    EXPECT_EQ(journal.shows, 0) << "never inside the call";
    Frames(1);
    EXPECT_EQ(journal.shows, 1);
    EXPECT_TRUE(Input());
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);

    panel->Hide(false);
    EXPECT_FALSE(Input()) << "input goes off at once";
    // The content outlives the call: it goes inactive by the frame that runs OnHide, not when Hide
    // returns.
    EXPECT_TRUE(Active());
    EXPECT_EQ(journal.hides, 0);
    Frames(1);
    EXPECT_EQ(journal.hides, 1);
    EXPECT_FALSE(Active());
    EXPECT_TRUE(panel->WasShown()) << "never cleared";
}

TEST_F(PanelTest, ShowFadesAndScalesInWithOvershootThenTurnsInputOn) {
    StartHidden();
    panel->scaleOvershoot = 1.0f;
    panel->Show(true);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(Scale(), 0.0f);
    float largest = 0.0f;
    // The one-second limit ends the loop when the hook never comes, so a stuck show fails the
    // checks below instead of hanging the run.
    while (journal.shows == 0 && engine::Time::GameTime() < 1.0f) {
        EXPECT_FALSE(Input());
        Frames(1);
        // The peak has to be caught frame by frame, because the scale is back at 1 by the time
        // OnShow ends the loop.
        largest = std::max(largest, Scale());
    }
    EXPECT_GT(largest, 1.02f) << "OutBack overshoots before it settles";
    // Accepts about 0.25 to 0.283 s. The game clock isn't reset after StartHidden, so it is not a
    // pure measure of the show.
    EXPECT_NEAR(engine::Time::GameTime(), 0.25f + 1.0f / 60.0f, 1.0f / 60.0f);
    EXPECT_TRUE(Input());
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(PanelTest, ShowDuringARunningHideFinishesTheHideThenAnimatesInFromNothing) {
    StartHidden();
    ShowAndSettle();
    panel->Hide(true);
    Seconds(0.1f);
    // These two checks prove the hide is still under way after 0.1 s; with a finished hide, Show
    // would have nothing to complete.
    ASSERT_EQ(journal.hides, 0);
    ASSERT_GT(Scale(), 0.0f);

    panel->Show(true);
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"OnHide"})) << "the hide completes inside Show";
    EXPECT_TRUE(Active()) << "and the show activates the content again";
    EXPECT_FLOAT_EQ(Scale(), 0.0f);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
    Seconds(0.3f);
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"OnHide", "OnShow"}));
    EXPECT_TRUE(Active());
    EXPECT_TRUE(Input());
}

TEST_F(PanelTest, HideDuringARunningShowFinishesTheShowAndKeepsInputOff) {
    StartHidden();
    panel->Show(true);
    Seconds(0.1f);
    panel->Hide(true);
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"OnShow"}));
    // Completing a show turns input on, so Hide has to switch it off after finishing the show, not
    // before.
    EXPECT_FALSE(Input());
    Seconds(0.3f);
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"OnShow", "OnHide"}));
    EXPECT_FALSE(Active());
}

struct AnimationCase {
    bool fade;
    bool scale;
    // Midway through a show and through a hide: is the alpha or the scale between 0 and 1?
    bool alphaMoves;
    bool scaleMoves;
};

class PanelAnimationFlags : public PanelTest, public ::testing::WithParamInterface<AnimationCase> {};

TEST_P(PanelAnimationFlags, OnlyTheChosenAnimationsMove) {
    const AnimationCase& c = GetParam();
    // Set before StartHidden, so the hide of the first frame already runs with the chosen flags.
    panel->useFadeAnimation = c.fade;
    panel->useScaleAnimation = c.scale;
    StartHidden();
    const auto expectMidway = [&](const char* phase) {
        // Values at or near either end count as not moving. With fading off the alpha stays at
        // 1.0, which is above 0.99, so the result is false.
        const bool alphaBetween = group->Alpha() > 0.01f && group->Alpha() < 0.99f;
        const bool scaleBetween = Scale() > 0.01f && Scale() < 0.99f;
        EXPECT_EQ(alphaBetween, c.alphaMoves) << phase << " alpha " << group->Alpha();
        EXPECT_EQ(scaleBetween, c.scaleMoves) << phase << " scale " << Scale();
        if (!c.fade) {
            EXPECT_FLOAT_EQ(group->Alpha(), 1.0f) << phase;
        }
        if (!c.scale) {
            EXPECT_FLOAT_EQ(Scale(), 1.0f) << phase;
        }
    };
    panel->Show(true);
    // Sampled early in the show because an overshooting scale can pass 0.99 well before the end,
    // and expectMidway would then take it for still.
    Seconds(0.05f);
    expectMidway("show");
    Seconds(0.3f);
    panel->Hide(true);
    Seconds(0.15f);
    expectMidway("hide");
    Seconds(0.2f);
    EXPECT_FALSE(Active());
}

INSTANTIATE_TEST_SUITE_P(Flags, PanelAnimationFlags,
                         ::testing::Values(AnimationCase{true, true, true, true},
                                           AnimationCase{true, false, true, false},
                                           AnimationCase{false, true, false, true},
                                           AnimationCase{false, false, false, false}));

TEST_F(PanelTest, ADestroyedPanelRunsNoMoreHooks) {
    StartHidden();
    panel->Show(true);
    Frames(2);
    engine::Destroy(panel->GetGameObject());
    // Long enough for the show to have ended had the panel lived. Only the journal is read
    // afterwards, since it belongs to the fixture and the panel pointer no longer leads to a live
    // object.
    Seconds(0.5f);
    EXPECT_EQ(journal.shows, 0);
}

TEST_F(PanelTest, PanelWithoutContentSaysWhatIsMissing) {
    // No frame has run yet, so Show is the first to meet the missing content, not the start hook.
    panel->content.Reset();
    try {
        panel->Show(true);
        FAIL() << "Show without content must fail";
    } catch (const std::logic_error& error) {
        // The message has to carry both the object's path in the scene and the name of the empty
        // field.
        EXPECT_NE(std::string(error.what()).find("Canvas/Panel"), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("content"), std::string::npos) << error.what();
    }
}

}  // namespace
