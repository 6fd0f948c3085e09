/*
 * Answers the hub's LevelSpawned signal by swapping the stage: it destroys the old level and
 * giant, instantiates the new level, then the giant, and bakes navigation last. A level whose
 * content fails to instantiate is replaced by another from the LevelsManager's list. Even with no
 * level at all the giant is still spawned. The Events hub must exist before Awake.
 */
#include "game/flow/level_spawner.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/callback_guard.h"
#include "engine/core/content_error.h"
#include "engine/core/log.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/navigation/navigation.h"
#include "engine/scene/reflection.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/template.h"
#include "game/flow/custom_level.h"
#include "game/flow/game.h"
#include "game/flow/levels_manager.h"
#include "game/flow/require_hub.h"

void LevelSpawner::Awake() {
    Keep(RequireHub("LevelSpawner").LevelSpawned.Subscribe<&LevelSpawner::OnLevelSpawned>(this));
}

void LevelSpawner::OnLevelSpawned(CustomLevel* level) {
    if (engine::GameObject* previous = currentLevel.Get()) {
        engine::Destroy(*previous);
    }
    if (engine::GameObject* previous = player.Get()) {
        engine::Destroy(*previous);
    }
    // Destroyed objects stay in the scene until the end of the frame, so the refs are cleared by
    // hand; otherwise a failed spawn would leave them on the old level and giant.
    currentLevel.Reset();
    player.Reset();

    if (level == nullptr || level->levelTemplate == nullptr) {
        const std::string name =
            level != nullptr && !level->Path().empty() ? "'" + level->Path() + "'" : "spawned";
        engine::Log::Error("LevelSpawner: the " + name +
                           " level has no levelTemplate; only the player is spawned.");
    } else {
        SpawnLevelOrStandIn(*level);
    }

    // The bake comes after the level is instantiated, because it looks for walkable surfaces in
    // the scene.
    SpawnPlayer();
    BakeNavigation();
}

namespace {

// Sets spawned only on success. Only a ContentError is caught, logged and noted with the guard;
// any other exception goes on to the caller.
bool TrySpawn(CustomLevel& level, engine::Ref<engine::GameObject>& spawned) {
    if (level.levelTemplate == nullptr) {
        return false;
    }
    try {
        spawned = &engine::Instantiate(*level.levelTemplate);
        return true;
    } catch (const engine::ContentError& error) {
        engine::Log::Error(std::string("LevelSpawner could not spawn the level: ") + error.what());
        engine::CallbackGuard::NoteContentError(error);
        return false;
    }
}

}  // namespace

void LevelSpawner::SpawnLevelOrStandIn(CustomLevel& level) {
    if (TrySpawn(level, currentLevel)) {
        return;
    }
    // A broken level would leave the giant running on nothing, lost over and over: the next good
    // level of the list stands in, and the saved level index stays as it is.
    const LevelsManager* levels = engine::SceneManager::Active().FindObjectOfType<LevelsManager>();
    // Without a LevelsManager there is no list to choose from, and currentLevel stays null.
    if (levels == nullptr) {
        return;
    }
    const std::vector<CustomLevel*>& list = levels->customLevels;
    const auto at = std::find(list.begin(), list.end(), &level);
    // The search starts after the broken level and wraps round: in a list of 4 with entry 1 broken
    // it tries 2, 3 and 0. A level outside the list, such as a test level, starts it at 0.
    const size_t first = at == list.end() ? 0 : static_cast<size_t>(at - list.begin()) + 1;
    for (size_t step = 0; step < list.size(); ++step) {
        CustomLevel* standIn = list[(first + step) % list.size()];
        // The broken level may be listed more than once, so it is skipped by pointer, not by
        // position.
        if (standIn == nullptr || standIn == &level) {
            continue;
        }
        if (TrySpawn(*standIn, currentLevel)) {
            engine::Log::Warning("LevelSpawner plays '" + standIn->Path() + "' in place of the broken '" +
                                 level.Path() + "'.");
            return;
        }
    }
}

void LevelSpawner::SpawnPlayer() {
    if (playerTemplate == nullptr) {
        engine::Log::Error("LevelSpawner on '" + GetGameObject().Path() +
                           "' has no playerTemplate to spawn.");
        return;
    }
    const Game* game = Game::Instance();
    // The flag is still set here because Game clears it only at the next LevelStarted. A zero
    // revivePosition is the initial value and counts as no gate passed, so the giant then appears
    // at the template's own place.
    if (game != nullptr && game->isRevive && game->revivePosition != engine::Vector3(0.0f)) {
        player = &engine::Instantiate(*playerTemplate, game->revivePosition, engine::math::Identity());
    } else {
        player = &engine::Instantiate(*playerTemplate);
    }
}

void LevelSpawner::BakeNavigation() {
    // The replaced level is still in the scene until the end of the frame, but the bake skips
    // objects that are being destroyed. A level without walkable surfaces leaves no stale mesh.
    if (engine::SceneManager::Active().FindObjectOfType<engine::NavMeshSurface>() != nullptr) {
        engine::Navigation::Bake();
    } else {
        engine::Navigation::Clear();
    }
}

void LevelSpawner::Reflect(engine::TypeBuilder<LevelSpawner>& type) {
    type.Field("playerTemplate", &LevelSpawner::playerTemplate);
}
