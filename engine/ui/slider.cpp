/*
 * Turns pointer positions and assigned numbers into one clamped value, and that value into anchors
 * for the fill and the handle. Pointer events go through ValueAtScreenPoint to SetValue, and the
 * setters for the value and its limits end in Set, which clamps, stores, redraws and only then
 * raises the event. UpdateVisuals derives both rectangles from the normalized value, so it has to
 * run after a change to the value, the range, the direction or either rectangle.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/reflect.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_kinds.h"

namespace engine::ui {
namespace {

bool Reversed(SliderDirection direction) {
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

int AxisOf(SliderDirection direction) {
    return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
}

}  // namespace

void Slider::Reflect(TypeBuilder<Slider>& type) {
    // The value is bound through a setter, not as a plain field, so a value written by reflection
    // is clamped and raises no event.
    type.Base<Selectable>()
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Property<float>("value", &Slider::Value, &Slider::SetValueWithoutNotify)
        .Field("direction", &Slider::direction)
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect);
}

float Slider::Clamp(float input) const {
    // std::clamp needs its bounds in order, so min and max are sorted here; a slider whose
    // minValue exceeds its maxValue still works.
    float clamped = std::clamp(input, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (wholeNumbers) {
        clamped = std::round(clamped);
    }
    return clamped;
}

void Slider::Set(float newValue, bool notify) {
    const float clamped = Clamp(newValue);
    if (clamped == value) {
        // An equal value can still need a redraw, because the range may have moved: with value 5,
        // raising maxValue from 10 to 20 takes the fraction from 0.5 to 0.25.
        UpdateVisuals();
        return;
    }
    value = clamped;
    UpdateVisuals();
    if (notify) {
        onValueChanged.Invoke(value);
    }
}

void Slider::SetMinValue(float newValue) {
    minValue = newValue;
    // Passing the value through Set again pulls it into the new range. No event is raised, even
    // when this changes the value.
    Set(value, false);
}

void Slider::SetMaxValue(float newValue) {
    maxValue = newValue;
    Set(value, false);
}

void Slider::SetWholeNumbers(bool newValue) {
    wholeNumbers = newValue;
    Set(value, false);
}

float Slider::NormalizedValue() const {
    // An empty range would divide by zero below.
    if (maxValue == minValue) {
        return 0.0f;
    }
    return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float fraction) {
    SetValue(minValue + (maxValue - minValue) * fraction);
}

void Slider::SetDirection(SliderDirection newValue) {
    direction = newValue;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* newValue) {
    fillRect = newValue;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* newValue) {
    handleRect = newValue;
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float fraction = NormalizedValue();
    const int axis = AxisOf(direction);
    const bool reversed = Reversed(direction);
    if (RectTransform* fill = fillRect.Get()) {
        // Both anchors start as the full parent, and only one edge on the slider's axis moves. At
        // 0.25 a reversed fill runs from 0.75 to 1, a normal one from 0 to 0.25.
        Vector2 anchorMin(0.0f);
        Vector2 anchorMax(1.0f);
        Image* image = fill->GetGameObject().GetComponent<Image>();
        if (image != nullptr && image->Type() == ImageType::Filled) {
            // The rectangle keeps its full size here; shrinking it as well would apply the
            // fraction twice.
            image->SetFillAmount(fraction);
        } else if (reversed) {
            anchorMin[axis] = 1.0f - fraction;
        } else {
            anchorMax[axis] = fraction;
        }
        if (fill->AnchorMin() != anchorMin || fill->AnchorMax() != anchorMax) {
            fill->SetAnchors(anchorMin, anchorMax);
        }
    }
    if (RectTransform* handle = handleRect.Get()) {
        Vector2 anchorMin(0.0f);
        Vector2 anchorMax(1.0f);
        // Equal anchors pin the handle to a point along the axis, while across it the anchors
        // still span the parent.
        anchorMin[axis] = anchorMax[axis] = reversed ? 1.0f - fraction : fraction;
        if (handle->AnchorMin() != anchorMin || handle->AnchorMax() != anchorMax) {
            handle->SetAnchors(anchorMin, anchorMax);
        }
    }
}

const RectTransform* Slider::DragArea() const {
    // The handle and the fill move inside their parents, so those are the slider's track.
    for (const RectTransform* part : {handleRect.Get(), fillRect.Get()}) {
        // The handle's parent is preferred; the fill's is used only when the handle gives no area.
        if (part != nullptr) {
            if (const RectTransform* area = AsRect(part->Parent())) {
                return area;
            }
        }
    }
    return AsRect(&GetTransform());
}

float Slider::ValueAtScreenPoint(Vector2 screenPoint) const {
    const RectTransform* area = DragArea();
    Vector2 local;
    if (area == nullptr || !area->WorldToLocalPoint(screenPoint, local)) {
        // With no usable track the current value is returned, so the press or drag changes
        // nothing.
        return value;
    }
    const Rect rect = area->GetRect();
    const int axis = AxisOf(direction);
    const float start = axis == 0 ? rect.x : rect.y;
    const float length = axis == 0 ? rect.width : rect.height;
    if (length <= 0.0f) {
        return value;
    }
    // Clamping holds the value at an end while the pointer is past it. For a track starting at
    // -100 with length 200, a local position of 50 gives 0.75, or 0.25 when reversed; in a range
    // of 0 to 10 that is 7.5 or 2.5 before any rounding.
    float fraction = std::clamp((local[axis] - start) / length, 0.0f, 1.0f);
    if (Reversed(direction)) {
        fraction = 1.0f - fraction;
    }
    return Clamp(minValue + (maxValue - minValue) * fraction);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (IsInteractable()) {
        SetValue(ValueAtScreenPoint(eventData.position));
    }
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (IsInteractable()) {
        SetValue(ValueAtScreenPoint(eventData.position));
    }
}

void Slider::Awake() {
    Selectable::Awake();
    // Assigned directly rather than through Set, so bringing the initial value into range raises
    // no event.
    value = Clamp(value);
    UpdateVisuals();
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

}  // namespace engine::ui
