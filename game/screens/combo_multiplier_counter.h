#pragma once
// The combo multiplier of the HUD: visible only above 1. Nothing raises a multiplier change in
// this game, so after each level start it stays hidden.

#include "engine/core/object.h"
#include "engine/scene/component.h"

class ComboMultiplierChanged;
class Counter;

class ComboMultiplierCounter : public engine::Component {
    ENGINE_COMPONENT(ComboMultiplierCounter)
public:
    // The first active Counter on the object or below it, found at creation.
    engine::Ref<Counter> counter;

    void Awake() override;
    void OnDestroy() override;

private:
    void SetVisibility(int multiplier);
    void OnLevelStarted();
    void OnComboMultiplierChanged(const ComboMultiplierChanged& e);
};
