/*
 * Shows a widget's state by tint or by scale. The pointer handlers set the pressed flag and, for
 * Scale, start tweens at once; the tint is polled instead, as Update works out the state colour
 * each frame and fades towards it, so setters need not announce a change. OnDisable undoes both
 * effects.
 */
#include "engine/ui/selectable.h"

#include <algorithm>

#include "engine/scene/reflect.h"
#include "engine/time/time.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace engine::ui {
namespace {

// Needed because colorMultiplier can push a channel past the range: 0.78 * 2 = 1.56 becomes 1.
Color Clamped(Color c) {
    return {std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f), std::clamp(c.b, 0.0f, 1.0f),
            std::clamp(c.a, 0.0f, 1.0f)};
}

}  // namespace

void Selectable::Reflect(TypeBuilder<Selectable>& type) {
    type.Field("interactable", &Selectable::interactable)
        .Field("transition", &Selectable::transition)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Field("normalColor", &Selectable::normalColor)
        .Field("pressedColor", &Selectable::pressedColor)
        .Field("disabledColor", &Selectable::disabledColor)
        .Field("colorMultiplier", &Selectable::colorMultiplier)
        .Field("fadeDuration", &Selectable::fadeDuration)
        .Field("pressedScale", &Selectable::pressedScale)
        .Field("scaleDuration", &Selectable::scaleDuration);
}

bool Selectable::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(GetGameObject());
}

void Selectable::Awake() {
    if (!targetGraphic) {
        targetGraphic = GetComponent<Graphic>();
    }
}

void Selectable::OnEnable() {
    // Instant, so that enabling does not show a fade left from earlier.
    ApplyTint(true);
}

void Selectable::OnDisable() {
    // Cleared here so that the widget does not come back pressed if the release never reaches it.
    pressed = false;
    ReleaseScale(false);
    if (Graphic* graphic = targetGraphic.Get(); graphic != nullptr && transition == Transition::ColorTint) {
        graphic->SetTint(Color::White());
    }
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    (void)eventData;
    if (!IsInteractable()) {
        return;
    }
    pressed = true;
    if (transition == Transition::Scale) {
        Transform& transform = GetTransform();
        // A press during the spring-back keeps the first restScale. Reading the scale again at,
        // say, 0.95 would shrink to 0.874 and make 0.95 the new rest size.
        if (!scaled) {
            restScale = transform.LocalScale();
            scaled = true;
        }
        scaleTween.Kill();
        scaleTween =
            DOScale(transform, restScale * pressedScale, scaleDuration).SetUpdate(true).SetTarget(*this);
    }
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    (void)eventData;
    // Not tied to IsInteractable, so a widget made non-interactable during a press still lets go.
    pressed = false;
    ReleaseScale(true);
}

void Selectable::ReleaseScale(bool animate) {
    // Tests scaled rather than the transition, so a press is undone even if the transition was
    // changed meanwhile.
    if (!scaled) {
        return;
    }
    scaleTween.Kill();
    if (animate && IsActiveAndEnabled()) {
        scaleTween = DOScale(GetTransform(), restScale, scaleDuration * 2.0f)
                         .SetEase(Ease::OutBack)
                         .SetUpdate(true)
                         .SetTarget(*this)
                         .OnComplete([this] { scaled = false; });
    } else {
        GetTransform().SetLocalScale(restScale);
        scaled = false;
    }
}

Color Selectable::StateColor() const {
    const Color state = !IsInteractable() ? disabledColor : pressed ? pressedColor : normalColor;
    return Clamped({state.r * colorMultiplier, state.g * colorMultiplier, state.b * colorMultiplier,
                    state.a * colorMultiplier});
}

void Selectable::ApplyTint(bool instant) {
    Graphic* graphic = targetGraphic.Get();
    if (graphic == nullptr || transition != Transition::ColorTint) {
        return;
    }
    const Color target = StateColor();
    // A zero duration must end here, as the ratio below divides by it.
    if (instant || fadeDuration <= 0.0f) {
        fadeFrom = fadeTo = target;
        fadeElapsed = fadeDuration;
        graphic->SetTint(target);
        return;
    }
    // A new target starts from the tint now shown, so reversing halfway does not jump.
    if (target != fadeTo) {
        fadeFrom = graphic->Tint();
        fadeTo = target;
        fadeElapsed = 0.0f;
    }
    // With a duration of 0.1, a frame of 0.025 gives ratio 0.25, taking a channel from 1 towards
    // 0.78 to 0.945.
    fadeElapsed = std::min(fadeElapsed + Time::UnscaledDeltaTime(), fadeDuration);
    graphic->SetTint(LerpColor(fadeFrom, fadeTo, fadeElapsed / fadeDuration));
}

void Selectable::Update() {
    ApplyTint(false);
}

}  // namespace engine::ui
