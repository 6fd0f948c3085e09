/*
 * Checks how levels are picked, spawned, started and ended, with the manager, the spawner and Game
 * working together through the hub. The saved index chooses the level at the first frame and on
 * each transition, and the spawner replaces the old level and giant when LevelSpawned is raised. A
 * start request clears the score and raises LevelStarted, while LevelWin and LevelFailed wait in
 * game time before LevelFinished. The hub must exist before either component is added, and the
 * saved index must be set before the frame or event that spawns.
 */
#include "game/flow/levels_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/callback_guard.h"
#include "engine/core/log.h"
#include "engine/navigation/navigation.h"
#include "engine/navigation/navigation_module.h"
#include "engine/scene/frame.h"
#include "engine/scene/template.h"
#include "engine/time/time.h"
#include "game/core/events/level_events.h"
#include "game/core/savable_set.h"
#include "game/core/savables.h"
#include "game/flow/custom_level.h"
#include "game/flow/level_spawner.h"
#include "game/flow/on_level_spawned_destroy.h"
#include "tests/game/flow/flow_fixture.h"

namespace {

// The 90 degree turn lets a test tell a giant placed with the template's rotation from one placed
// with none.
std::unique_ptr<engine::Template> MakeTemplate(const std::string& name, engine::Vector3 position) {
    auto made = std::make_unique<engine::Template>();
    made->SetData(
        nlohmann::json{
            {"name", name}, {"position", {position.x, position.y, position.z}}, {"rotation", {0, 90, 0}}},
        "test/" + name + ".template.json");
    return made;
}

// Three levels, a giant template, and the manager and spawner on one object, as in the game's scene.
class LevelsManagerTest : public FlowScene {
protected:
    void SetUp() override {
        FlowScene::SetUp();
        for (int i = 0; i < 3; ++i) {
            templates.push_back(MakeTemplate("Level" + std::to_string(i), engine::Vector3(0.0f)));
            levels.push_back(std::make_unique<CustomLevel>());
            levels.back()->levelTemplate = templates.back().get();
        }
        giant = MakeTemplate("Giant", engine::Vector3(0.0f, 1.0f, 2.0f));
    }

    // Nothing is spawned until the first frame, so the caller can still change the level list, the
    // saved index or the templates after this returns. Without a spawner the spawner field stays
    // null and SpawnedLevelName must not be called.
    LevelsManager& AddManager(bool withSpawner = true) {
        engine::GameObject& object = Create("Levels");
        if (withSpawner) {
            spawner = object.AddComponent<LevelSpawner>();
            spawner->playerTemplate = giant.get();
        }
        LevelsManager* manager = object.AddComponent<LevelsManager>();
        for (const auto& level : levels) {
            manager->customLevels.push_back(level.get());
        }
        return *manager;
    }

    void SetLevelIndex(int index) { GameState::Default().Get<LevelIndexSavable>()->SetValue(index); }

    [[nodiscard]] std::string SpawnedLevelName() const {
        engine::GameObject* level = spawner->currentLevel.Get();
        return level != nullptr ? level->GetName() : "";
    }

    std::vector<std::unique_ptr<engine::Template>> templates;
    std::vector<std::unique_ptr<CustomLevel>> levels;
    std::unique_ptr<engine::Template> giant;
    LevelSpawner* spawner = nullptr;
};

TEST_F(LevelsManagerTest, ChoosesTheTestLevelTheAuthoredEntryOrARandomOneBeyondTheLast) {
    LevelsManager& manager = AddManager(false);
    for (int index : {0, 1, 2}) {
        EXPECT_EQ(manager.GetCustomLevel(index), levels[static_cast<size_t>(index)].get()) << index;
    }

    std::set<CustomLevel*> picked;
    for (int i = 0; i < 60; ++i) {
        // The index alternates between 3 and 103, both past the last authored level at 2. With
        // even odds, 60 draws miss one of the three levels about once in ten billion runs.
        CustomLevel* level = manager.GetCustomLevel(3 + i % 2 * 100);
        ASSERT_NE(level, nullptr);
        picked.insert(level);
    }
    EXPECT_EQ(picked.size(), 3u) << "every authored level can come up again, each call drawn anew";

    CustomLevel test;
    manager.testLevel = &test;
    for (int index : {0, 2, 3, 50}) {
        EXPECT_EQ(manager.GetCustomLevel(index), &test) << index;
    }
}

TEST_F(LevelsManagerTest, SpawnsThePersistedLevelAndAGiantAtStartReplacingThemOnTheNextSpawn) {
    SetLevelIndex(1);
    AddManager();
    Frames(1);

    EXPECT_EQ(SpawnedLevelName(), "Level1(Clone)");
    engine::GameObject* firstGiant = spawner->player.Get();
    ASSERT_NE(firstGiant, nullptr);
    EXPECT_EQ(firstGiant->GetName(), "Giant(Clone)");
    EXPECT_EQ(firstGiant->GetTransform().Position(), engine::Vector3(0.0f, 1.0f, 2.0f));
    engine::GameObject* firstLevel = spawner->currentLevel.Get();

    SetLevelIndex(2);
    LevelTransitionStarted::Raise();
    EXPECT_EQ(SpawnedLevelName(), "Level2(Clone)");
    // Taken while the old objects are still alive; a Ref turns empty when its object is destroyed,
    // whereas the plain pointers would be left dangling.
    engine::Ref<engine::GameObject> oldGiant(firstGiant);
    engine::Ref<engine::GameObject> oldLevel(firstLevel);
    EXPECT_TRUE(oldGiant) << "destruction waits for the end of the frame";
    Frames(1);
    EXPECT_FALSE(oldGiant);
    EXPECT_FALSE(oldLevel);
    EXPECT_TRUE(spawner->player);
}

TEST_F(LevelsManagerTest, TheSpawnedLevelsWalkableSurfacesAreBakedForItsCrowds) {
    engine::RegisterNavigationTypes();
    engine::Navigation::Reset();
    // The box is 1 high and centred at y -0.5, so its top lies at y 0, and z runs from 50 - 50 = 0
    // to 100. The point tested below is the middle of that top face.
    templates[1]->SetData(nlohmann::json::parse(R"({"name": "Level1", "components": [
                              {"type": "NavMeshSurface", "shape": "Box", "center": [0, -0.5, 50],
                               "size": [10, 1, 100]}]})"),
                          "test/Level1.template.json");
    SetLevelIndex(1);
    AddManager();
    Frames(1);
    EXPECT_TRUE(engine::Navigation::Mesh().IsBuilt());
    EXPECT_TRUE(engine::Navigation::IsOnNavMesh({0.0f, 0.0f, 50.0f}));

    SetLevelIndex(0);
    LevelTransitionStarted::Raise();
    EXPECT_FALSE(engine::Navigation::Mesh().IsBuilt())
        << "the replaced level's surfaces, still in the scene until the frame ends, are not kept";
}

// A zero revive position counts as not set: the giant then keeps the template's position and turn.
// A real revive point replaces both.
TEST_F(LevelsManagerTest, ARevivedGiantAppearsAtTheRevivePointUnlessItIsZero) {
    struct Case {
        bool revive;
        engine::Vector3 revivePosition;
        engine::Vector3 expected;
        bool templateRotation;
    };
    const Case cases[] = {
        {false, {1.0f, 0.0f, 30.0f}, {0.0f, 1.0f, 2.0f}, true},
        {true, {0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 2.0f}, true},
        {true, {1.0f, 0.0f, 30.0f}, {1.0f, 0.0f, 30.0f}, false},
    };
    AddManager();
    Frames(1);
    for (const Case& c : cases) {
        game->isRevive = c.revive;
        game->revivePosition = c.revivePosition;
        // Raised straight on the hub, so the spawner is tested without a saved index or a
        // transition. Each call replaces the giant, and player already points to the new one when
        // it returns.
        hub->LevelSpawned(levels[0].get());
        const engine::Transform& placed = spawner->player->GetTransform();
        EXPECT_EQ(placed.Position(), c.expected) << "revive " << c.revive;
        // An unturned rotation has w = 1; the template's 90 degrees gives cos(45) = 0.707, far
        // beyond the tolerance.
        const bool turned = std::abs(placed.Rotation().w - 1.0f) > 1e-4f;
        EXPECT_EQ(turned, c.templateRotation) << "revive " << c.revive;
        EXPECT_EQ(game->isRevive, c.revive) << "the spawner leaves isRevive to Game";
    }
}

TEST_F(LevelsManagerTest, ReviveUsedRespawnsTheLevelWithTheGiantAtTheRevivePointAndKeepsTheGateCount) {
    AddManager();
    Frames(1);
    LevelStartRequested::Raise(0);
    hub->GatesPassed();
    hub->GatesPassed();
    game->revivePosition = engine::Vector3(0.0f, 0.0f, 40.0f);
    hub->LevelFailed();
    // Longer than the one second fail delay, so the finish has come before the revive and cannot
    // arrive in the next run.
    Seconds(1.1f);

    // isRevive has to be set before the respawn, because the spawner reads it to place the giant;
    // set later, the giant would stand at the template's position.
    ReviveUsed::Raise();
    EXPECT_TRUE(game->isRevive);
    EXPECT_EQ(SpawnedLevelName(), "Level0(Clone)");
    EXPECT_EQ(spawner->player->GetTransform().Position(), engine::Vector3(0.0f, 0.0f, 40.0f));

    LevelStartRequested::Raise(0);
    EXPECT_EQ(game->passedGatesCount, 2);
    EXPECT_FALSE(game->isRevive);
    hub->GatesPassed();
    EXPECT_EQ(game->passedGatesCount, 3);

    LevelStartRequested::Raise(0);
    EXPECT_EQ(game->passedGatesCount, 0);
}

TEST_F(LevelsManagerTest, APlayRequestStartsTheLevelWithItsScoreAlreadyCleared) {
    AddManager();
    LevelsManager::totalScore = 70;
    // Stays -1 if the listener is not called, so 0 proves both that it ran and that the score of
    // 70 was cleared before the event.
    int scoreSeenByListener = -1;
    auto listener = [&scoreSeenByListener](const LevelStarted&) {
        scoreSeenByListener = LevelsManager::totalScore;
    };
    LevelStarted::AddListener(listener);
    Recorder<LevelStarted> started;

    LevelStartRequested::Raise(4);

    ASSERT_EQ(started.Count(), 1u);
    EXPECT_EQ(started.Last().LevelIndex, 4);
    EXPECT_EQ(started.Last().RequiredProgress, 0);
    EXPECT_FLOAT_EQ(started.Last().Difficulty, 1.0f);
    EXPECT_EQ(scoreSeenByListener, 0);
    EXPECT_EQ(game->state, State::GameIsRunning);
    // The lambda refers to a local variable, so it must be off the bus before the test returns.
    LevelStarted::RemoveListener(listener);
}

// The game seconds from now until the first recorded event, frame by frame; -1 after the limit.
template <class T>
double GameSecondsUntil(const Recorder<T>& recorder, double limit = 5.0) {
    const double start = engine::Time::GameTimeAsDouble();
    // An event already recorded gives 0. The limit counts game time too, so the time scale must be
    // above zero for it to be reached. The result can overshoot the true delay by part of a frame.
    while (recorder.Count() == 0) {
        if (engine::Time::GameTimeAsDouble() - start > limit) {
            return -1.0;
        }
        engine::Frame::Run(1.0f / 60.0f);
    }
    return engine::Time::GameTimeAsDouble() - start;
}

// The delays count game time, so they stretch in real time when the time scale is lowered.
class LevelEndTimingTest : public LevelsManagerTest, public ::testing::WithParamInterface<float> {};

TEST_P(LevelEndTimingTest, WinFinishesTheLevel1Point3GameSecondsLaterAndLogsTheScore) {
    AddManager();
    SetLevelIndex(2);
    Frames(1);
    engine::Time::SetTimeScale(GetParam());
    LevelsManager::totalScore = 40;
    Recorder<LevelFinished> finished;
    engine::LogCapture log;

    hub->LevelWin();
    const float realStart = engine::Time::RealTime();
    const double waited = GameSecondsUntil(finished);

    // The finish lands on the first frame at or past 1.3, so it may be late by up to one frame;
    // the small allowance below 1.3 covers rounding.
    EXPECT_GE(waited, 1.3 - 1e-6);
    EXPECT_LT(waited, 1.3 + 1.0 / 60.0);
    // At scale 0.5 the 1.3 game seconds take 1.3 / 0.5 = 2.6 real seconds. The tolerance is about
    // three frames.
    EXPECT_NEAR(engine::Time::RealTime() - realStart, 1.3f / GetParam(), 0.05f);
    ASSERT_EQ(finished.Count(), 1u);
    EXPECT_EQ(finished.Last().LevelIndex, 2);
    EXPECT_EQ(finished.Last().LevelResult, LevelResult::Completed);
    EXPECT_EQ(finished.Last().TotalScore, 40);
    // Twenty marks are also found inside a longer run, so the second check, with one more, rules
    // that out.
    EXPECT_EQ(log.Count("40!!!!!!!!!!!!!!!!!!!!"), 1);
    EXPECT_FALSE(log.Contains("40!!!!!!!!!!!!!!!!!!!!!")) << "exactly twenty";
}

TEST_P(LevelEndTimingTest, FailStopsTheGiantAtOnceAndFinishesTheLevelOneGameSecondLater) {
    AddManager();
    SetLevelIndex(1);
    Frames(1);
    engine::Time::SetTimeScale(GetParam());
    // Put to running by hand, so InMenu right after the fail comes from LevelFailed and not from
    // the later LevelFinished.
    game->state = State::GameIsRunning;
    LevelsManager::totalScore = 20;
    Recorder<LevelFinished> finished;

    hub->LevelFailed();
    EXPECT_EQ(game->state, State::InMenu);
    const float realStart = engine::Time::RealTime();
    const double waited = GameSecondsUntil(finished);

    EXPECT_GE(waited, 1.0 - 1e-6);
    EXPECT_LT(waited, 1.0 + 1.0 / 60.0);
    EXPECT_NEAR(engine::Time::RealTime() - realStart, 1.0f / GetParam(), 0.05f);
    ASSERT_EQ(finished.Count(), 1u);
    EXPECT_EQ(finished.Last().LevelIndex, 1);
    EXPECT_EQ(finished.Last().LevelResult, LevelResult::Failed);
    EXPECT_EQ(finished.Last().TotalScore, 20);
}

INSTANTIATE_TEST_SUITE_P(TimeScales, LevelEndTimingTest, ::testing::Values(1.0f, 0.5f, 0.8f));

TEST_F(LevelsManagerTest, TwoQuickFailsGiveTwoLevelFinished) {
    AddManager();
    Frames(1);
    Recorder<LevelFinished> finished;

    // Each fail runs its own delay: the second comes three frames later and neither cancels nor
    // joins the first. Waiting 1.2 seconds after the second covers both one second delays.
    hub->LevelFailed();
    Frames(3);
    hub->LevelFailed();
    Seconds(1.2f);

    ASSERT_EQ(finished.Count(), 2u);
    for (const auto& event : finished.events) {
        EXPECT_EQ(event->LevelResult, LevelResult::Failed);
    }
}

TEST_F(LevelsManagerTest, WithoutAnyLevelNothingIsSpawnedAndTheErrorSaysWhy) {
    engine::LogCapture log;
    LevelsManager& manager = AddManager();
    manager.customLevels.clear();
    Frames(1);

    EXPECT_EQ(spawner->currentLevel.Get(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "customLevels"));
}

TEST_F(LevelsManagerTest, ALevelWithoutTemplateStillSpawnsTheGiant) {
    engine::LogCapture log;
    // Unlike a broken template, a missing one is not replaced by the next level, though two good
    // ones remain. The giant still comes.
    levels[0]->levelTemplate = nullptr;
    AddManager();
    Frames(1);

    EXPECT_EQ(spawner->currentLevel.Get(), nullptr);
    EXPECT_NE(spawner->player.Get(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "levelTemplate"));
}

TEST_F(LevelsManagerTest, ABrokenLevelIsReplacedByTheNextGoodOneAndTheIndexIsKept) {
    struct Case {
        int index;
        std::vector<int> broken;
        std::string spawned;
    };
    const Case cases[] = {
        {1, {1}, "Level2(Clone)"},
        {2, {2}, "Level0(Clone)"},     // the search wraps round the list
        {0, {0, 1}, "Level2(Clone)"},  // past every broken one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("index " + std::to_string(c.index));
        // Built afresh for each case, since the last one left broken templates. The old templates
        // are freed by the assignment, so the levels must be pointed at the new ones.
        for (int i = 0; i < 3; ++i) {
            templates[static_cast<size_t>(i)] = MakeTemplate("Level" + std::to_string(i), engine::Vector3(0.0f));
            levels[static_cast<size_t>(i)]->levelTemplate = templates[static_cast<size_t>(i)].get();
        }
        for (int broken : c.broken) {
            templates[static_cast<size_t>(broken)]->SetData(
                nlohmann::json::parse(R"({"name": "Broken", "components": [{"type": "NoSuchThing"}]})"),
                "test/broken.template.json");
        }
        engine::LogCapture log;
        // With index 2 broken the search goes to (2 + 1) % 3 = 0; with 0 and 1 broken, index 0
        // moves on to 2. The saved index stays as it was, so a replacement does not change the
        // player's progress.
        SetLevelIndex(c.index);
        LevelsManager& manager = AddManager();
        Frames(1);

        EXPECT_EQ(SpawnedLevelName(), c.spawned);
        EXPECT_NE(spawner->player.Get(), nullptr);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "NoSuchThing"));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "in place of the broken"));
        EXPECT_EQ(GameState::Default().Get<LevelIndexSavable>()->Value(), c.index);
        const auto noted = engine::CallbackGuard::TakeContentError();
        ASSERT_TRUE(noted.has_value()) << "a start that meets it can still be refused";
        EXPECT_NE(std::string(noted->what()).find("NoSuchThing"), std::string::npos);
        // Otherwise the old manager and spawner would still listen during the next case.
        engine::DestroyImmediate(manager.GetGameObject());
        Frames(1);
    }
}

TEST_F(LevelsManagerTest, APlaceholderDisappearsWithTheFirstSpawnedLevel) {
    engine::GameObject& placeholder = Create("Placeholder");
    placeholder.AddComponent<OnLevelSpawnedDestroy>();
    engine::Ref<engine::GameObject> watched(&placeholder);
    AddManager();

    Frames(1);
    EXPECT_FALSE(watched);
    EXPECT_EQ(hub->LevelSpawned.Count(), 1u) << "only the spawner still listens";
}

TEST_F(LevelsManagerTest, DestroyedManagerNoLongerListens) {
    LevelsManager& manager = AddManager();
    Frames(1);
    Recorder<LevelStarted> started;
    engine::DestroyImmediate(manager.GetGameObject());

    LevelStartRequested::Raise(0);
    hub->LevelFailed();
    Seconds(1.2f);

    EXPECT_EQ(started.Count(), 0u);
    EXPECT_FALSE(hub->LevelFailed.HasSubscribers());
    EXPECT_FALSE(hub->LevelSpawned.HasSubscribers());
}

TEST_F(LevelsManagerTest, ComponentsListedBeforeTheHubFailWithAClearError) {
    engine::SceneManager::Reset("No hub");
    engine::GameObject& object = Create("Levels");
    EXPECT_THROW(object.AddComponent<LevelsManager>(), std::logic_error);
    EXPECT_THROW(object.AddComponent<LevelSpawner>(), std::logic_error);
}

}  // namespace
