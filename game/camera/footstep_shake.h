#pragma once
// The footfalls of a walking figure shake the camera. The engine has no animation events, so the
// moments of the walk cycle at which a foot lands are kept here: each landing, while the level is
// on and the figure is within reach of the main camera, calls the shake trigger's ShakeGetCloser.

#include <optional>
#include <string>

#include "engine/core/object.h"
#include "engine/scene/component.h"

class CameraShakeTrigger;
namespace engine {
class Animator;
}

class FootstepShake : public engine::Component {
    ENGINE_COMPONENT(FootstepShake)
public:
    engine::Ref<engine::Animator> animator;
    // On the same object when left empty.
    engine::Ref<CameraShakeTrigger> shakeTrigger;
    // The walk's state in the animator and where in its cycle the feet land: stepsPerCycle evenly
    // spaced landings, the first at stepOffset (a fraction of the cycle).
    std::string state = "Run";
    int stepsPerCycle = 2;
    float stepOffset = 0.0f;
    float intensity = 0.25f;
    // Steps farther than this from the main camera are not felt.
    float reach = 50.0f;

    void Start() override;
    void Update() override;

private:
    [[nodiscard]] bool WithinReach() const;

    // Landings counted since the walk state began, at the last update; none outside the walk.
    std::optional<float> landed;
};
