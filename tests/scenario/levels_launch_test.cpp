// Launches of the whole game: the first one stops at the privacy-policy gate until it is accepted;
// a finished level is saved and a relaunch carries on from it; a failed level is revived or
// declined as the player chooses.

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "game/core/savable_set.h"
#include "game/core/savables.h"
#include "game/flow/level_spawner.h"
#include "tests/scenario/levels_session.h"

namespace {

// Every test starts with a fresh data directory, and the sessions within one test share it, which
// is how a relaunch finds the earlier save.
class Launches : public ::testing::Test {
protected:
    void SetUp() override { dataDir = scenario::FreshDataDir("launch"); }
    void TearDown() override { std::filesystem::remove_all(dataDir); }

    // True only when the object and all its parents are active. A path that finds nothing counts
    // as not shown.
    static bool Shown(const char* path) {
        const engine::GameObject* object = engine::SceneManager::Active().Find(path);
        return object != nullptr && object->ActiveInHierarchy();
    }
    // Goes through the default GameState, not through the files in the data directory.
    static int SavedLevel() { return GameState::Default().Get<LevelIndexSavable>()->Value(); }
    static int SavedCurrency() { return GameState::Default().Get<CurrencySavable>()->Value(); }
    // Gives an empty string when there is no spawner or no spawned level, so a comparison with a
    // level name fails instead of crashing.
    static std::string SpawnedLevel() {
        const LevelSpawner* spawner = engine::SceneManager::Active().FindObjectOfType<LevelSpawner>();
        const engine::GameObject* level = spawner != nullptr ? spawner->currentLevel.Get() : nullptr;
        return level != nullptr ? level->GetName() : "";
    }

    std::filesystem::path dataDir;
};

// The content child is what gets checked, because a hidden panel deactivates its content and not
// its own object.
constexpr const char* PolicyCard = "Canvas/PolicyPanel/Content";
constexpr const char* HomeScreen = "Canvas/HomePanel/Content";

TEST_F(Launches, TheFirstOneWaitsAtThePolicyGateUntilTheBotAcceptsIt) {
    scenario::Session session(dataDir);
    // Started without bot settings, so nobody answers the policy card and the game has to wait
    // there by itself.
    ASSERT_TRUE(session.Start({}));
    session.Frames(120);
    EXPECT_TRUE(Shown(PolicyCard));
    EXPECT_FALSE(Shown(HomeScreen));
    EXPECT_TRUE(session.Delivered("LevelStartRequested").empty());

    // The bot joins the session that is already running; the order of events below then shows that
    // the policy came before the level request.
    autoplay::Start({});
    ASSERT_TRUE(session.RunUntil([&] { return !session.Delivered("LevelStarted").empty(); }, 10.0));
    EXPECT_LT(session.PositionOf("PolicyAccepted"), session.PositionOf("LevelStartRequested"));
    EXPECT_EQ(session.Delivered("LevelStartRequested").front()["Index"], 0);
    EXPECT_TRUE(GameState::Default().Get<PolicyAcceptedSavable>()->Value());
    EXPECT_FALSE(Shown(PolicyCard));
}

TEST_F(Launches, ARelaunchCarriesOnFromTheSavedLevelAndCurrency) {
    // Declared outside the block so the values outlive the first session, which must be gone
    // before the second opens the same directory.
    int level = 0;
    int currency = 0;
    {
        scenario::Session first(dataDir);
        ASSERT_TRUE(first.Start({std::nullopt, autoplay::Settings{}}));
        // Waits past LevelFinished to the end of the transition, by which time the saved index is
        // expected to have moved from 0 to 1.
        ASSERT_TRUE(
            first.RunUntil([&] { return !first.Delivered("LevelTransitionFinished").empty(); }, 90.0));
        ASSERT_EQ(first.Delivered("LevelFinished").front()["LevelResult"], "Completed");
        // Read while the first session still runs, before Stop.
        level = SavedLevel();
        currency = SavedCurrency();
        first.Stop();
    }
    EXPECT_EQ(level, 1);
    EXPECT_GT(currency, 0);

    scenario::Session second(dataDir);
    ASSERT_TRUE(second.Start({}));
    second.Frames(60);
    EXPECT_EQ(SavedLevel(), level);
    EXPECT_EQ(SavedCurrency(), currency);
    EXPECT_FALSE(Shown(PolicyCard)) << "the policy was accepted at the first launch";
    EXPECT_TRUE(Shown(HomeScreen));
    // Indexes count from 0 and level names from 1, so the saved index 1 belongs to "Level02".
    EXPECT_EQ(SpawnedLevel(), "Level02(Clone)");

    autoplay::Start({});
    ASSERT_TRUE(second.RunUntil([&] { return !second.Delivered("LevelStarted").empty(); }, 10.0));
    EXPECT_EQ(second.Delivered("LevelStarted").front()["LevelIndex"], level);
}

TEST_F(Launches, ASavedIndexPastTheLastLevelPlaysOneOfTheShippedLevels) {
    scenario::Session session(dataDir);
    // One past the thirty shipped levels.
    ASSERT_TRUE(session.Start({30, autoplay::Settings{}}));
    session.Frames(2);
    const std::string spawned = SpawnedLevel();
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(spawned.rfind("Level", 0), 0u) << spawned;
    EXPECT_NE(spawned, "Level31(Clone)");
    ASSERT_TRUE(session.RunUntil([&] { return !session.Delivered("LevelFinished").empty(); }, 90.0));
    // The event keeps reporting the saved index 30, even though a level of another number is
    // played in its place.
    EXPECT_EQ(session.Delivered("LevelFinished").front()["LevelIndex"], 30);
    EXPECT_EQ(session.Delivered("LevelFinished").front()["LevelResult"], "Completed");
}

// The third level fails the wrong-size bot at its narrow passage after two gates, so a revive is
// offered; reviving puts the giant back at the last gate and the bot wins from there, declining
// starts the same level over.
TEST_F(Launches, AFailedLevelIsRevivedOrDeclinedAsThePlayerChooses) {
    // For each choice, the event that answers the revive offer and the result expected of the play
    // after it.
    struct Case {
        const char* name;
        autoplay::ReviveChoice choice;
        const char* answer;
        const char* then;
    };
    const Case cases[] = {
        {"revive for an ad", autoplay::ReviveChoice::WithAd, "ReviveUsed", "Completed"},
        {"decline", autoplay::ReviveChoice::Decline, "ReviveDeclined", "Failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scenario::Session session(dataDir);
        autoplay::Settings bot;
        bot.mode = autoplay::Mode::Wrong;
        bot.revive = c.choice;
        ASSERT_TRUE(session.Start({2, bot}));
        // The first result is the failure that brings the offer, the second comes after the
        // answer. The limit is longer than for a single level because both plays have to fit in
        // it.
        ASSERT_TRUE(session.RunUntil([&] { return session.Delivered("LevelFinished").size() >= 2; }, 150.0));
        const auto results = session.Delivered("LevelFinished");
        EXPECT_EQ(results[0]["LevelResult"], "Failed");
        EXPECT_LT(session.PositionOf("LevelFinished"), session.PositionOf(c.answer));
        // Occurrences count from 0, so 1 means the second LevelFinished. Together with the check
        // before it, this pins the order: failure, answer, second result.
        EXPECT_LT(session.PositionOf(c.answer), session.PositionOf("LevelFinished", 1));
        EXPECT_EQ(results[1]["LevelIndex"], 2);
        // After a revive the same bot completes the level; after declining it starts over and
        // fails again.
        EXPECT_EQ(results[1]["LevelResult"], c.then);
        // The session object lives until the end of the loop body, so it is stopped by hand before
        // its directory is deleted.
        session.Stop();
        std::filesystem::remove_all(dataDir);
        // SetUp runs once for the whole test, so the second case needs its empty directory made
        // here; otherwise it would carry on from the first case's save.
        std::filesystem::create_directories(dataDir);
    }
}

}  // namespace
