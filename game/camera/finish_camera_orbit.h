#pragma once
// The finish view: the rig camera on the same object follows and looks at the giant from an
// offset that, from the moment the giant crosses the finish, swings around it and rises, so the
// win is seen from all sides. Each spawned level puts the offset back to its start and gives the
// camera the new giant.

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/time/routine.h"

class CustomLevel;
namespace engine {
class VirtualCamera;
}

class FinishCameraOrbit : public engine::Component {
    ENGINE_COMPONENT(FinishCameraOrbit)
public:
    // Degrees about the vertical from straight behind the giant (0) toward its right (90).
    float startAngle = 150.0f;
    float degreesPerSecond = 28.0f;
    // Horizontal distance from the giant.
    float radius = 12.0f;
    float startHeight = 5.5f;
    float risePerSecond = 0.8f;
    float maxHeight = 9.5f;

    engine::Ref<engine::VirtualCamera> rigCamera;
    bool orbiting = false;
    // Game seconds since the orbit began.
    float elapsed = 0.0f;

    void Awake() override;
    void LateUpdate() override;

private:
    void OnLevelSpawned(CustomLevel* level);
    void OnCameraWin();
    void PlaceOffset();
    engine::Routine TakeGiantWhenSpawned();
};
