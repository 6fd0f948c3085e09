#include "engine/ui/ui_walk.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/mask.h"

namespace engine::ui {
namespace {

void Walk(GameObject& object, UiNodeState state, UiGraphicVisitor& visitor) {
    if (!object.ActiveInHierarchy() || object.PendingDestroy()) {
        return;
    }
    const Mask* mask = nullptr;
    for (const auto& component : object.Components()) {
        if (!component->Enabled() || component->PendingDestroy()) {
            continue;
        }
        if (const auto* group = dynamic_cast<const CanvasGroup*>(component.get())) {
            if (group->IgnoreParentGroups()) {
                state.alpha = group->Alpha();
                state.blocksRaycasts = group->BlocksRaycasts();
                state.interactable = group->Interactable();
            } else {
                state.alpha *= group->Alpha();
                state.blocksRaycasts = state.blocksRaycasts && group->BlocksRaycasts();
                state.interactable = state.interactable && group->Interactable();
            }
        } else if (mask == nullptr) {
            mask = dynamic_cast<const Mask*>(component.get());
        }
    }
    for (const auto& component : object.Components()) {
        if (!component->Enabled() || component->PendingDestroy()) {
            continue;
        }
        if (auto* graphic = dynamic_cast<Graphic*>(component.get())) {
            UiNodeState own = state;
            own.hiddenMaskGraphic = mask != nullptr && !mask->ShowMaskGraphic();
            visitor.Visit(*graphic, own);
        }
    }
    if (mask != nullptr) {
        const Rect area = mask->ClipRect();
        state.clip = state.clipped ? Intersect(state.clip, area) : area;
        state.clipped = true;
    }
    Transform& transform = object.GetTransform();
    for (int i = 0; i < transform.ChildCount(); ++i) {
        Walk(transform.GetChild(i).GetGameObject(), state, visitor);
    }
}

}  // namespace

void WalkCanvas(Canvas& canvas, UiGraphicVisitor& visitor) {
    Walk(canvas.GetGameObject(), UiNodeState{}, visitor);
}

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x);
    const float y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.XMax(), b.XMax());
    const float y1 = std::min(a.YMax(), b.YMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace engine::ui
