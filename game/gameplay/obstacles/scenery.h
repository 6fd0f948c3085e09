#pragma once
// Small pieces of level dressing: scenery that plays its action when the giant passes, a marker
// block without behaviour, and a list of UI elements hidden for the whole scene.

#include <vector>

#include "engine/core/object.h"
#include "game/gameplay/obstacles/obstacle_trigger.h"

namespace engine {
class Animator;
}

// Plays "isAction" on a scenery animator at every contact of the giant's legs.
class ActionTrigger : public ObstacleTrigger {
    ENGINE_COMPONENT(ActionTrigger)
public:
    engine::Ref<engine::Animator> animator;
    void OnTriggerEnter(engine::Collider& other) override;
};

class Cube : public engine::Component {
    ENGINE_COMPONENT(Cube)
};

class HideUI : public engine::Component {
    ENGINE_COMPONENT(HideUI)
public:
    // Shrunk to nothing at start, for the rest of the scene's life.
    std::vector<engine::Ref<engine::Transform>> hideItems;
    void Start() override;
};
