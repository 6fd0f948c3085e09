/*
 * Destroys its own object when the hub announces a level.
 */
#include "game/flow/on_level_spawned_destroy.h"

#include "engine/scene/reflection.h"
#include "engine/scene/scene.h"
#include "game/flow/require_hub.h"

void OnLevelSpawnedDestroy::Awake() {
    Keep(RequireHub("OnLevelSpawnedDestroy")
             .LevelSpawned.Subscribe<&OnLevelSpawnedDestroy::OnLevelSpawned>(this));
}

void OnLevelSpawnedDestroy::OnLevelSpawned(CustomLevel*) {
    // A destroyed object lasts until the frame ends, so another announcement may still reach it.
    if (!GetGameObject().PendingDestroy()) {
        engine::Destroy(GetGameObject());
    }
}

void OnLevelSpawnedDestroy::Reflect(engine::TypeBuilder<OnLevelSpawnedDestroy>& type) {
    (void)type;
}
