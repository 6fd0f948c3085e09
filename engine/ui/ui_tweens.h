#pragma once
// Tween shortcuts for UI. Each one targets the component it animates, so a tween whose object
// has been destroyed ends without touching it. Fades change only the alpha; anchored-position
// tweens on one axis change that axis only, so they combine.

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/tween/tween_handle.h"

namespace engine::ui {

class CanvasGroup;
class Graphic;
class RectTransform;
class Slider;

TweenHandle DOFade(CanvasGroup& group, float endAlpha, float duration);
TweenHandle DOFade(Graphic& graphic, float endAlpha, float duration);
TweenHandle DOColor(Graphic& graphic, Color endValue, float duration);
TweenHandle DOAnchorPos(RectTransform& rect, Vector2 endValue, float duration);
TweenHandle DOAnchorPosX(RectTransform& rect, float endValue, float duration);
TweenHandle DOAnchorPosY(RectTransform& rect, float endValue, float duration);
TweenHandle DOSizeDelta(RectTransform& rect, Vector2 endValue, float duration);
// Sets the value with notification, like a drag would.
TweenHandle DOValue(Slider& slider, float endValue, float duration);

}  // namespace engine::ui
