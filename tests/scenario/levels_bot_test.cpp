// Every shipped level is playable: the autoplay bot, playing through the real input paths of the
// real main scene, wins it, and the bot that picks a wrong size at the first obstacle deciding the
// level loses it. A level added to the list without a row here fails the list test.

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/scene_manager.h"
#include "engine/scene/transform.h"
#include "game/flow/levels_manager.h"
#include "game/gameplay/obstacles/finish.h"
#include "tests/scenario/levels_session.h"

namespace {

constexpr int ShippedLevels = 30;
// The longest level runs about 45 s, a melee slows some of it and a revive or two adds a few.
constexpr double LevelSeconds = 90.0;

class ShippedLevel : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { dataDir = scenario::FreshDataDir("level-" + std::to_string(GetParam())); }
    void TearDown() override {
        session.reset();
        std::filesystem::remove_all(dataDir);
    }

    // Plays the level at the parameter's index from a fresh install and returns its first result.
    std::string Play(autoplay::Mode mode) {
        session.emplace(dataDir);
        autoplay::Settings bot;
        bot.mode = mode;
        std::string error;
        EXPECT_TRUE(session->Start({GetParam(), bot}, &error)) << error;
        const bool finished =
            session->RunUntil([this] { return !session->Delivered("LevelFinished").empty(); }, LevelSeconds);
        EXPECT_TRUE(finished) << "the level did not end within " << LevelSeconds << " s";
        const auto results = session->Delivered("LevelFinished");
        if (results.empty()) {
            return "none";
        }
        EXPECT_EQ(results.front()["LevelIndex"], GetParam());
        return results.front()["LevelResult"];
    }

    std::filesystem::path dataDir;
    std::optional<scenario::Session> session;
};

TEST_P(ShippedLevel, IsWonByTheBot) {
    EXPECT_EQ(Play(autoplay::Mode::Win), "Completed");
    // The track of a level runs 220 to 420 units to its finish.
    const Finish* finish = engine::SceneManager::Active().FindObjectOfType<Finish>();
    ASSERT_NE(finish, nullptr);
    EXPECT_GE(finish->GetTransform().Position().z, 220.0f);
    EXPECT_LE(finish->GetTransform().Position().z, 420.0f);
    // The road of the level: requested by the play button, started, finished.
    EXPECT_LT(session->PositionOf("LevelStartRequested"), session->PositionOf("LevelStarted"));
    EXPECT_LT(session->PositionOf("LevelStarted"), session->PositionOf("LevelFinished"));
}

TEST_P(ShippedLevel, IsLostByTheWrongSizeBot) {
    EXPECT_EQ(Play(autoplay::Mode::Wrong), "Failed");
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevel, ::testing::Range(0, ShippedLevels),
                         [](const ::testing::TestParamInfo<int>& row) {
                             return "Level" + std::to_string(row.param + 1);
                         });

TEST(ShippedLevels, AreAllInTheTable) {
    const std::filesystem::path dataDir = scenario::FreshDataDir("level-list");
    {
        scenario::Session session(dataDir);
        std::string error;
        ASSERT_TRUE(session.Start({}, &error)) << error;
        session.Frames(2);
        const LevelsManager* manager = engine::SceneManager::Active().FindObjectOfType<LevelsManager>();
        ASSERT_NE(manager, nullptr);
        EXPECT_EQ(static_cast<int>(manager->customLevels.size()), ShippedLevels);
    }
    std::filesystem::remove_all(dataDir);
}

}  // namespace
