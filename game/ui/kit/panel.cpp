/*
 * Runs a panel's show and hide as a sequence that fades and scales the content together and ends
 * in a hook. Show and Hide share animationSequence: each first completes the older one, so that
 * its hook has run before the new state is set. Input is off from the start of either call until
 * OnShow.
 */
#include "game/ui/kit/panel.h"

#include <stdexcept>

#include "engine/scene/reflect.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_tweens.h"
#include "game/ui/kit/screen_lines.h"

void Panel::Reflect(engine::TypeBuilder<Panel>& type) {
    type.Field("content", &Panel::content)
        .Field("animationDuration", &Panel::animationDuration)
        .Field("useFadeAnimation", &Panel::useFadeAnimation)
        .Field("useScaleAnimation", &Panel::useScaleAnimation)
        .Field("scaleOvershoot", &Panel::scaleOvershoot)
        .Field("wasShown", &Panel::wasShown);
}

void Panel::SetInput(engine::ui::CanvasGroup& group, bool on) {
    group.SetBlocksRaycasts(on);
}

engine::ui::CanvasGroup& Panel::Content() const {
    engine::ui::CanvasGroup* group = content.Get();
    // An unset content field stops here with the object's path, before the caller has changed
    // anything.
    if (group == nullptr) {
        throw std::logic_error(
            "Panel on '" + GetGameObject().Path() +
            "' has no content: set its content field to the CanvasGroup it shows and hides.");
    }
    return *group;
}

void Panel::Start() {
    Hide(false);
}

void Panel::Show(bool shouldAnimate) {
    engine::ui::CanvasGroup& group = Content();
    // Set before the older animation completes, so an OnHide override run by that completion
    // already reads true.
    wasShown = true;
    // This must come before SetActive(true): completing a running hide calls OnHide, which would
    // otherwise switch off the content just activated.
    animationSequence.Complete(true);
    game::ReportPanelShown(*this);

    group.GetGameObject().SetActive(true);
    // Start values for the tweens below. With an effect off, its value starts at 1 and its tween
    // runs from 1 to 1.
    group.SetAlpha(useFadeAnimation ? 0.0f : 1.0f);
    SetInput(group, false);
    engine::Transform& transform = group.GetTransform();
    transform.SetLocalScale(engine::Vector3(useScaleAnimation ? 0.0f : 1.0f));

    const float duration = shouldAnimate ? animationDuration : 0.0f;
    animationSequence = engine::Tweens::Sequence()
                            .Insert(0.0f, engine::ui::DOFade(group, 1.0f, duration))
                            .Insert(0.0f, engine::DOScale(transform, engine::Vector3(1.0f), duration)
                                              .SetEase(engine::Ease::OutBack, scaleOvershoot))
                            .AppendCallback([this] { OnShow(); })
                            .SetTarget(*this);
}

void Panel::Hide(bool shouldAnimate) {
    engine::ui::CanvasGroup& group = Content();
    animationSequence.Complete(true);
    // Comes after Complete, because completing a running show calls OnShow, which turns input on.
    SetInput(group, false);
    game::ReportPanelHidden(*this);

    const float duration = shouldAnimate ? animationDuration : 0.0f;
    animationSequence =
        engine::Tweens::Sequence()
            .Insert(0.0f, engine::ui::DOFade(group, useFadeAnimation ? 0.0f : 1.0f, duration))
            .Insert(0.0f, engine::DOScale(group.GetTransform(),
                                          engine::Vector3(useScaleAnimation ? 0.0f : 1.0f), duration)
                              .SetEase(engine::Ease::InBack, scaleOvershoot))
            .AppendCallback([this] { OnHide(); })
            .SetTarget(*this);
}

void Panel::OnShow() {
    SetInput(Content(), true);
}

void Panel::OnHide() {
    Content().GetGameObject().SetActive(false);
}
