#pragma once
// Moves a plain camera along the track behind the giant, keeping its own x and y. After a win it
// sinks and falls back a little every frame until it is down to a height of 10; a finished level
// freezes it, and the next spawned level puts it back where it started.

#include "engine/core/math.h"
#include "engine/scene/component.h"

class CustomLevel;
class LevelStarted;

class CameraController : public engine::Component {
    ENGINE_COMPONENT(CameraController)
public:
    // Camera position minus the giant's position at the level start.
    engine::Vector3 offset{0.0f};
    // The camera's position when it was created.
    engine::Vector3 startPosition{0.0f};
    bool isWin = false;
    bool isMove = false;
    // How far the camera has fallen back since the win.
    float decrease = 0.0f;

    // Subscribes to the bus and the hub, which must exist already.
    void Awake() override;
    void LateUpdate() override;

private:
    void OnLevelSpawned(CustomLevel* level);
    void OnLevelStarted();
    void OnLevelFinished();
    void OnLevelWin();
};
