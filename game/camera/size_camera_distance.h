#pragma once
// Moves the follow rig camera back when the giant grows and closer when it shrinks, so a big
// giant keeps the road ahead in view and a small one stays readable. The distance eases over
// easeSeconds from wherever it is; a new spawn starts at the average distance at once.

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"

class CustomLevel;
namespace engine {
class VirtualCamera;
}

class SizeCameraDistance : public engine::Component {
    ENGINE_COMPONENT(SizeCameraDistance)
public:
    // The follow offset of the average giant is multiplied by these for the other sizes.
    float bigDistance = 1.16f;
    float smallDistance = 0.88f;
    float easeSeconds = 0.7f;

    // The rig camera on the same object, and its follow offset at creation (the average one).
    engine::Ref<engine::VirtualCamera> camera;
    engine::Vector3 averageOffset{0.0f};

    void Awake() override;
    void Update() override;

    // The factor applied to the average offset now, and the one it eases toward.
    [[nodiscard]] float Distance() const { return distance; }
    [[nodiscard]] float TargetDistance() const { return to; }

private:
    void OnBig();
    void OnSmall();
    void OnAverage();
    void OnLevelSpawned(CustomLevel* level);
    void EaseTo(float factor);
    void Apply();

    float distance = 1.0f;
    float from = 1.0f;
    float to = 1.0f;
    float progress = 1.0f;
};
