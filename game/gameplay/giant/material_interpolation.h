#pragma once
// Blends the tint of a skinned body toward the big, small or average material over 101 fixed
// steps. Each step starts from the colour already reached, so it moves fast at first and lands on
// the target exactly at the last step.

#include <cstdint>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/time/routine.h"

namespace engine {
class Material;
class SkinnedMeshRenderer;
}  // namespace engine

class MaterialInterpolation : public engine::Component {
    ENGINE_COMPONENT(MaterialInterpolation)
public:
    engine::Material* materialBig = nullptr;
    engine::Material* materialSmall = nullptr;
    engine::Material* materialAverage = nullptr;
    // False: the body keeps the average tint and reacts to nothing.
    bool isActive = false;
    // The skinned body of the same object, found at creation.
    engine::Ref<engine::SkinnedMeshRenderer> _rend;

    static constexpr int BlendSteps = 101;

    void Awake() override;
    void OnDestroy() override;

    void OnBig();
    void OnSmall();
    void OnAverage();
    void OnSuccess();

    // A model that comes on screen in place of another takes over its colour and the rest of its
    // blend, so a swap never resets the tint.
    void ContinueFrom(const MaterialInterpolation& shown);

    [[nodiscard]] bool IsBlending() const;
    [[nodiscard]] const engine::Material* BlendTarget() const { return target; }

private:
    void BlendTo(engine::Material* material, int firstStep = 0, bool waitFirst = false);
    engine::Routine Blend(engine::Material* material, int firstStep, bool waitFirst);

    engine::RoutineHandle blend;
    engine::Material* target = nullptr;
    int step = 0;
    // The fixed step in which the last blend step was taken.
    int64_t stepTakenAt = -1;
    bool subscribed = false;
};
