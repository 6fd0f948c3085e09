/*
 * Walks the object tree depth first, carrying alpha, pointer flags and the clip down in a
 * UiNodeState. At each object it folds in the groups, visits the graphics, narrows the clip by the
 * mask and then recurses. The state is passed by value, so an object's changes reach its
 * descendants but never its siblings.
 */
#include "engine/ui/ui_walk.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/mask.h"
#include "engine/ui/ui_kinds.h"

namespace engine::ui {
namespace {

void Walk(GameObject& object, UiNodeState state, UiGraphicVisitor& visitor) {
    // Returning here drops the whole subtree, not just this object.
    if (!object.ActiveInHierarchy() || object.PendingDestroy()) {
        return;
    }
    const auto& components = object.Components();
    const Mask* mask = nullptr;
    bool hasGraphic = false;
    // All groups are read before any graphic is visited, so a group listed after a graphic on the
    // same object still applies to it.
    for (const auto& component : components) {
        const uint8_t kinds = detail::KindsOf(component.get());
        if (kinds == 0 || !component->Enabled() || component->PendingDestroy()) {
            continue;
        }
        if ((kinds & detail::KindGroup) != 0) {
            const auto& group = static_cast<const CanvasGroup&>(*component);
            // Under a parent alpha of 0.5, a group at 0.8 gives 0.8 here and 0.4 in the other
            // branch. The clip is untouched, so such a group still obeys the masks above it.
            if (group.IgnoreParentGroups()) {
                state.alpha = group.Alpha();
                state.blocksRaycasts = group.BlocksRaycasts();
                state.interactable = group.Interactable();
            } else {
                state.alpha *= group.Alpha();
                state.blocksRaycasts = state.blocksRaycasts && group.BlocksRaycasts();
                state.interactable = state.interactable && group.Interactable();
            }
        }
        if ((kinds & detail::KindMask) != 0 && mask == nullptr) {
            mask = static_cast<const Mask*>(component.get());
        }
        hasGraphic = hasGraphic || (kinds & detail::KindGraphic) != 0;
    }
    if (hasGraphic) {
        // A copy, because the hidden flag concerns this object alone and must not reach its
        // children.
        UiNodeState own = state;
        own.hiddenMaskGraphic = mask != nullptr && !mask->ShowMaskGraphic();
        for (const auto& component : components) {
            if (component->Enabled() && !component->PendingDestroy()) {
                if (Graphic* graphic = AsGraphic(component.get())) {
                    visitor.Visit(*graphic, own);
                }
            }
        }
    }
    // Comes after the visits, so a mask clips its descendants but not its own graphic.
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
    // Ranges 0 to 10 and 20 to 30 give x0 = 20 and x1 = 10; the width of -10 becomes 0.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace engine::ui
