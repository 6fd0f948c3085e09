/*
 * Pointer clicks and scripted presses share one path, which ignores the press while the button is
 * not interactable.
 */
#include "engine/ui/button.h"

#include "engine/scene/reflect.h"

namespace engine::ui {

void Button::Reflect(TypeBuilder<Button>& type) {
    type.Base<Selectable>();
}

void Button::OnPointerClick(PointerEventData& eventData) {
    (void)eventData;
    Press();
}

void Button::Press() {
    if (IsInteractable()) {
        onClick.Invoke();
    }
}

}  // namespace engine::ui
