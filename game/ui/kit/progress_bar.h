#pragma once
// A bar that slides to a new value: a slider (its value is the fill, its maximum the full bar),
// an optional label with the fill as a whole percentage ("CompletedPctFormat") and an optional
// Counter that mirrors the value as an integer.

#include "engine/scene/component.h"
#include "engine/tween/tween_handle.h"

namespace engine::ui {
class Slider;
class Text;
}  // namespace engine::ui

class Counter;

class ProgressBar : public engine::Component {
    ENGINE_COMPONENT(ProgressBar)

public:
    static constexpr const char* CompletedPctFormatKey = "CompletedPctFormat";

    // Seconds to slide from the shown value to the new one.
    float animationDuration = 0.5f;
    // Optional: shows the fill as a whole percentage.
    engine::Ref<engine::ui::Text> labelCompleted;

    // The creation hook: finds the first active slider and Counter on the object or below it.
    void Awake() override;
    // The destruction hook; subclasses extend it.
    void OnDestroy() override {}
    // Runs after every Set: at the end of the slide, or at once when Set took effect at once.
    virtual void OnAnimationFinished() {}

    // Shows the value at once; a slide in progress completes first (with its OnAnimationFinished).
    void Initialize(float newValue = 0.0f);
    // Slides to the value; at once when it is already the target or the bar is inactive.
    void Set(float newValue);

    [[nodiscard]] float CurrentValue() const { return currentValue; }
    [[nodiscard]] float AnimatedValue() const { return animatedValue; }

protected:
    engine::Ref<engine::ui::Slider> slider;
    engine::Ref<Counter> counter;
    engine::SequenceHandle animationSequence;
    float animatedValue = 0.0f;
    float currentValue = 0.0f;

private:
    void UpdateValue(float value);
};
