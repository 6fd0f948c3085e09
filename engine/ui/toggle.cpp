/*
 * Holds an on/off state that clicks and setters change through Set, and mirrors it in the
 * graphic's enabled flag. The toggle registers with its group while enabled, and the group
 * switches the other members off when this one turns on.
 */
#include "engine/ui/toggle.h"

#include "engine/scene/reflect.h"
#include "engine/ui/graphic.h"
#include "engine/ui/toggle_group.h"

namespace engine::ui {

void Toggle::Reflect(TypeBuilder<Toggle>& type) {
    type.Base<Selectable>()
        .Field("isOn", &Toggle::isOn)
        .Field("graphic", &Toggle::graphic)
        .Field("group", &Toggle::group);
}

void Toggle::SetGraphic(Graphic* value) {
    graphic = value;
    UpdateGraphic();
}

void Toggle::SetGroup(ToggleGroup* value) {
    if (group.Get() == value) {
        return;
    }
    if (ToggleGroup* old = group.Get(); old != nullptr) {
        old->Unregister(*this);
    }
    group = value;
    // A disabled toggle only stores the group here; OnEnable registers it later.
    if (value != nullptr && IsActiveAndEnabled()) {
        value->Register(*this);
        if (isOn && value->IsActiveAndEnabled()) {
            value->NotifyToggleOn(*this, true);
        }
    }
}

ToggleGroup* Toggle::ActiveGroup() const {
    ToggleGroup* g = group.Get();
    return g != nullptr && g->IsActiveAndEnabled() && IsActiveAndEnabled() ? g : nullptr;
}

void Toggle::Set(bool value, bool notify) {
    if (isOn == value) {
        return;
    }
    ToggleGroup* g = ActiveGroup();
    // The last toggle that is on refuses to go off, before any state changes or events.
    if (!value && g != nullptr && !g->AllowSwitchOff() && !g->AnyOtherOn(*this)) {
        return;
    }
    // Stored before the group is told, so listeners of the toggles being switched off already see
    // this one on.
    isOn = value;
    if (isOn && g != nullptr) {
        g->NotifyToggleOn(*this, notify);
    }
    UpdateGraphic();
    if (notify) {
        onValueChanged.Invoke(isOn);
    }
}

void Toggle::UpdateGraphic() {
    if (Graphic* check = graphic.Get()) {
        check->SetEnabled(isOn);
    }
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    (void)eventData;
    if (IsInteractable()) {
        SetIsOn(!isOn);
    }
}

void Toggle::Awake() {
    Selectable::Awake();
    UpdateGraphic();
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group.Get()) {
        g->Register(*this);
        // The state survives disabling, so a toggle that comes back on switches off whichever
        // member was turned on meanwhile.
        if (isOn && g->IsActiveAndEnabled()) {
            g->NotifyToggleOn(*this, true);
        }
    }
    UpdateGraphic();
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = group.Get()) {
        g->Unregister(*this);
    }
    Selectable::OnDisable();
}

}  // namespace engine::ui
