#pragma once
// Keeps at most one of its toggles on; toggles join it by naming it as their group. Unless
// allowSwitchOff is set, one toggle stays on: at start the first one is turned on when none is,
// and if several are on only the first of them stays on.

#include <vector>

#include "engine/scene/component.h"

namespace engine::ui {

class Toggle;

class ToggleGroup : public Component {
    ENGINE_COMPONENT(ToggleGroup)

public:
    [[nodiscard]] bool AllowSwitchOff() const { return allowSwitchOff; }
    void SetAllowSwitchOff(bool value) { allowSwitchOff = value; }

    [[nodiscard]] bool AnyTogglesOn() const;
    // The enabled toggles of the group that are on, in the order they joined.
    [[nodiscard]] std::vector<Toggle*> ActiveToggles() const;
    // Also when switching off is not allowed.
    void SetAllTogglesOff(bool notify = true);
    void EnsureValidState();

    void Start() override;

private:
    friend class Toggle;
    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    void NotifyToggleOn(Toggle& toggle, bool notify);
    [[nodiscard]] bool AnyOtherOn(const Toggle& toggle) const;

    bool allowSwitchOff = false;
    std::vector<Ref<Toggle>> toggles;
};

}  // namespace engine::ui
