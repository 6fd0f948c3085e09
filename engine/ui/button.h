#pragma once
// A button: onClick runs when the pointer goes down and up on it (or on anything below it that
// does not take clicks itself) while it is interactable. Game components wire onClick in code.

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine::ui {

class Button : public Selectable, public IPointerClickHandler {
    ENGINE_COMPONENT(Button)

public:
    [[nodiscard]] UiEvent<>& OnClick() { return onClick; }

    void OnPointerClick(PointerEventData& eventData) override;
    // Clicks the button from code (scripted input): runs onClick when a click would.
    void Press();

private:
    UiEvent<> onClick;
};

}  // namespace engine::ui
