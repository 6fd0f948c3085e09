#pragma once
// Turns vibration requests into haptics while the vibration setting is on.

#include "engine/scene/component.h"

class VibrationRequested;

class VibrationsManager : public engine::Component {
    ENGINE_COMPONENT(VibrationsManager)
public:
    void Awake() override;

private:
    void OnVibrationRequested(const VibrationRequested& request);
};
