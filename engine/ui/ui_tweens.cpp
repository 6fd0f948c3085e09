/*
 * Each shortcut gives Tweens::To a getter, a setter, an end value and a duration, then binds the
 * tween to its component with SetTarget. The lambdas run after the shortcut has returned and hold
 * a plain pointer that keeps nothing alive, so a new shortcut must set its target too.
 */
#include "engine/ui/ui_tweens.h"

#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"

namespace engine::ui {

TweenHandle DOFade(CanvasGroup& group, float endAlpha, float duration) {
    CanvasGroup* g = &group;
    return Tweens::To([g] { return g->Alpha(); }, [g](float alpha) { g->SetAlpha(alpha); }, endAlpha,
                      duration)
        .SetTarget(group);
}

TweenHandle DOFade(Graphic& graphic, float endAlpha, float duration) {
    Graphic* g = &graphic;
    return Tweens::To([g] { return g->GetColor().a; },
                      [g](float alpha) { g->SetColor(g->GetColor().WithAlpha(alpha)); }, endAlpha, duration)
        .SetTarget(graphic);
}

TweenHandle DOColor(Graphic& graphic, Color endValue, float duration) {
    Graphic* g = &graphic;
    // Writes alpha as well, so a DOFade running on the same graphic competes with it and the later
    // write in a step wins.
    return Tweens::To([g] { return g->GetColor(); }, [g](const Color& color) { g->SetColor(color); },
                      endValue, duration)
        .SetTarget(graphic);
}

TweenHandle DOAnchorPos(RectTransform& rect, Vector2 endValue, float duration) {
    RectTransform* r = &rect;
    return Tweens::To([r] { return r->AnchoredPosition(); },
                      [r](const Vector2& p) { r->SetAnchoredPosition(p); }, endValue, duration)
        .SetTarget(rect);
}

TweenHandle DOAnchorPosX(RectTransform& rect, float endValue, float duration) {
    RectTransform* r = &rect;
    return Tweens::To([r] { return r->AnchoredPosition().x; },
                      [r](float x) { r->SetAnchoredPosition(Vector2(x, r->AnchoredPosition().y)); }, endValue,
                      duration)
        .SetTarget(rect);
}

TweenHandle DOAnchorPosY(RectTransform& rect, float endValue, float duration) {
    RectTransform* r = &rect;
    return Tweens::To([r] { return r->AnchoredPosition().y; },
                      [r](float y) { r->SetAnchoredPosition(Vector2(r->AnchoredPosition().x, y)); }, endValue,
                      duration)
        .SetTarget(rect);
}

TweenHandle DOSizeDelta(RectTransform& rect, Vector2 endValue, float duration) {
    RectTransform* r = &rect;
    // Both dimensions are written, so to animate the width alone, pass the current height in
    // endValue.
    return Tweens::To([r] { return r->SizeDelta(); }, [r](const Vector2& size) { r->SetSizeDelta(size); },
                      endValue, duration)
        .SetTarget(rect);
}

TweenHandle DOValue(Slider& slider, float endValue, float duration) {
    Slider* s = &slider;
    // SetValue runs at each step, so listeners can hear values on the way and not just the last
    // one.
    return Tweens::To([s] { return s->Value(); }, [s](float value) { s->SetValue(value); }, endValue,
                      duration)
        .SetTarget(slider);
}

}  // namespace engine::ui
