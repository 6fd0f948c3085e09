/*
 * Drives the template example panel through its four buttons and the level events, and checks what
 * it raises in return. The fixture builds a canvas, a content group and the buttons, wires them
 * into an inactive panel, activates it, and then attaches a recorder for each of four event types.
 * A test raises LevelStartRequested to open a level, presses buttons, and reads the recorders, the
 * panel's running totals and the content's active flag. The persisted level index is a second
 * input, because a win reports that index while a fail reports the requested one.
 */
#include "game/screens/hypercasual_template_example.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_module.h"
#include "game/core/events/level_events.h"
#include "game/core/savable_set.h"
#include "game/core/savables.h"
#include "tests/game/flow/flow_fixture.h"

namespace {

// The panel with its content and four buttons, wired as the template example scene wires them.
class TemplateExampleTest : public FlowScene {
protected:
    void SetUp() override {
        FlowScene::SetUp();
        engine::RegisterUiTypes();
        engine::GameObject& canvas = engine::ui::CreateUiObject("Canvas");
        canvas.AddComponent<engine::ui::Canvas>();
        engine::GameObject& object = engine::ui::CreateUiObject("Template Example", &canvas.GetTransform());
        // The buttons hang under this object and Visible() reads its active flag, so the tests
        // expect the panel to switch its content on and off.
        engine::GameObject& contentObject = engine::ui::CreateUiObject("Content", &object.GetTransform());
        content = contentObject.AddComponent<engine::ui::CanvasGroup>();
        win = AddButton(contentObject, "Win");
        addScore = AddButton(contentObject, "Add Score");
        addProgress = AddButton(contentObject, "Add Progress");
        fail = AddButton(contentObject, "Fail");

        // Fields are set before Awake, as a template sets them.
        object.SetActive(false);
        panel = object.AddComponent<HypercasualTemplateExample>();
        panel->content = content;
        panel->winButton = win;
        panel->addScoreButton = addScore;
        panel->addProgressButton = addProgress;
        panel->failButton = fail;
        object.SetActive(true);
        Frames(1);  // the scene's first frame: every panel hides at start
        // Attached after the first frame, so nothing raised during start-up is counted and the
        // first play request can be expected to bring each count to exactly 1.
        started = std::make_unique<Recorder<LevelStarted>>();
        scores = std::make_unique<Recorder<ScoreAdded>>();
        progress = std::make_unique<Recorder<LevelProgressAdded>>();
        finished = std::make_unique<Recorder<LevelFinished>>();
    }

    static engine::ui::Button* AddButton(engine::GameObject& parent, const char* name) {
        engine::GameObject& object = engine::ui::CreateUiObject(name, &parent.GetTransform());
        object.AddComponent<engine::ui::Image>();
        return object.AddComponent<engine::ui::Button>();
    }
    // Reads the object's own active flag and not the alpha, so content that is faded out but still
    // active would count as visible.
    [[nodiscard]] bool Visible() const { return content->GetGameObject().ActiveSelf(); }

    // These pointers own nothing: the components belong to their game objects. Once a test
    // destroys the panel's object, the panel, content and button pointers must not be used again.
    HypercasualTemplateExample* panel = nullptr;
    engine::ui::CanvasGroup* content = nullptr;
    engine::ui::Button* win = nullptr;
    engine::ui::Button* addScore = nullptr;
    engine::ui::Button* addProgress = nullptr;
    engine::ui::Button* fail = nullptr;
    // Made after the fixture has reset the bus.
    std::unique_ptr<Recorder<LevelStarted>> started;
    std::unique_ptr<Recorder<ScoreAdded>> scores;
    std::unique_ptr<Recorder<LevelProgressAdded>> progress;
    std::unique_ptr<Recorder<LevelFinished>> finished;
};

TEST_F(TemplateExampleTest, StaysHiddenUntilAPlayRequestThenShowsAndStartsTheLevel) {
    Frames(30);
    EXPECT_FALSE(Visible());

    LevelStartRequested::Raise(0);
    Frames(30);
    EXPECT_TRUE(Visible());
    // Full alpha after 30 frames shows that the panel has finished appearing, not just been
    // activated.
    EXPECT_FLOAT_EQ(content->Alpha(), 1.0f);
    ASSERT_EQ(started->Count(), 1u);
    EXPECT_EQ(started->Last().LevelIndex, 0);
    EXPECT_EQ(started->Last().RequiredProgress, 10);
    EXPECT_FLOAT_EQ(started->Last().Difficulty, 0.1f);
    // A level start also raises one ScoreAdded with zero score and zero total. Tests that compare
    // score counts therefore take their baseline after the play request.
    ASSERT_EQ(scores->Count(), 1u);
    EXPECT_EQ(scores->Last().Score, 0);
    EXPECT_EQ(scores->Last().TotalScore, 0);
    EXPECT_EQ(scores->Last().SourcePosition, engine::Vector3(0.0f));

    LevelTransitionStarted::Raise();
    Frames(30);
    EXPECT_FALSE(Visible());
    ReviveUsed::Raise();
    Frames(30);
    EXPECT_FALSE(Visible()) << "a revive changes nothing here";
}

TEST_F(TemplateExampleTest, RequiredProgressAndDifficultyGrowWithTheLevel) {
    struct Case {
        int index;
        int requiredProgress;
        float difficulty;
    };
    // Both values follow from the index: progress is (index + 1) * 10 and difficulty is (index +
    // 1) / 10, so index 2 gives 30 and 0.3. No frame runs between the request and the checks, so
    // LevelStarted has to be raised within the request itself. The levels also follow each other
    // without a finish, so a new request replaces a level still under way.
    for (const Case& c : {Case{0, 10, 0.1f}, Case{2, 30, 0.3f}, Case{9, 100, 1.0f}}) {
        LevelStartRequested::Raise(c.index);
        EXPECT_EQ(started->Last().LevelIndex, c.index);
        EXPECT_EQ(started->Last().RequiredProgress, c.requiredProgress);
        EXPECT_FLOAT_EQ(started->Last().Difficulty, c.difficulty);
        EXPECT_EQ(panel->requiredProgress, c.requiredProgress);
    }
}

TEST_F(TemplateExampleTest, TwoProgressPressesCompleteTheFirstLevel) {
    // The persisted and the requested index are both 0, so the index check at the end holds
    // whichever of the two the finish reports.
    GameState::Default().Get<LevelIndexSavable>()->SetValue(0);
    LevelStartRequested::Raise(0);
    Frames(30);

    addProgress->Press();
    ASSERT_EQ(progress->Count(), 1u);
    EXPECT_EQ(progress->Last().Progress, 5);
    EXPECT_EQ(progress->Last().TotalProgress, 5);
    EXPECT_EQ(progress->Last().RequiredProgress, 10);
    EXPECT_EQ(finished->Count(), 0u);

    // The second press brings the total to 5 + 5 = 10, which meets the requirement, and the finish
    // comes within that same press.
    addProgress->Press();
    EXPECT_EQ(progress->Last().TotalProgress, 10);
    ASSERT_EQ(finished->Count(), 1u);
    EXPECT_EQ(finished->Last().LevelResult, LevelResult::Completed);
    EXPECT_EQ(finished->Last().LevelIndex, 0);
}

TEST_F(TemplateExampleTest, ProgressStopsAtTheRequiredAmountButEachPressReportsFive) {
    LevelStartRequested::Raise(0);
    // Set after the request, because the request writes requiredProgress itself. Seven is no
    // multiple of five: the second press would reach 10 and is held at 7, while the event still
    // reports a step of 5.
    panel->requiredProgress = 7;

    addProgress->Press();
    addProgress->Press();

    ASSERT_EQ(progress->Count(), 2u);
    EXPECT_EQ(progress->events[1]->Progress, 5);
    EXPECT_EQ(progress->events[1]->TotalProgress, 7);
    EXPECT_EQ(progress->events[1]->RequiredProgress, 7);
    EXPECT_EQ(finished->Count(), 1u);
}

TEST_F(TemplateExampleTest, ScoreAddsUpAndTheFinishesReportItWithTheirOwnIndex) {
    // The persisted index 4 differs from the requested index 2, so the two finishes below reveal
    // which one each of them reports.
    GameState::Default().Get<LevelIndexSavable>()->SetValue(4);
    LevelStartRequested::Raise(2);
    Frames(30);

    for (int press = 1; press <= 3; ++press) {
        addScore->Press();
        EXPECT_EQ(scores->Last().Score, 10);
        EXPECT_EQ(scores->Last().TotalScore, 10 * press);
    }

    win->Press();
    // The new request clears the score, so the one press that follows makes the failed level
    // report 10 and not 40.
    LevelStartRequested::Raise(2);
    addScore->Press();
    fail->Press();
    ASSERT_EQ(finished->Count(), 2u);
    EXPECT_EQ(finished->events[0]->LevelResult, LevelResult::Completed);
    EXPECT_EQ(finished->events[0]->LevelIndex, 4) << "the win reports the persisted index";
    EXPECT_EQ(finished->events[0]->TotalScore, 30);
    EXPECT_EQ(finished->events[1]->LevelResult, LevelResult::Failed);
    EXPECT_EQ(finished->events[1]->LevelIndex, 2) << "the fail reports the requested index";
    EXPECT_EQ(finished->events[1]->TotalScore, 10);

    LevelStartRequested::Raise(3);
    EXPECT_EQ(scores->Last().TotalScore, 0);
    EXPECT_EQ(panel->totalProgress, 0);
    addScore->Press();
    EXPECT_EQ(scores->Last().TotalScore, 10);
}

// Like a level, the panel finishes once; the next play request starts the next one.
TEST_F(TemplateExampleTest, AFinishedLevelIgnoresEveryButtonUntilTheNextPlayRequest) {
    enum class Finish { Win, Fail, Progress, BackButton };
    struct Case {
        const char* name;
        Finish finish;
    };
    const Case cases[] = {{"win", Finish::Win},
                          {"fail", Finish::Fail},
                          {"progress", Finish::Progress},
                          {"back button", Finish::BackButton}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelStartRequested::Raise(0);
        // Baselines are taken after the request because it raises a ScoreAdded of its own, and
        // because the recorders keep their events from one case to the next.
        const size_t finishes = finished->Count();
        const size_t scoresBefore = scores->Count();
        switch (c.finish) {
            case Finish::Win:
                win->Press();
                break;
            case Finish::Fail:
                fail->Press();
                break;
            // One press gives 5 of the 10 needed at index 0, so it takes two to finish the level.
            case Finish::Progress:
                addProgress->Press();
                addProgress->Press();
                break;
            case Finish::BackButton:
                // Raised from outside the panel, so the panel has to listen for LevelFinished
                // itself to know that its buttons are now dead.
                LevelFinished::Raise(0, LevelResult::Exited, 0);
                break;
        }
        ASSERT_EQ(finished->Count(), finishes + 1);
        for (engine::ui::Button* button : {win, fail, addScore, addProgress}) {
            button->Press();
        }
        EXPECT_EQ(finished->Count(), finishes + 1) << "no second finish";
        EXPECT_EQ(scores->Count(), scoresBefore) << "no score after the finish";
    }
}

TEST_F(TemplateExampleTest, ADestroyedPanelNoLongerStartsLevels) {
    // The check follows without a frame in between, so the listener must be gone as soon as the
    // object is destroyed. A count of zero also shows that nothing else in this scene listens for
    // play requests.
    engine::DestroyImmediate(panel->GetGameObject());
    LevelStartRequested::Raise(0);
    EXPECT_EQ(started->Count(), 0u);
    EXPECT_EQ(LevelStartRequested::ListenerCount(), 0u);
}

}  // namespace
