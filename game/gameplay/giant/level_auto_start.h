#pragma once
// Starts the level of the saved index a moment after the scene starts, for scenes that have no
// home screen to press play on (test and showcase scenes).

#include "engine/scene/component.h"

class LevelAutoStart : public engine::Component {
    ENGINE_COMPONENT(LevelAutoStart)
public:
    // Game seconds after the start.
    float delay = 0.5f;

    void Start() override;

private:
    void StartLevel();
};
