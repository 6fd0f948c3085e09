/*
 * Raises level events and calls the hub, then reads back the state and the gate count that Game
 * keeps in response. Game is never told directly; it hears the events by itself. The fixture adds
 * the hub first because adding a Game without one throws.
 */
#include "game/flow/game.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "game/core/core_module.h"
#include "game/flow/events.h"
#include "game/flow/flow_module.h"
#include "tests/support/headless_scene.h"

namespace {

// The hub first, then Game, as the scene lists them.
class GameTest : public testing_support::HeadlessScene {
protected:
    void SetUp() override {
        HeadlessScene::SetUp();
        RegisterCoreTypes();
        RegisterFlowTypes();
        engine::GameObject& object = Create("Game");
        hub = object.AddComponent<Events>();
        game = object.AddComponent<Game>();
    }

    Events* hub = nullptr;
    Game* game = nullptr;
};

TEST_F(GameTest, StartsInTheMenuAndRunsFromLevelStartToLevelFinish) {
    EXPECT_EQ(game->state, State::InMenu);
    EXPECT_EQ(Game::Instance(), game);
    EXPECT_EQ(Events::Instance(), hub);

    LevelStarted::Raise(0, 0, 1.0f);
    EXPECT_EQ(game->state, State::GameIsRunning);

    for (LevelResult result : {LevelResult::Failed, LevelResult::Completed, LevelResult::Exited}) {
        // Each finish leads back to the menu, so the state is set to running again; otherwise the
        // second and third results would pass without doing anything.
        game->state = State::GameIsRunning;
        LevelFinished::Raise(0, result, 0);
        EXPECT_EQ(game->state, State::InMenu);
    }
}

TEST_F(GameTest, PassedGatesCountSurvivesARevive) {
    LevelStarted::Raise(0, 0, 1.0f);
    hub->GatesPassed();
    hub->GatesPassed();
    EXPECT_EQ(game->passedGatesCount, 2);

    LevelFinished::Raise(0, LevelResult::Failed, 0);
    // With the flag set, the next start keeps the count at 2 and clears the flag, so the start
    // after that counts from 0 again.
    game->isRevive = true;  // what the level manager does on ReviveUsed
    LevelStarted::Raise(0, 0, 1.0f);
    EXPECT_EQ(game->passedGatesCount, 2);
    EXPECT_FALSE(game->isRevive);

    hub->GatesPassed();
    EXPECT_EQ(game->passedGatesCount, 3);

    LevelStarted::Raise(0, 0, 1.0f);
    EXPECT_EQ(game->passedGatesCount, 0);
}

TEST_F(GameTest, DestroyedGameNoLongerListens) {
    // The hub and Game sit on one object, so both instances become null together.
    engine::DestroyImmediate(game->GetGameObject());

    LevelStarted::Raise(0, 0, 1.0f);

    EXPECT_EQ(LevelStarted::ListenerCount(), 0u);
    EXPECT_EQ(Game::Instance(), nullptr);
    EXPECT_EQ(Events::Instance(), nullptr);
}

TEST_F(GameTest, LastCreatedHubWins) {
    Events* second = Create("Second hub").AddComponent<Events>();

    EXPECT_EQ(Events::Instance(), second);
}

TEST_F(GameTest, GameWithoutAHubFailsWithAClearError) {
    // Drops the scene with the fixture's hub in it, so that the new Game finds none.
    engine::SceneManager::Reset("No hub");

    engine::GameObject& lonely = Create("Game");
    EXPECT_THROW(lonely.AddComponent<Game>(), std::logic_error);
}

}  // namespace
