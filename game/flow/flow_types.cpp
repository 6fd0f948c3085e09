/*
 * Tells the type registry which members of the flow classes it can reach by name, then registers
 * those classes. A Reflect pairs a name with a member pointer; one that ignores its builder leaves
 * its class without fields. RegisterFlowTypes also adds a reset for the state held in statics.
 */
#include "game/flow/flow_types.h"

#include "engine/core/state_reset.h"
// GCC 12 reports a false out-of-bounds copy in the asset field codec's type name when it inlines it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#pragma GCC diagnostic ignored "-Wstringop-overread"
#include "engine/scene/reflect.h"
#pragma GCC diagnostic pop
#include "engine/scene/template.h"
#include "engine/ui/button.h"
#include "game/flow/custom_level.h"
#include "game/flow/daily_activity_manager.h"
#include "game/flow/events.h"
#include "game/flow/game.h"
#include "game/flow/level_spawner.h"
#include "game/flow/levels_manager.h"
#include "game/flow/local_date_time.h"
#include "game/flow/on_level_spawned_destroy.h"

void Events::Reflect(engine::TypeBuilder<Events>& type) {
    (void)type;
}

// State and passedGatesCount are fields too, but Game::Awake overwrites both, so a value loaded
// for them does not last.
void Game::Reflect(engine::TypeBuilder<Game>& type) {
    type.Field("state", &Game::state)
        .Field("canvas", &Game::canvas)
        .Field("healthSlider", &Game::healthSlider)
        .Field("revivePosition", &Game::revivePosition)
        .Field("isRevive", &Game::isRevive)
        .Field("passedGatesCount", &Game::passedGatesCount);
}

void CustomLevel::Reflect(engine::TypeBuilder<CustomLevel>& type) {
    type.Field("levelTemplate", &CustomLevel::levelTemplate);
}

void LevelsManager::Reflect(engine::TypeBuilder<LevelsManager>& type) {
    // The string is the name the registry sees, so renaming a member need not change it. The
    // statics totalScore and levelFile are not fields.
    type.Field("testLevel", &LevelsManager::testLevel)
        .Field("customLevels", &LevelsManager::customLevels)
        .Field("requiredProgress", &LevelsManager::requiredProgress)
        .Field("DifficultyPerLevel", &LevelsManager::DifficultyPerLevel);
}

// currentLevel and player stay out: the spawner fills them while the scene runs.
void LevelSpawner::Reflect(engine::TypeBuilder<LevelSpawner>& type) {
    type.Field("playerTemplate", &LevelSpawner::playerTemplate);
}

void OnLevelSpawnedDestroy::Reflect(engine::TypeBuilder<OnLevelSpawnedDestroy>& type) {
    (void)type;
}

void DailyActivityManager::Reflect(engine::TypeBuilder<DailyActivityManager>& type) {
    (void)type;
}

void RegisterFlowTypes() {
    engine::RegisterType<Events>();
    engine::RegisterType<Game>();
    engine::RegisterType<CustomLevel>();
    engine::RegisterType<LevelsManager>();
    engine::RegisterType<LevelSpawner>();
    engine::RegisterType<OnLevelSpawnedDestroy>();
    engine::RegisterType<DailyActivityManager>();
    // The score is static and survives a scene change, so only a level start or this reset clears
    // it.
    engine::StateReset::Add("game flow", [] {
        LevelsManager::totalScore = 0;
        LocalDateTime::SetClockForTests({});
    });
}
