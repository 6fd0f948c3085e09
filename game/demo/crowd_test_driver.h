#pragma once
// Drives the crowd test scene, which has no level flow: at start it bakes the navigation mesh of
// the scene's walkable surfaces, as the spawner does after a spawn, and a moment later starts the
// run as a press on play would.

#include "engine/scene/component.h"

class CrowdTestDriver : public engine::Component {
    ENGINE_COMPONENT(CrowdTestDriver)
public:
    // Seconds from the bake to LevelStarted.
    float startDelay = 0.3f;

    void Start() override;

private:
    void StartRun();
};
