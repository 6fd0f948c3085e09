/*
 * Holds the parts of FeedbackGraphic that do not depend on the graphic's type. Its start hook
 * keeps the result of FindUiRoot, and each Show converts the world point against that root, copies
 * the template if the slot is empty, and hands the graphic to Animate. The caller sets the scale
 * to 0 and the colour before Animate, which only builds the tweens away from that state.
 */
#include "game/ui/kit/effects/feedback_graphic.h"

#include <exception>
#include <string>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_utility.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"
#include "game/ui/kit/effects/ui_object_copy.h"

namespace feedback_detail {

engine::ui::RectTransform* FindUiRoot(const engine::Component& component) {
    engine::ui::RectTransform* root = nullptr;
    // The walk goes on to the top instead of stopping at the first canvas, so a nested canvas is
    // overwritten by the one further out.
    for (engine::Transform* at = &component.GetTransform(); at != nullptr; at = at->Parent()) {
        if (at->GetGameObject().GetComponent<engine::ui::Canvas>() != nullptr) {
            if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(at)) {
                root = rect;
            }
        }
    }
    return root;
}

engine::Vector2 WorldToAnchoredPosition(const engine::ui::RectTransform* root, const engine::Vector3& world) {
    if (root == nullptr) {
        return engine::Vector2(0.0f);
    }
    return engine::ui::WorldToCanvasPosition(world, *root).value_or(engine::Vector2(0.0f));
}

void Animate(engine::ui::Graphic& graphic, engine::SequenceHandle& sequence, engine::Vector2 p,
             float showDuration, float hideDuration, float hideOffset) {
    engine::GameObject& object = graphic.GetGameObject();
    engine::ui::RectTransform* rect = graphic.Rectangle();
    if (rect != nullptr) {
        rect->SetAnchoredPosition(p);
    }
    object.SetActive(true);
    sequence = engine::Tweens::Sequence();
    sequence.Append(engine::DOScale(graphic.GetTransform(), engine::Vector3(1.0f), showDuration)
                        .SetEase(engine::Ease::OutBack));
    if (rect != nullptr) {
        sequence.Insert(0.0f, engine::ui::DOAnchorPos(*rect, p + engine::Vector2(0.0f, hideOffset),
                                                      showDuration + hideDuration)
                                  .SetEase(engine::Ease::OutCubic));
    }
    // With the default durations the pop runs from 0 to 0.25 s, the rise from 0 to 1 s and the
    // fade from 0.25 to 1 s, after which the object is switched off.
    sequence.Insert(showDuration,
                    engine::ui::DOFade(graphic, 0.0f, hideDuration).SetEase(engine::Ease::OutCubic));
    // The callback runs later, when the object may already be destroyed, so it holds a Ref and
    // checks it instead of keeping a pointer.
    const engine::Ref<engine::GameObject> shown(&object);
    sequence.AppendCallback([shown] {
        if (engine::GameObject* done = shown.Get()) {
            done->SetActive(false);
        }
    });
    sequence.SetTarget(object);
}

engine::GameObject* CopyTemplate(const engine::ui::Graphic& graphicTemplate, engine::Transform& parent) {
    try {
        // CopyObject throws when a field cannot be read back. Returning null makes Show give up
        // without advancing its index, so the next call tries the same slot again.
        return &CopyObject(graphicTemplate.GetGameObject(), parent);
    } catch (const std::exception& error) {
        engine::Log::Error("Cannot copy the feedback graphic '" + graphicTemplate.GetGameObject().Path() +
                           "': " + error.what());
        return nullptr;
    }
}

void WarnNoTemplate(const engine::Component& component) {
    engine::Log::Warning(std::string(component.ClassName()) + " on '" + component.GetGameObject().Path() +
                         "' has no template graphic on its object or below it; nothing is shown.");
}

}  // namespace feedback_detail
