#pragma once
// A number label that counts to a new value and pops its scale while counting. The label's
// authored text is a localization key whose text holds the placeholder "{0}"; a text without it
// is shown unchanged.

#include <string>

#include "engine/scene/component.h"
#include "engine/tween/tween_handle.h"

namespace engine::ui {
class Text;
}

class Counter : public engine::Component {
    ENGINE_COMPONENT(Counter)

public:
    // Seconds to count from the shown value to the new one.
    float animationDuration = 0.5f;
    // Seconds of each half of the scale pop.
    float scaleDuration = 0.15f;
    // Uniform scale of the label at the height of the pop.
    float scale = 1.1f;

    // The creation hook: finds the label (the first on the object or below it, inactive ones
    // included) and reads its localized text as the format. Subclasses call it first.
    void Awake() override;
    // The destruction hook; subclasses extend it.
    void OnDestroy() override {}

    // Shows the value at once, completing a running count first.
    void Initialize(int newValue = 0);
    // Counts to the value; at once, without a pop, when it is already the target or the counter's
    // object is inactive. A count in progress stops where it is and the new one starts from there.
    void Set(int newValue);

    // The target value: always the last value asked for, also while the shown one still moves.
    [[nodiscard]] int CurrentValue() const { return currentValue; }
    // The value the label shows now.
    [[nodiscard]] int AnimatedValue() const { return animatedValue; }

protected:
    engine::Ref<engine::ui::Text> counter;
    std::string formatString;
    engine::SequenceHandle animationSequence;
    int animatedValue = 0;

private:
    void UpdateValue(int value);

    int currentValue = 0;
};
