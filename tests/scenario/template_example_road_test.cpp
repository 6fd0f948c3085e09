// The template example scene: the game's real screens with the template panel in place of the level
// manager, played with the pointer on a phone-sized screen through the names of its buttons, which
// contain blanks.

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/rect_transform.h"
#include "game/flow/events.h"
#include "game/screens/hypercasual_template_example.h"
#include "tests/scenario/road_fixture.h"

namespace {

using road_testing::RoadTest;
using road_testing::Timeline;

// The pointer is constexpr, so it is ready before the strings below are built from it at program
// start.
constexpr const char* Buttons = "Template Canvas/Template Example/Content/Buttons";
const std::string Win = std::string(Buttons) + "/Win";
const std::string AddScore = std::string(Buttons) + "/Add Score";
const std::string AddProgress = std::string(Buttons) + "/Add Progress";
const std::string Fail = std::string(Buttons) + "/Fail";
constexpr const char* Home = "Canvas/HomePanel";
constexpr const char* Summary = "Canvas/LevelSummaryPanel";
constexpr const char* Continue = "Canvas/LevelSummaryPanel/Content/Safe/NextGroup/Button";
constexpr const char* TryAgain = "Canvas/RevivePanel/Content/Safe/TryAgainGroup/Button";

class TemplateExampleRoadTest : public RoadTest {
protected:
    void SetUp() override {
        RoadTest::SetUp();
        // Made here and not as plain members, because members would be built before
        // RoadTest::SetUp has run. They come before the load so that events raised during it fall
        // within their lifetime.
        starts = std::make_unique<Timeline<LevelStarted>>();
        scores = std::make_unique<Timeline<ScoreAdded>>();
        finishes = std::make_unique<Timeline<LevelFinished>>();
        summaries = std::make_unique<Timeline<LevelSummaryFinished>>();
        transitions = std::make_unique<Timeline<LevelTransitionFinished>>();
        engine::SceneManager::LoadNow("scenes/template_example.scene.json");
        Step(2);
        panel = GetScene().FindObjectOfType<HypercasualTemplateExample>();
        // A fatal failure in SetUp makes the test framework skip the test body, so the tests use
        // panel without checking it again.
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(RunUntil([&] { return PanelShown(Home); }, 2.0f));
    }

    // The object at the path must carry a RectTransform: the cast to a reference throws
    // std::bad_cast for any other transform.
    [[nodiscard]] engine::Rect Bounds(const std::string& path) {
        return dynamic_cast<const engine::ui::RectTransform&>(Find(path)->GetTransform()).WorldBounds();
    }

    // Belongs to the loaded scene, not to the fixture.
    HypercasualTemplateExample* panel = nullptr;
    std::unique_ptr<Timeline<LevelStarted>> starts;
    std::unique_ptr<Timeline<ScoreAdded>> scores;
    std::unique_ptr<Timeline<LevelFinished>> finishes;
    std::unique_ptr<Timeline<LevelSummaryFinished>> summaries;
    std::unique_ptr<Timeline<LevelTransitionFinished>> transitions;
};

TEST_F(TemplateExampleRoadTest, ListsTheHubFirstUsesNoLevelManagerAndKeepsThePanelHiddenUntilPlay) {
    const auto roots = GetScene().RootObjects();
    ASSERT_FALSE(roots.empty());
    EXPECT_NE(roots.front()->GetComponent<Events>(), nullptr);
    EXPECT_NE(Game::Instance(), nullptr);
    EXPECT_EQ(GetScene().FindObjectOfType<LevelsManager>(), nullptr) << "the panel stands in for it";
    ASSERT_TRUE(panel->content);
    // Half a second of running shows that the panel stays hidden, not merely that it begins so.
    Wait(0.5f);
    EXPECT_FALSE(panel->content->GetGameObject().ActiveSelf());
    EXPECT_TRUE(Clickable("Canvas/HomePanel/Content/PlayButton"));
}

TEST_F(TemplateExampleRoadTest, ItsFourButtonsStackOnThePhoneScreenClearOfTheHud) {
    Play();
    ASSERT_TRUE(RunUntil([&] { return PanelShown("Canvas/LevelPanel"); }, 2.0f));
    Wait(0.5f);
    const std::vector<std::string> order = {Win, AddScore, AddProgress, Fail};
    for (size_t i = 0; i < order.size(); ++i) {
        const engine::Rect r = Bounds(order[i]);
        EXPECT_GE(r.y, 0.0f) << order[i];
        EXPECT_LE(r.y + r.height, static_cast<float>(engine::Screen::Height())) << order[i];
        EXPECT_GE(r.height, 120.0f) << "big enough for a thumb";
        // y is the lower edge and grows upwards, so a button lies below its predecessor when its
        // top, y plus height, is no higher than the predecessor's y. With a predecessor at y 400,
        // a button 120 high may start at 280 at most.
        if (i > 0) {
            EXPECT_LE(r.y + r.height, Bounds(order[i - 1]).y) << "stacked top to bottom without overlap";
        }
        EXPECT_TRUE(Clickable(order[i])) << order[i] << " is covered by the HUD";
    }
}

TEST_F(TemplateExampleRoadTest, ItsButtonsDriveAWonLevelThroughTheSummaryAndAFailedOneThroughTheRevive) {
    Play();
    ASSERT_EQ(starts->Count(), 1u);
    EXPECT_EQ(starts->Last().RequiredProgress, 10);
    // The panel's content is hidden until play, so the first press gets up to two seconds for the
    // button to come.
    ClickWhenOffered(AddScore, 2.0f);
    Click(AddScore);
    EXPECT_EQ(scores->Last().TotalScore, 20);
    Click(AddProgress);
    Click(AddProgress);
    ASSERT_EQ(finishes->Count(), 1u) << "two progress presses win level 1";
    EXPECT_EQ(finishes->Last().LevelResult, LevelResult::Completed);
    EXPECT_EQ(finishes->Last().TotalScore, 20);

    ASSERT_TRUE(RunUntil([&] { return PanelShown(Summary); }, 2.0f));
    ClickWhenOffered(Continue);
    // The index has already moved on before the transition is waited for.
    EXPECT_EQ(LevelIndex(), 1);
    ASSERT_TRUE(RunUntil([&] { return transitions->Count() == 1 && PanelShown(Home); }, 3.0f));
    EXPECT_EQ(summaries->Count(), 1u);
    EXPECT_GT(Currency(), 0) << "the summary paid the score";
    EXPECT_TRUE(PanelHidden("Template Canvas/Template Example")) << "the transition hid the panel";

    Wait(0.5f);
    Play();
    // Counts run on over both halves of the test, so the second level's start and finish are each
    // number two.
    ASSERT_EQ(starts->Count(), 2u);
    EXPECT_EQ(starts->Last().LevelIndex, 1);
    ClickWhenOffered(Fail, 2.0f);
    ASSERT_EQ(finishes->Count(), 2u);
    EXPECT_EQ(finishes->Last().LevelResult, LevelResult::Failed);
    ClickWhenOffered(TryAgain);
    ASSERT_TRUE(RunUntil([&] { return transitions->Count() == 2 && PanelShown(Home); }, 3.0f));
    EXPECT_EQ(LevelIndex(), 1) << "a failed level is played again";
    // Still the one from the win: the failed level goes from the revive panel to home without a
    // summary.
    EXPECT_EQ(summaries->Count(), 1u);
}

}  // namespace
