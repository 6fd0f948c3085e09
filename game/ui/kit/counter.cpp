/*
 * Localizes the label's own text into a format once, then writes each shown number through
 * UpdateValue, which also records it in animatedValue. Initialize and Set share one sequence
 * handle: Initialize finishes the running count and writes at once, while Set replaces it with a
 * count that starts from animatedValue. Without a label the values still change, but no text is
 * written.
 */
#include "game/ui/kit/counter.h"

#include "engine/core/log.h"
#include "engine/scene/reflect.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/text.h"
#include "game/localization/localization_manager.h"
#include "game/localization/text_format.h"

void Counter::Reflect(engine::TypeBuilder<Counter>& type) {
    type.Field("animationDuration", &Counter::animationDuration)
        .Field("scaleDuration", &Counter::scaleDuration)
        .Field("scale", &Counter::scale);
}

void Counter::Awake() {
    counter = GetComponentInChildren<engine::ui::Text>(true);
    if (!counter) {
        engine::Log::Warning("Counter on '" + GetGameObject().Path() +
                             "' finds no Text on its object or below it; it has nothing to show.");
        return;
    }
    formatString = LocalizationManager::Localize(counter->GetText());
}

void Counter::UpdateValue(int value) {
    animatedValue = value;
    if (engine::ui::Text* label = counter.Get()) {
        label->SetText(TextFormat::Format(formatString, value));
    }
}

void Counter::Initialize(int newValue) {
    currentValue = newValue;
    // Completing moves the old count to its own end value, so it has to come before UpdateValue,
    // or the label would finish on the old target.
    animationSequence.Complete(true);
    UpdateValue(currentValue);
}

void Counter::Set(int newValue) {
    if (newValue == currentValue || !GetGameObject().ActiveInHierarchy()) {
        Initialize(newValue);
        return;
    }
    currentValue = newValue;
    animationSequence.Kill(false);

    engine::SequenceHandle sequence = engine::Tweens::Sequence().Insert(
        0.0f, engine::Tweens::FromTo<int>([this](int value) { UpdateValue(value); }, animatedValue,
                                          currentValue, animationDuration));
    if (engine::ui::Text* label = counter.Get()) {
        engine::Transform& transform = label->GetTransform();
        // With the default durations the label grows from 0 to 0.15 s, the count ends at 0.5 s,
        // and the appended shrink runs from there to 0.65 s.
        sequence
            .Insert(0.0f, engine::DOScale(transform, scale, scaleDuration).SetEase(engine::Ease::OutCubic))
            .Append(engine::DOScale(transform, 1.0f, scaleDuration).SetEase(engine::Ease::OutCubic));
    }
    animationSequence = sequence.SetTarget(*this);
}
