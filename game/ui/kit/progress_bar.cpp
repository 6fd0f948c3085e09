/*
 * Keeps two values: currentValue is the target and animatedValue the one last drawn. Set starts a
 * tween that calls UpdateValue for each step, while Initialize draws the target directly. Both
 * pass the value on to the counter, and slider, label and counter may each be absent.
 */
#include "game/ui/kit/progress_bar.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/scene/reflect.h"
#include "engine/tween/tweens.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/localization/localization_manager.h"
#include "game/localization/text_format.h"
#include "game/ui/kit/counter.h"

namespace {

// Toward zero, like a cast, but defined for every float: out-of-range values saturate, NaN is 0.
int Truncate(float value) {
    // NaN would fail both range tests below and reach the cast, which is undefined for it.
    if (std::isnan(value)) {
        return 0;
    }
    // A double holds 2147483647 exactly and a float does not, so the limits are compared as
    // doubles.
    const double truncated = std::trunc(static_cast<double>(value));
    if (truncated >= 2147483647.0) {
        return 2147483647;
    }
    if (truncated <= -2147483648.0) {
        return -2147483647 - 1;
    }
    return static_cast<int>(truncated);
}

}  // namespace

void ProgressBar::Reflect(engine::TypeBuilder<ProgressBar>& type) {
    type.Field("animationDuration", &ProgressBar::animationDuration)
        .Field("labelCompleted", &ProgressBar::labelCompleted);
}

void ProgressBar::Awake() {
    slider = GetComponentInChildren<engine::ui::Slider>(false);
    counter = GetComponentInChildren<Counter>(false);
    if (!slider) {
        engine::Log::Warning("ProgressBar on '" + GetGameObject().Path() +
                             "' finds no active Slider on its object or below it; it has no bar to fill.");
    }
}

void ProgressBar::UpdateValue(float value) {
    // Kept even without a slider, as the next slide starts from it.
    animatedValue = value;
    engine::ui::Slider* bar = slider.Get();
    if (bar != nullptr) {
        bar->SetValue(value);
    }
    engine::ui::Text* label = labelCompleted.Get();
    if (label == nullptr) {
        return;
    }
    const float maximum = bar != nullptr ? bar->MaxValue() : 0.0f;
    // With a maximum of 50, a value of 12.4 gives 24.8 and the label reads 24. A missing slider or
    // a zero maximum gives 0 instead of a division by zero.
    const float percent = maximum != 0.0f ? value * 100.0f / maximum : 0.0f;
    // Truncated toward zero, so 99.9 % reads 99 and the bar only says 100 when it is full.
    const std::string whole = std::to_string(Truncate(percent));
    label->SetText(TextFormat::Format(LocalizationManager::Localize(CompletedPctFormatKey), {whole}));
}

void ProgressBar::Initialize(float newValue) {
    currentValue = newValue;
    // Completed before the new value is drawn, or the old slide's final value would overwrite it.
    animationSequence.Complete(true);
    UpdateValue(currentValue);
    if (Counter* mirror = counter.Get()) {
        mirror->Initialize(Truncate(newValue));
    }
}

void ProgressBar::Set(float newValue) {
    if (newValue == currentValue || !GetGameObject().ActiveInHierarchy()) {
        Initialize(newValue);
        OnAnimationFinished();
        return;
    }
    currentValue = newValue;
    // The new slide starts at animatedValue, not at the old target: a slide from 0 to 10 replaced
    // at 4 by Set(20) runs from 4 to 20.
    animationSequence.Kill(false);
    animationSequence =
        engine::Tweens::Sequence()
            .Append(engine::Tweens::FromTo<float>([this](float value) { UpdateValue(value); }, animatedValue,
                                                  currentValue, animationDuration))
            .AppendCallback([this] { OnAnimationFinished(); })
            .SetTarget(*this);
    // The counter gets the target once, not each step of the slide; 7.9 arrives as 7.
    if (Counter* mirror = counter.Get()) {
        mirror->Set(Truncate(newValue));
    }
}
