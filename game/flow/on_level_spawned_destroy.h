#pragma once
// Marks a placeholder object that disappears as soon as the first level is spawned.

#include "engine/scene/component.h"

class CustomLevel;

class OnLevelSpawnedDestroy : public engine::Component {
    ENGINE_COMPONENT(OnLevelSpawnedDestroy)
public:
    void Awake() override;

private:
    void OnLevelSpawned(CustomLevel* level);
};
