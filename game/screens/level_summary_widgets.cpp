/*
 * Null-tolerant wrappers around references set in the content: each one resolves the reference at
 * the time of the call and does nothing to a target that is missing. Only the click binding logs
 * that, so the setters can run every frame without filling the log.
 */
#include "game/screens/level_summary_widgets.h"

#include <string>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "game/ui/kit/panel.h"

namespace summary_widgets {

void BindClick(const engine::Ref<engine::ui::Button>& button, const engine::Component& owner,
               const char* field, std::function<void()> handler) {
    // The handler is handed on together with its owner; on the warning path below it is simply
    // dropped.
    if (engine::ui::Button* target = button.Get()) {
        target->OnClick().AddListener(owner, std::move(handler));
        return;
    }
    engine::Log::Warning(std::string(owner.ClassName()) + " on '" + owner.GetGameObject().Path() +
                         "' has no " + field + ": set it to the Button that the player presses.");
}

void SetInput(const engine::Ref<engine::ui::CanvasGroup>& group, bool on) {
    if (engine::ui::CanvasGroup* target = group.Get()) {
        Panel::SetInput(*target, on);
    }
}

void SetScale(const engine::Ref<engine::ui::CanvasGroup>& group, float scale) {
    if (engine::ui::CanvasGroup* target = group.Get()) {
        target->GetTransform().SetLocalScale(engine::Vector3(scale));
    }
}

void SetAlpha(const engine::Ref<engine::ui::CanvasGroup>& group, float alpha) {
    if (engine::ui::CanvasGroup* target = group.Get()) {
        target->SetAlpha(alpha);
    }
}

}  // namespace summary_widgets
