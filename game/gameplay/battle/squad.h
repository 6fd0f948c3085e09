#pragma once
// An enemy squad: its men run at the giant together. A small giant is charged, a bigger one
// scares them off.

#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace engine {
class CharacterController;
}

class Squad : public engine::Component {
    ENGINE_COMPONENT(Squad)
public:
    std::vector<engine::Ref<engine::GameObject>> people;

    // Lists every direct child that is a man (carries PlayerNavigation); the squad's trigger
    // zones are not men.
    void Start() override;

    // Every man charges the player's hit transform for 3 s.
    void Attack();
    // Every man flees ahead.
    void Fear();
};

// Runs the squad root forward while the run is on.
class SquadMoving : public engine::Component {
    ENGINE_COMPONENT(SquadMoving)
public:
    engine::Ref<engine::CharacterController> controller;
    float speed = 5.0f;

    void FixedUpdate() override;
};
