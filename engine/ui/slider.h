#pragma once
// A slider: a value between minValue and maxValue (clamped; rounded with wholeNumbers) shown by
// a fill rectangle and a handle rectangle that follow it. The slider drives their anchors along
// its direction: the fill spans from the start to the value (a Filled fill image gets the value as
// its fill amount instead) and the handle's anchors sit at the value. Pressing the slider moves
// the value to the pointer and dragging keeps doing so until release, also outside the slider.
// onValueChanged runs for changes by the pointer and by SetValue, never for content or
// SetValueWithoutNotify. A health bar is a slider that is not interactable.

#include "engine/core/enum_info.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine::ui {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public IDragHandler {
    ENGINE_COMPONENT(Slider)

public:
    [[nodiscard]] float MinValue() const { return minValue; }
    void SetMinValue(float value);
    [[nodiscard]] float MaxValue() const { return maxValue; }
    void SetMaxValue(float value);
    [[nodiscard]] bool WholeNumbers() const { return wholeNumbers; }
    void SetWholeNumbers(bool value);
    [[nodiscard]] float Value() const { return value; }
    void SetValue(float newValue) { Set(newValue, true); }
    void SetValueWithoutNotify(float newValue) { Set(newValue, false); }
    // The value as a fraction of the range (0 when the range is empty).
    [[nodiscard]] float NormalizedValue() const;
    void SetNormalizedValue(float fraction);
    [[nodiscard]] SliderDirection Direction() const { return direction; }
    void SetDirection(SliderDirection value);
    [[nodiscard]] RectTransform* FillRect() const { return fillRect.Get(); }
    void SetFillRect(RectTransform* value);
    [[nodiscard]] RectTransform* HandleRect() const { return handleRect.Get(); }
    void SetHandleRect(RectTransform* value);
    [[nodiscard]] UiEvent<float>& OnValueChanged() { return onValueChanged; }

    // The value a pointer at this screen point selects.
    [[nodiscard]] float ValueAtScreenPoint(Vector2 screenPoint) const;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;

    void Awake() override;
    void OnEnable() override;

private:
    [[nodiscard]] float Clamp(float input) const;
    void Set(float newValue, bool notify);
    void UpdateVisuals();
    [[nodiscard]] const RectTransform* DragArea() const;

    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    float value = 0.0f;
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    UiEvent<float> onValueChanged;
};

}  // namespace engine::ui

ENGINE_REFLECT_ENUM(engine::ui::SliderDirection, LeftToRight, RightToLeft, BottomToTop, TopToBottom);
