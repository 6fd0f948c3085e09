#pragma once
// A vertical scroll view: its own rectangle is the window, `content` (a child anchored at the
// window's top) moves up and down under a drag and stays within its own height. Pair it with a
// Mask on the same object so that what scrolls out of the window is not drawn. An optional
// indicator, a child rectangle along the window's edge, shows where the window is, and hides
// while everything fits.

#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"
#include "engine/scene/component.h"

namespace engine::ui {

class ScrollView : public Component, public IDragHandler {
    ENGINE_COMPONENT(ScrollView)

public:
    Ref<RectTransform> content;
    Ref<RectTransform> indicator;

    void Start() override;
    void OnDrag(PointerEventData& eventData) override;

    // How far the content is scrolled up (0 at the top), in the window's units.
    [[nodiscard]] float Offset() const;
    void SetOffset(float offset);
    // The most it can scroll: the part of the content that does not fit.
    [[nodiscard]] float MaxOffset() const;
    // Scrolls the least that shows the whole of a rectangle inside the content.
    void ScrollToShow(const RectTransform& inside);
    // To call after the content's size changed.
    void Refresh();

private:
    [[nodiscard]] RectTransform* Window() const;
    void UpdateIndicator();
};

}  // namespace engine::ui
