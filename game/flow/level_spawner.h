#pragma once
// Puts the announced level's content and a fresh giant into the scene, replacing the previous
// ones. A revived giant appears at the last passed gate's revive point.

#include "engine/core/object.h"
#include "engine/scene/component.h"

class CustomLevel;
namespace engine {
class Template;
}

class LevelSpawner : public engine::Component {
    ENGINE_COMPONENT(LevelSpawner)
public:
    engine::Template* playerTemplate = nullptr;
    engine::Ref<engine::GameObject> currentLevel;
    engine::Ref<engine::GameObject> player;

    // Subscribes to the hub, which must exist already.
    void Awake() override;

private:
    void OnLevelSpawned(CustomLevel* level);
    void SpawnLevelOrStandIn(CustomLevel& level);
    void SpawnPlayer();
    // Bakes the navigation mesh of the spawned level's walkable surfaces, for its crowds.
    void BakeNavigation();
};
