/*
 * Loads the template example scene from the content folder and plays it with simulated pointer
 * input. SetUp registers the types, loads the scene and looks up the panel, whose button
 * references then tell the tests where to click. Click turns a button's bounds into a press and a
 * release over two frames, and the recorders collect the level events that follow.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/render/components/render_types.h"
#include "engine/scene/assets.h"
#include "engine/scene/reflect.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_types.h"
#include "game/core/events/level_events.h"
#include "game/screens/hypercasual_template_example.h"
#include "tests/game/flow/flow_fixture.h"

namespace {

// The shipped template example scene, played with the pointer on a phone-sized screen.
class TemplateExampleSceneTest : public testing_support::HeadlessScene {
protected:
    void SetUp() override {
        HeadlessScene::SetUp();
        engine::PreferenceStore::OpenInMemory();
        // The types have to be registered before the scene is loaded, since the scene file refers
        // to components by type name.
        engine::RegisterRenderTypes();
        engine::RegisterUiTypes();
        RegisterCoreTypes();
        RegisterFlowTypes();
        engine::RegisterType<HypercasualTemplateExample>();
        engine::StateReset::RunAll();
        engine::Screen::Reset();
        engine::Input::Reset();
        engine::AssetDatabase::UnloadAllForTesting();
        engine::AssetDatabase::SetContentRoot(std::string(SIZESHIFT_SOURCE_DIR) + "/content");
        engine::SceneManager::LoadNow("scenes/template_example.scene.json");
        Frames(1);
        panel = GetScene().FindObjectOfType<HypercasualTemplateExample>();
        // A fatal failure in SetUp makes the test framework skip the test body, so the tests can
        // use the panel without checking it again.
        ASSERT_NE(panel, nullptr);
    }
    void TearDown() override {
        HeadlessScene::TearDown();
        engine::AssetDatabase::UnloadAllForTesting();
        engine::Input::Reset();
    }

    static engine::Rect Bounds(const engine::Component& component) {
        // The cast is to a reference, so a component without a RectTransform throws std::bad_cast
        // here instead of yielding a null pointer.
        return dynamic_cast<const engine::ui::RectTransform&>(component.GetTransform()).WorldBounds();
    }
    void Click(const engine::Component& button) {
        const engine::Rect r = Bounds(button);
        const engine::Vector2 centre(r.x + r.width / 2, r.y + r.height / 2);
        // Press and release need a frame each, or the scene would not see the button go down
        // before it is up again. Both happen at the centre: a button at x 100 with a width of 200
        // is clicked at x 200.
        for (bool down : {true, false}) {
            engine::Input::BeginFrame();
            engine::Input::FeedPointerPosition(centre);
            engine::Input::FeedPointerButton(0, down);
            Frames(1);
        }
    }

    HypercasualTemplateExample* panel = nullptr;
};

TEST_F(TemplateExampleSceneTest, ListsTheHubFirstAndKeepsThePanelHiddenUntilPlay) {
    const auto roots = GetScene().RootObjects();
    ASSERT_FALSE(roots.empty());
    EXPECT_NE(roots.front()->GetComponent<Events>(), nullptr);
    EXPECT_NE(Game::Instance(), nullptr);
    ASSERT_TRUE(panel->content);
    Frames(30);
    EXPECT_FALSE(panel->content->GetGameObject().ActiveSelf());
}

TEST_F(TemplateExampleSceneTest, ItsFourButtonsFitThePhoneScreenAndDriveTheLevelEvents) {
    Recorder<ScoreAdded> scores;
    Recorder<LevelProgressAdded> progress;
    Recorder<LevelFinished> finished;
    LevelStartRequested::Raise(0);
    Frames(30);

    // Listed from top to bottom as they should appear on the screen, because the loop compares
    // each button with the one before it.
    const std::vector<const engine::Component*> buttons = {
        panel->winButton.Get(), panel->addScoreButton.Get(), panel->addProgressButton.Get(),
        panel->failButton.Get()};
    for (size_t i = 0; i < buttons.size(); ++i) {
        ASSERT_NE(buttons[i], nullptr) << i;
        const engine::Rect r = Bounds(*buttons[i]);
        EXPECT_GE(r.x, 0.0f);
        EXPECT_GE(r.y, 0.0f);
        EXPECT_LE(r.x + r.width, static_cast<float>(engine::Screen::Width()));
        EXPECT_LE(r.y + r.height, static_cast<float>(engine::Screen::Height()));
        EXPECT_GE(r.height, 120.0f) << "big enough for a thumb";
        if (i > 0) {
            // Here y grows upwards and marks the lower edge. Below a button at y 600, one at y 400
            // with a height of 150 ends at 550 and passes.
            EXPECT_LE(r.y + r.height, Bounds(*buttons[i - 1]).y) << "stacked top to bottom without overlap";
        }
    }

    Click(*panel->addScoreButton);
    Click(*panel->addProgressButton);
    Click(*panel->addProgressButton);
    Click(*panel->failButton);

    ASSERT_EQ(scores.Count(), 2u);
    EXPECT_EQ(scores.Last().TotalScore, 10);
    ASSERT_EQ(progress.Count(), 2u);
    ASSERT_EQ(finished.Count(), 2u);
    // The win button is not clicked in this test: the level is completed by the clicks before the
    // fail button, which then adds the second result with the score still at 10.
    EXPECT_EQ(finished.events[0]->LevelResult, LevelResult::Completed);
    EXPECT_EQ(finished.events[1]->LevelResult, LevelResult::Failed);
    EXPECT_EQ(finished.events[1]->TotalScore, 10);
}

}  // namespace
