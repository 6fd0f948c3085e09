/*
 * Scrolls a content rectangle inside a window rectangle by changing its anchored y position. That
 * position is the only record of the scroll, so there is no second value to keep in step. Drags,
 * ScrollToShow and Refresh go through SetOffset, which clamps to the range and then places the
 * indicator from the result.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

namespace engine::ui {

void ScrollView::Reflect(TypeBuilder<ScrollView>& type) {
    type.Field("content", &ScrollView::content).Field("indicator", &ScrollView::indicator);
}

RectTransform* ScrollView::Window() const { return dynamic_cast<RectTransform*>(&GetGameObject().GetTransform()); }

void ScrollView::Start() { Refresh(); }

float ScrollView::Offset() const {
    const RectTransform* moving = content.Get();
    return moving != nullptr ? moving->AnchoredPosition().y : 0.0f;
}

float ScrollView::MaxOffset() const {
    const RectTransform* moving = content.Get();
    const RectTransform* window = Window();
    if (moving == nullptr || window == nullptr) {
        return 0.0f;
    }
    // Content shorter than the window gives 0 rather than a negative limit; std::clamp in
    // SetOffset needs an upper bound that is not below its lower one.
    return std::max(0.0f, moving->Size().y - window->Size().y);
}

void ScrollView::SetOffset(float offset) {
    RectTransform* moving = content.Get();
    if (moving == nullptr) {
        return;
    }
    moving->SetAnchoredPosition({moving->AnchoredPosition().x, std::clamp(offset, 0.0f, MaxOffset())});
    UpdateIndicator();
}

// Writing the current offset back clamps it again: at offset 600 in a window of 400, content cut
// from 1000 to 700 ends at 300.
void ScrollView::Refresh() { SetOffset(Offset()); }

void ScrollView::OnDrag(PointerEventData& eventData) {
    const RectTransform* window = Window();
    Vector2 now;
    Vector2 before;
    // Both ends of the move are converted, so the difference is in the window's units: at a scale
    // of 2, a drag of 20 pixels scrolls 10.
    if (window == nullptr || !window->WorldToLocalPoint(eventData.position, now) ||
        !window->WorldToLocalPoint(eventData.position - eventData.delta, before)) {
        return;
    }
    // The content follows the finger: a drag up shows what lies further down.
    SetOffset(Offset() + (now.y - before.y));
}

void ScrollView::ScrollToShow(const RectTransform& inside) {
    const RectTransform* moving = content.Get();
    const RectTransform* window = Window();
    if (moving == nullptr || window == nullptr) {
        return;
    }
    // Both edges measured down from the content's top, in the window's units.
    const Rect bounds = inside.WorldBounds();
    const Rect top = moving->WorldBounds();
    const float scale = window->WorldBounds().height / std::max(window->Size().y, 1e-6f);
    const float fromTop = (top.y + top.height - (bounds.y + bounds.height)) / std::max(scale, 1e-6f);
    const float toBottom = fromTop + bounds.height / std::max(scale, 1e-6f);
    const float visible = window->Size().y;
    // In a window of 400 at offset 0, an element from 500 to 600 scrolls to 600 - 400 = 200; one
    // already in view changes nothing.
    if (fromTop < Offset()) {
        SetOffset(fromTop);
    } else if (toBottom > Offset() + visible) {
        SetOffset(toBottom - visible);
    }
}

void ScrollView::UpdateIndicator() {
    RectTransform* bar = indicator.Get();
    const RectTransform* moving = content.Get();
    const RectTransform* window = Window();
    if (bar == nullptr || moving == nullptr || window == nullptr) {
        return;
    }
    const float total = moving->Size().y;
    const float visible = window->Size().y;
    const bool scrolls = total > visible + 0.5f;
    bar->GetGameObject().SetActive(scrolls);
    if (!scrolls) {
        return;
    }
    // Anchored along the window's height: the thumb covers the visible share, at its place.
    const float start = 1.0f - (Offset() + visible) / total;
    // With 1000 units of content, 400 visible and an offset of 200, start is 0.4 and end is 0.8.
    const float end = 1.0f - Offset() / total;
    bar->SetAnchorMin({bar->AnchorMin().x, start});
    bar->SetAnchorMax({bar->AnchorMax().x, end});
}

}  // namespace engine::ui
