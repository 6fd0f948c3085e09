/*
 * Animates a text toward the crowd's size. Two numbers are kept apart: currentValue is the goal,
 * animatedValue is what the text shows at this moment. Changes go through Set, which animates, or
 * Initialize, which jumps; both end in Display, the one place that writes the text. Visibility is
 * done by scale alone, so the object stays active throughout.
 */
#include "game/gameplay/crowd/man_counter.h"

#include "engine/render/components/text_mesh.h"
#include "engine/scene/reflection.h"
#include "engine/scene/transform.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "game/core/events/level_events.h"
#include "game/flow/events.h"
#include "game/flow/require_hub.h"
#include "game/gameplay/crowd/crowd.h"
#include "game/localization/text_format.h"

void ManCounter::Awake() {
    Keep(RequireHub("ManCounter").PeopleCountChanged.Subscribe<&ManCounter::OnPeopleCountChanged>(this));
    Keep(LevelStarted::Subscribe<&ManCounter::OnLevelStarted>(this));
    Keep(LevelFinished::Subscribe<&ManCounter::OnLevelFinished>(this));
}

void ManCounter::Start() {
    if (engine::Transform* text = Text()) {
        // Read before the text is shrunk below; the other way round the hidden scale would be kept
        // as the default and the run would start with an invisible number.
        transformDefault = text->LocalScale();
    }
    Initialize(static_cast<int>(Crowd::people.size()));
    if (engine::Transform* text = Text()) {
        text->SetLocalScale(engine::Vector3(HiddenScale));
    }
}

void ManCounter::OnDestroy() {
    // The sequence calls back into this object, so it must not outlive it.
    animationSequence.Kill();
}

engine::Transform* ManCounter::Text() const {
    engine::TextMesh* text = counter.Get();
    return text != nullptr ? &text->GetTransform() : nullptr;
}

void ManCounter::Initialize(int n) {
    currentValue = n;
    // Completing may show the old goal once more, so the new number is displayed after it.
    animationSequence.Complete();
    Display(currentValue);
}

void ManCounter::Set(int n) {
    engine::Transform* text = Text();
    // The comparison is with the goal, not the number on screen: a repeat of the goal during a
    // count ends the count at once. Text that is missing or inactive is not animated.
    if (n == currentValue || text == nullptr || !text->GetGameObject().ActiveInHierarchy()) {
        Initialize(n);
        return;
    }
    currentValue = n;
    animationSequence.Kill();
    // Counting starts from the number on screen, so an interrupted count does not jump: going from
    // 10 to 13, stopped at 11 by a new goal of 14, it runs 11 to 14. With the defaults the text
    // grows to 1.1 in the first 0.15 s, alongside the 0.5 s count, and shrinks back once the count
    // is over.
    animationSequence =
        engine::Tweens::Sequence()
            .Append(engine::Tweens::FromTo<int>([this](int value) { Display(value); }, animatedValue, n,
                                                animationDuration))
            .Insert(0.0f, engine::DOScale(*text, scale, scaleDuration).SetEase(engine::Ease::OutCubic))
            .Append(engine::DOScale(*text, 1.0f, scaleDuration).SetEase(engine::Ease::OutCubic))
            .SetTarget(*this);
}

void ManCounter::Display(int value) {
    animatedValue = value;
    if (engine::TextMesh* text = counter.Get()) {
        text->SetText(TextFormat::Format(formatString, value));
    }
}

void ManCounter::OnPeopleCountChanged(int count) {
    Set(count);
}

void ManCounter::OnLevelStarted() {
    if (engine::Transform* text = Text()) {
        text->SetLocalScale(transformDefault);
    }
}

void ManCounter::OnLevelFinished() {
    if (engine::Transform* text = Text()) {
        text->SetLocalScale(engine::Vector3(HiddenScale));
    }
}

void ManCounter::Reflect(engine::TypeBuilder<ManCounter>& type) {
    type.Field("animationDuration", &ManCounter::animationDuration)
        .Field("scaleDuration", &ManCounter::scaleDuration)
        .Field("scale", &ManCounter::scale)
        .Field("counter", &ManCounter::counter)
        .Field("formatString", &ManCounter::formatString);
}
