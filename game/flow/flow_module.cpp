/*
 * Makes the flow classes known to the type registry and adds a reset for the state they keep in
 * statics.
 */
#include "game/flow/flow_module.h"

#include "engine/core/state_reset.h"
#include "engine/scene/reflection.h"
#include "game/flow/custom_level.h"
#include "game/flow/daily_activity_manager.h"
#include "game/flow/events.h"
#include "game/flow/game.h"
#include "game/flow/level_spawner.h"
#include "game/flow/levels_manager.h"
#include "game/flow/local_date_time.h"
#include "game/flow/on_level_spawned_destroy.h"

void RegisterFlowTypes() {
    engine::RegisterType<Events>();
    engine::RegisterType<Game>();
    engine::RegisterType<CustomLevel>();
    engine::RegisterType<LevelsManager>();
    engine::RegisterType<LevelSpawner>();
    engine::RegisterType<OnLevelSpawnedDestroy>();
    engine::RegisterType<DailyActivityManager>();
    // Statics outlive a scene, so they are put back here: the score to zero, the clock, given an
    // empty function, to the device's own.
    engine::StateReset::Add("game flow", [] {
        LevelsManager::totalScore = 0;
        LocalDateTime::SetClockForTests({});
    });
}
