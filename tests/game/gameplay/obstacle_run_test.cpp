// The shipped giant runs into the shipped obstacles under the real physics step: its leg triggers
// reach every obstacle trigger, and the answer depends on its size as the outcome table says.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/animation_module.h"
#include "engine/navigation/navigation.h"
#include "engine/navigation/navigation_module.h"
#include "engine/render/render_module.h"
#include "engine/scene/assets.h"
#include "engine/scene/template.h"
#include "game/gameplay/gameplay_module.h"
#include "game/gameplay/giant/player_moving.h"
#include "tests/game/gameplay/obstacle_fixture.h"

namespace {

// The obstacle's name is used twice, as the file name of its template and as part of the test's
// name, so it has to be valid for both.
struct CourseRun {
    std::string obstacle;
    Scale size;
    // The first of Success and LevelFailed that the run announces.
    std::string answer;
};

// GoogleTest finds this overload through the parameter's type and uses it when it prints the
// parameter, so it must stay in the same namespace as CourseRun.
void PrintTo(const CourseRun& run, std::ostream* out) {
    *out << run.obstacle << " with a " << engine::EnumName(run.size) << " giant";
}

class ObstacleRunTest : public ObstacleScene, public testing::WithParamInterface<CourseRun> {
protected:
    void SetUp() override {
        ObstacleScene::SetUp();
        engine::RegisterRenderTypes();
        engine::RegisterAnimationTypes();
        engine::RegisterNavigationTypes();
        RegisterGameplayTypes();
        // Navigation is reset through the class and not through a scene, so each run clears it
        // before anything is spawned.
        engine::Navigation::Reset();
    }
    void TearDown() override {
        // Both statics can name transforms of this test's giant. They are cleared before the scene
        // goes, so that the next test does not start with pointers to destroyed objects.
        PlayerMoving::movingTransform = nullptr;
        PlayerController::playerTransform = nullptr;
        ObstacleScene::TearDown();
    }

    // The path must name a template that loads, because the result is dereferenced directly.
    engine::GameObject& Spawn(const std::string& path, engine::Vector3 position) {
        engine::Template* source = engine::AssetDatabase::Load<engine::Template>(path);
        return engine::Instantiate(*source, position, engine::math::Identity());
    }

    // Road from z -20, the obstacle at z 20 (its own road where it brings one), 80 units of road after.
    engine::Transform& Course(const std::string& obstacle) {
        Spawn("templates/track/Road40.template.json", engine::Vector3(0, 0, -20));
        Spawn("templates/obstacles/" + obstacle + ".template.json", engine::Vector3(0, 0, 20));
        const bool ownRoad = obstacle == "AbyssBlock" || obstacle == "Bridge" || obstacle == "UpdraftFan";
        // Behind AbyssBlock the road resumes at z 60 and not at 40, so the two long pieces stand
        // at 60 and 100 instead of 40 and 80.
        const float after = obstacle == "AbyssBlock" ? 60.0f : 40.0f;
        // An obstacle without a road of its own gets a piece laid at its own z. It fills the
        // stretch from 20 to 40, where the next piece begins.
        if (!ownRoad) {
            Spawn("templates/track/Road20.template.json", engine::Vector3(0, 0, 20));
        } else if (after < 60.0f) {
            Spawn("templates/track/Road20.template.json", engine::Vector3(0, 0, 40));
        }
        // An updraft carries the giant some 55 units before it lands.
        Spawn("templates/track/Road40.template.json", engine::Vector3(0, 0, after));
        Spawn("templates/track/Road40.template.json", engine::Vector3(0, 0, after + 40.0f));
        engine::GameObject& giant = Spawn("templates/player/Giant.template.json", engine::Vector3(0, 0, 0));
        return giant.GetTransform();
    }

    // Only the earliest answer counts, so a failure that follows a success does not show here; the
    // test counts failures separately for that reason. The fallback word is the expected answer of
    // the MouseHole run with a big giant.
    [[nodiscard]] std::string FirstAnswer() const {
        for (const Entry& entry : journal) {
            if (entry.what == "Success" || entry.what == "LevelFailed") {
                return entry.what;
            }
        }
        return "nothing";
    }
};

TEST_P(ObstacleRunTest, GiantRunningInGetsTheAnswerOfItsSize) {
    const CourseRun& run = GetParam();
    engine::Transform& giant = Course(run.obstacle);
    // Size and state are set after one step, so nothing done in that step can overwrite them, and
    // the run proper begins with the size under test.
    FixedSteps(1);
    PlayerController::scale = run.size;
    game->state = State::GameIsRunning;

    Seconds(8.0f, engine::Time::FixedStep);

    EXPECT_EQ(FirstAnswer(), run.answer) << testing::PrintToString(Names());
    // A success must also last: no failure later in the run, the giant well past the obstacle at z
    // 20, and not fallen below the road. For the other answers only the first announcement is
    // checked.
    if (run.answer == "Success") {
        EXPECT_EQ(CountOf("LevelFailed"), 0) << testing::PrintToString(Names());
        EXPECT_GT(giant.Position().z, 45.0f) << "the giant got through";
        EXPECT_GT(giant.Position().y, -0.5f) << "and is still on the ground";
    }
}

// Most obstacles appear with a size that passes and one that fails. AbyssBlock is listed only with
// its failing size, since the big giant's crossing has a test of its own below. A big giant at the
// MouseHole is expected to hear neither answer.
INSTANTIATE_TEST_SUITE_P(
    ShippedTemplates, ObstacleRunTest,
    testing::Values(
        CourseRun{"Wall", Scale::Big, "Success"}, CourseRun{"Wall", Scale::Average, "LevelFailed"},
        CourseRun{"ClimbWall", Scale::Big, "Success"}, CourseRun{"ClimbWall", Scale::Small, "LevelFailed"},
        CourseRun{"GateBigBlock", Scale::Big, "Success"},
        CourseRun{"GateBigBlock", Scale::Small, "LevelFailed"},
        CourseRun{"SmallTunnel", Scale::Small, "Success"},
        CourseRun{"SmallTunnel", Scale::Average, "LevelFailed"},
        CourseRun{"NarrowPassage", Scale::Average, "Success"},
        CourseRun{"NarrowPassage", Scale::Big, "LevelFailed"},
        CourseRun{"AbyssBlock", Scale::Average, "LevelFailed"}, CourseRun{"Bridge", Scale::Small, "Success"},
        CourseRun{"Bridge", Scale::Big, "LevelFailed"}, CourseRun{"SideFan", Scale::Average, "Success"},
        CourseRun{"SideFan", Scale::Small, "LevelFailed"}, CourseRun{"UpdraftFan", Scale::Average, "Success"},
        CourseRun{"UpdraftFan", Scale::Big, "LevelFailed"}, CourseRun{"MouseHole", Scale::Big, "nothing"},
        CourseRun{"MouseHole", Scale::Small, "LevelFailed"},
        CourseRun{"FailZone", Scale::Big, "LevelFailed"}),
    [](const testing::TestParamInfo<CourseRun>& param) {
        // Yields names such as Wall_Big. GoogleTest needs them unique and made of letters, digits
        // and underscores, so a pair of obstacle and size may be listed only once.
        return param.param.obstacle + "_" + std::string(engine::EnumName(param.param.size));
    });

// The big giant shoves the block over the chasm and runs on across it.
TEST_F(ObstacleScene, BigGiantCrossesTheAbyssOnTheBlock) {
    // The fixture here is the plain obstacle scene, so the test registers these types and clears
    // the giant's statics itself.
    engine::RegisterRenderTypes();
    engine::RegisterAnimationTypes();
    engine::RegisterNavigationTypes();
    auto spawn = [](const std::string& path, engine::Vector3 position) -> engine::GameObject& {
        return engine::Instantiate(*engine::AssetDatabase::Load<engine::Template>(path), position,
                                   engine::math::Identity());
    };
    spawn("templates/track/Road40.template.json", engine::Vector3(0, 0, -20));
    spawn("templates/obstacles/AbyssBlock.template.json", engine::Vector3(0, 0, 20));
    // The chasm piece starts at z 20 and the road goes on at 60. A final z above 60 therefore
    // means that the giant has crossed all of it, and the height check that it did not drop in.
    spawn("templates/track/Road40.template.json", engine::Vector3(0, 0, 60));
    engine::Transform& giant =
        spawn("templates/player/Giant.template.json", engine::Vector3(0)).GetTransform();
    FixedSteps(1);
    PlayerController::scale = Scale::Big;
    game->state = State::GameIsRunning;

    Seconds(8.0f, engine::Time::FixedStep);

    EXPECT_EQ(CountOf("LevelFailed"), 0) << testing::PrintToString(Names());
    EXPECT_GT(giant.Position().z, 60.0f);
    EXPECT_GT(giant.Position().y, -0.5f);
    // The checks above are EXPECT and not ASSERT, so this clearing is reached even when one of
    // them fails.
    PlayerMoving::movingTransform = nullptr;
    PlayerController::playerTransform = nullptr;
}

}  // namespace
