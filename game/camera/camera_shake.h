#pragma once
// Shakes its object's parent by random offsets in the parent's local x and y. Requests add to the
// intensity, which decays in real time, so a shake runs its course also in slow motion.

#include "engine/core/math.h"
#include "engine/scene/component.h"

class CameraShakeRequested;

class CameraShake : public engine::Component {
    ENGINE_COMPONENT(CameraShake)
public:
    // Intensity units lost per second of real time.
    float decay = 2.0f;
    float currentIntensity = 0.0f;
    // The parent's local position at creation.
    engine::Vector3 originalPosition{0.0f};

    void Awake() override;
    void LateUpdate() override;

    void Shake(float intensity);

private:
    void OnCameraShakeRequested(const CameraShakeRequested& e);
};
