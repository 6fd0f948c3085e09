#pragma once
// The base of every screen, popup and toast: one content group that Show and Hide animate in and
// out with a fade and a scale, and the hooks OnShow and OnHide, which run as the last callback of
// that animation. A zero-length animation completes on the tween update after the call, so the
// hooks never run inside Show or Hide, except for the older animation that a new one completes.
//
// Hidden: content inactive, input off. Showing: show animation running. Shown: input on.
// Hiding: hide animation running, input off. At start every panel hides without animation.

#include "engine/scene/component.h"
#include "engine/tween/tween_handle.h"

namespace engine::ui {
class CanvasGroup;
}

class Panel : public engine::Component {
    ENGINE_COMPONENT(Panel)

public:
    // The panel's visible root; its object is inactive while the panel is hidden.
    engine::Ref<engine::ui::CanvasGroup> content;
    float animationDuration = 0.25f;
    bool useFadeAnimation = true;
    bool useScaleAnimation = true;
    // Overshoot of the OutBack show and InBack hide eases.
    float scaleOvershoot = 1.0f;

    // Completes the running animation with its callbacks, then animates in from scale 0 and alpha
    // 0 (when those animations are on); OnShow follows. Without animation the length is zero.
    virtual void Show(bool shouldAnimate = true);
    // Completes the running animation with its callbacks, then animates out; OnHide follows.
    virtual void Hide(bool shouldAnimate = true);

    // True from the first Show on.
    [[nodiscard]] bool WasShown() const { return wasShown; }
    [[nodiscard]] const engine::SequenceHandle& AnimationSequence() const { return animationSequence; }

    // The one input flag of a content group as the panels use it: whether the pointer reaches the
    // group's descendants at all.
    static void SetInput(engine::ui::CanvasGroup& group, bool on);

protected:
    // The start hook: Hide(false).
    void Start() override;
    // Switches the content's input on. Overrides call the base first.
    virtual void OnShow();
    // Deactivates the content's object. Overrides call the base first.
    virtual void OnHide();

    // Set by the first Show and never cleared: tells the initial hide at start from a real one.
    bool wasShown = false;
    engine::SequenceHandle animationSequence;

private:
    [[nodiscard]] engine::ui::CanvasGroup& Content() const;
};
