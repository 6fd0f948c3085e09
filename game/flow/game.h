#pragma once
// The run state of the scene: whether the giant may move, the revive data and the gates passed in
// the current attempt. One per scene, reached through Game::Instance().

#include <cstdint>

#include "engine/core/enum_info.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "game/core/events/level_events.h"
#include "game/core/scene_singleton.h"

enum class State : int32_t { InMenu = 0, GameIsRunning = 1, Battle = 2 };
ENGINE_REFLECT_ENUM(State, InMenu, GameIsRunning, Battle);

class Game : public SceneSingleton<Game> {
    ENGINE_COMPONENT(Game)
public:
    // GameIsRunning while the player controls the giant; movement happens only then.
    State state = State::InMenu;
    // Held for the scene; nothing reads them.
    engine::Ref<engine::Transform> canvas;
    engine::Ref<engine::GameObject> healthSlider;
    // Where a revived giant reappears: the last passed gate's point, kept across levels.
    engine::Vector3 revivePosition{0.0f};
    // From a used revive until the next LevelStarted.
    bool isRevive = false;
    // Gates passed in the current attempt; a revive keeps the count.
    int passedGatesCount = 0;

    // Subscribes to the bus and to the hub, which must exist already.
    void Awake() override;

private:
    void OnLevelStarted();
    void OnLevelFinished();
    void OnGatesPassed();
};
