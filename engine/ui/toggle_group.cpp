/*
 * Tracks member toggles in the order they registered and enforces that one excludes the others.
 * Toggles call Register, Unregister and NotifyToggleOn themselves; the group calls back into them
 * to change their state.
 */
#include "engine/ui/toggle_group.h"

#include <algorithm>

#include "engine/scene/reflect.h"
#include "engine/ui/toggle.h"

namespace engine::ui {

void ToggleGroup::Reflect(TypeBuilder<ToggleGroup>& type) {
    type.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
}

void ToggleGroup::Register(Toggle& toggle) {
    // Empty references are dropped on each registration, and the search keeps a toggle that
    // registers twice from being listed twice.
    std::erase_if(toggles, [](const Ref<Toggle>& t) { return !t; });
    if (std::find(toggles.begin(), toggles.end(), &toggle) == toggles.end()) {
        toggles.emplace_back(&toggle);
    }
}

void ToggleGroup::Unregister(Toggle& toggle) {
    std::erase_if(toggles, [&toggle](const Ref<Toggle>& t) { return !t || t.Get() == &toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
    // Copy: a listener may move toggles between groups.
    const std::vector<Ref<Toggle>> members = toggles;
    for (const Ref<Toggle>& member : members) {
        Toggle* other = member.Get();
        if (other != nullptr && other != &toggle && other->IsOn()) {
            // Written directly instead of through Toggle::Set, which skips the check that can
            // refuse switching off. The graphic and event must therefore be handled here.
            other->isOn = false;
            other->UpdateGraphic();
            if (notify) {
                other->onValueChanged.Invoke(false);
            }
        }
    }
}

bool ToggleGroup::AnyOtherOn(const Toggle& toggle) const {
    return std::any_of(toggles.begin(), toggles.end(),
                       [&toggle](const Ref<Toggle>& t) { return t && t.Get() != &toggle && t->IsOn(); });
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles.begin(), toggles.end(), [](const Ref<Toggle>& t) { return t && t->IsOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (const Ref<Toggle>& t : toggles) {
        if (t && t->IsOn()) {
            on.push_back(t.Get());
        }
    }
    return on;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const bool allowed = allowSwitchOff;
    // Switching off is allowed for the duration of the loop; otherwise Set would refuse the last
    // toggle that is on.
    allowSwitchOff = true;
    for (Toggle* toggle : ActiveToggles()) {
        toggle->Set(false, notify);
    }
    allowSwitchOff = allowed;
}

void ToggleGroup::EnsureValidState() {
    std::vector<Toggle*> on = ActiveToggles();
    if (!allowSwitchOff && on.empty()) {
        for (const Ref<Toggle>& t : toggles) {
            if (t) {
                // Only the first live member is turned on, with its event.
                t->SetIsOn(true);
                return;
            }
        }
    }
    // Starting at 1 spares the first: with A, B and C on, B and C go off. This applies even when
    // allowSwitchOff is set.
    for (size_t i = 1; i < on.size(); ++i) {
        on[i]->Set(false, true);
    }
}

void ToggleGroup::Start() {
    EnsureValidState();
}

}  // namespace engine::ui
