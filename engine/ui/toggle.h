#pragma once
// A toggle: a click flips isOn; its graphic (a check mark) is enabled exactly while it is on.
// In a toggle group, turning one on turns the others off; a group that does not allow switching
// off keeps its last toggle on (clicking it, or setting it off, does nothing).
// onValueChanged runs for every change made by a click or by SetIsOn, never for
// SetIsOnWithoutNotify or content.

#include "engine/ui/selectable.h"
#include "engine/ui/toggle_group.h"
#include "engine/ui/ui_event.h"

namespace engine::ui {

class Toggle : public Selectable, public IPointerClickHandler {
    ENGINE_COMPONENT(Toggle)

public:
    [[nodiscard]] bool IsOn() const { return isOn; }
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }
    [[nodiscard]] Graphic* GetGraphic() const { return graphic.Get(); }
    void SetGraphic(Graphic* value);
    [[nodiscard]] ToggleGroup* Group() const { return group.Get(); }
    void SetGroup(ToggleGroup* value);
    [[nodiscard]] UiEvent<bool>& OnValueChanged() { return onValueChanged; }

    void OnPointerClick(PointerEventData& eventData) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;
    // The group when both it and this toggle are active, else null.
    [[nodiscard]] ToggleGroup* ActiveGroup() const;
    void Set(bool value, bool notify);
    void UpdateGraphic();

    bool isOn = false;
    Ref<Graphic> graphic;
    Ref<ToggleGroup> group;
    UiEvent<bool> onValueChanged;
};

}  // namespace engine::ui
