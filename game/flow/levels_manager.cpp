/*
 * Picks the level for the saved index and announces it through the hub's LevelSpawned: at Start,
 * on a level transition and on a revive. A play request spawns nothing; it raises LevelStarted for
 * the level already on stage and clears the score. The hub's win and fail signals lead to
 * LevelFinished after a delay. The Events hub must exist before Awake.
 */
#include "game/flow/levels_manager.h"

#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/assets.h"
#include "engine/scene/reflection.h"
#include "engine/scene/template.h"
#include "game/core/events/level_events.h"
#include "game/core/savable_set.h"
#include "game/core/savables.h"
#include "game/core/saved_counts.h"
#include "game/flow/custom_level.h"
#include "game/flow/events.h"
#include "game/flow/game.h"
#include "game/flow/require_hub.h"

namespace {

int PersistedLevelIndex() {
    return BoundedLevelIndex();
}

}  // namespace

void LevelsManager::Awake() {
    Events& hub = RequireHub("LevelsManager");
    Keep(LevelTransitionStarted::Subscribe<&LevelsManager::OnLevelTransitionStarted>(this));
    Keep(LevelStartRequested::Subscribe<&LevelsManager::OnLevelStartRequested>(this));
    Keep(ReviveUsed::Subscribe<&LevelsManager::OnRevive>(this));
    Keep(hub.LevelFailed.Subscribe<&LevelsManager::OnLevelFailed>(this));
    Keep(hub.LevelWin.Subscribe<&LevelsManager::OnLevelWin>(this));
}

void LevelsManager::Start() {
    // Waits for Start because LevelSpawner subscribes in its Awake; a level announced earlier
    // could go unheard.
    Spawn();
}

CustomLevel* LevelsManager::GetCustomLevel(int levelIndex) const {
    if (testLevel != nullptr) {
        return testLevel;
    }
    const int count = static_cast<int>(customLevels.size());
    if (count == 0) {
        return nullptr;
    }
    // With 3 levels, indexes 0 to 2 give their own entry, while 3 or -1 draws one of the three at
    // random. A null entry is returned as it is, and Spawn reports it.
    if (levelIndex >= 0 && levelIndex < count) {
        return customLevels[static_cast<size_t>(levelIndex)];
    }
    return customLevels[static_cast<size_t>(engine::Random::Range(0, count))];
}

namespace {

// A level named by file: a level asset as it is, or a level template wrapped in a level of its own.
CustomLevel* LoadLevelFile(const std::string& path) {
    if (path.ends_with(".asset.json")) {
        return engine::AssetDatabase::Load<CustomLevel>(path);
    }
    // The wrapper's key cannot clash with a file's, so the template stays loaded under its path.
    const std::string key = "level-file:" + path;
    // Kept between calls, so spawning the same file again, as a revive does, reuses one wrapper;
    // another path gives another key and a new wrapper.
    static CustomLevel* wrapped = nullptr;
    if (wrapped == nullptr || wrapped->Path() != key) {
        auto level = std::make_unique<CustomLevel>();
        level->levelTemplate = engine::AssetDatabase::Load<engine::Template>(path);
        wrapped = static_cast<CustomLevel*>(&engine::AssetDatabase::Adopt(std::move(level), key));
    }
    return wrapped;
}

}  // namespace

CustomLevel* LevelsManager::ChooseLevel(int index) const {
    if (!levelFile.empty()) {
        return LoadLevelFile(levelFile);
    }
    // Drawn once and kept: a second call could draw another random level, and the log would name
    // one that is not played.
    CustomLevel* level = GetCustomLevel(index);
    const size_t count = customLevels.size();
    // A test level is played whatever the index, so it is no surprise worth logging.
    if (testLevel == nullptr && level != nullptr && (index < 0 || static_cast<size_t>(index) >= count)) {
        // A level check that asked for an index past the list must not pass on another level unnoticed.
        engine::Log::Info("Level index " + std::to_string(index) + " is past the " + std::to_string(count) +
                          " authored levels: playing " + level->Path() + ", picked at random");
    }
    return level;
}

void LevelsManager::Spawn() {
    const int index = PersistedLevelIndex();
    CustomLevel* level = ChooseLevel(index);
    // Nothing is announced in this case, so LevelSpawner leaves the previous level and giant on
    // stage.
    if (level == nullptr) {
        engine::Log::Error("LevelsManager on '" + GetGameObject().Path() + "' has no level for index " +
                           std::to_string(index) + ": set testLevel or list levels in customLevels.");
        return;
    }
    if (Events* hub = Events::Instance()) {
        hub->LevelSpawned(level);
    }
}

void LevelsManager::StartLevel(int index) {
    LevelStarted::Raise(index, requiredProgress, DifficultyPerLevel);
}

void LevelsManager::ResetScoreAndProgress() {
    totalScore = 0;
}

void LevelsManager::OnLevelStartRequested(const LevelStartRequested& e) {
    // The index comes from the request, whereas Spawn reads the saved one. Spawn leaves the score
    // alone; it is cleared here.
    StartLevel(e.Index);
    ResetScoreAndProgress();
}

void LevelsManager::OnLevelTransitionStarted() {
    Spawn();
}

void LevelsManager::OnRevive() {
    if (Game* game = Game::Instance()) {
        // Must be set before Spawn: the hub calls LevelSpawner at once, and it reads the flag to
        // place the giant at the last gate. Set later, the giant would appear at the template's
        // place.
        game->isRevive = true;
    }
    Spawn();
}

void LevelsManager::OnLevelWin() {
    // The state is left as it is, so the game counts as running until LevelFinished reaches Game.
    Invoke<&LevelsManager::WinAfterTime>(1.3f);
}

void LevelsManager::OnLevelFailed() {
    if (Game* game = Game::Instance()) {
        // Movement needs GameIsRunning, so the giant stops now instead of after the delay, when
        // LevelFinished would set the same state.
        game->state = State::InMenu;
    }
    Invoke<&LevelsManager::FailAfterTime>(1.0f);
}

void LevelsManager::WinAfterTime() {
    engine::Log::Info(std::to_string(totalScore) + "!!!!!!!!!!!!!!!!!!!!");
    // Index and score are read when the delay ends, so points added since the win still count.
    LevelFinished::Raise(PersistedLevelIndex(), LevelResult::Completed, totalScore);
}

void LevelsManager::FailAfterTime() {
    LevelFinished::Raise(PersistedLevelIndex(), LevelResult::Failed, totalScore);
}

void LevelsManager::Reflect(engine::TypeBuilder<LevelsManager>& type) {
    type.Field("testLevel", &LevelsManager::testLevel)
        .Field("customLevels", &LevelsManager::customLevels)
        .Field("requiredProgress", &LevelsManager::requiredProgress)
        .Field("DifficultyPerLevel", &LevelsManager::DifficultyPerLevel);
}
