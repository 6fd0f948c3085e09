/*
 * Destroys its own game object when the hub announces a level; the PendingDestroy check keeps
 * another announcement from destroying it again while it is still waiting to go.
 */
#include "game/flow/on_level_spawned_destroy.h"

#include "engine/scene/scene.h"
#include "game/flow/require_hub.h"

void OnLevelSpawnedDestroy::Awake() {
    RequireHub("OnLevelSpawnedDestroy").LevelSpawned.Add<&OnLevelSpawnedDestroy::OnLevelSpawned>(this);
}

void OnLevelSpawnedDestroy::OnDestroy() {
    if (Events* hub = Events::Instance()) {
        hub->LevelSpawned.Remove<&OnLevelSpawnedDestroy::OnLevelSpawned>(this);
    }
}

void OnLevelSpawnedDestroy::OnLevelSpawned(CustomLevel*) {
    if (!GetGameObject().PendingDestroy()) {
        engine::Destroy(GetGameObject());
    }
}
