#pragma once
// The base of the widgets that react to the pointer (buttons, toggles, sliders). It shows its
// state on a target graphic, which defaults to the graphic on its own object:
//   ColorTint: the target's tint fades (in real time) to the normal, pressed or disabled colour.
//   Scale:     a press shrinks the object to pressedScale and the release springs it back.
// It responds only while interactable and while every content group above allows interaction.

#include "engine/core/color.h"
#include "engine/core/enum_info.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"

namespace engine::ui {

enum class Transition { None, ColorTint, Scale };

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
    ENGINE_COMPONENT(Selectable)

public:
    [[nodiscard]] bool Interactable() const { return interactable; }
    void SetInteractable(bool value) { interactable = value; }
    // Interactable, enabled and active, and allowed by the content groups above.
    [[nodiscard]] bool IsInteractable() const;
    [[nodiscard]] bool IsPressed() const { return pressed; }

    [[nodiscard]] Transition GetTransition() const { return transition; }
    void SetTransition(Transition value) { transition = value; }
    [[nodiscard]] Graphic* TargetGraphic() const { return targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* value) { targetGraphic = value; }
    [[nodiscard]] Color NormalColor() const { return normalColor; }
    void SetNormalColor(Color value) { normalColor = value; }
    [[nodiscard]] Color PressedColor() const { return pressedColor; }
    void SetPressedColor(Color value) { pressedColor = value; }
    [[nodiscard]] Color DisabledColor() const { return disabledColor; }
    void SetDisabledColor(Color value) { disabledColor = value; }
    [[nodiscard]] float PressedScale() const { return pressedScale; }
    void SetPressedScale(float value) { pressedScale = value; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

protected:
    bool interactable = true;

private:
    [[nodiscard]] Color StateColor() const;
    void ApplyTint(bool instant);
    void ReleaseScale(bool animate);

    Transition transition = Transition::ColorTint;
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::White();
    Color pressedColor = Color(0.78f, 0.78f, 0.78f, 1.0f);
    Color disabledColor = Color(0.78f, 0.78f, 0.78f, 0.5f);
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;
    float pressedScale = 0.92f;
    float scaleDuration = 0.08f;

    bool pressed = false;
    Color fadeFrom = Color::White();
    Color fadeTo = Color::White();
    float fadeElapsed = 0.0f;
    bool scaled = false;
    Vector3 restScale{1.0f};
    TweenHandle scaleTween;
};

}  // namespace engine::ui

ENGINE_REFLECT_ENUM(engine::ui::Transition, None, ColorTint, Scale);
