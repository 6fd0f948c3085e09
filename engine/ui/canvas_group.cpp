/*
 * Answers what the content groups above an object allow by walking from the object to the root of
 * its hierarchy. The three static queries share that walk and differ only in how they fold the
 * groups: a product for alpha, a logical and for the switches. Nothing is cached, so a change
 * counts from the next query.
 */
#include "engine/ui/canvas_group.h"

#include <algorithm>

#include "engine/scene/reflect.h"
#include "engine/ui/ui_kinds.h"

namespace engine::ui {
namespace {

// Calls visit for each enabled group from the object upwards until one ignores its parents.
template <class Visit>
void ForEachGroup(const GameObject& object, Visit visit) {
    for (const Transform* at = &object.GetTransform(); at != nullptr; at = at->Parent()) {
        bool stop = false;
        for (const auto& component : at->GetGameObject().Components()) {
            const CanvasGroup* group = AsGroup(component.get());
            if (group == nullptr || !group->Enabled() || group->PendingDestroy()) {
                continue;
            }
            visit(*group);
            // The walk ends after the whole object has been visited, so other groups beside the
            // one that ignores its parents still count.
            stop = stop || group->IgnoreParentGroups();
        }
        if (stop) {
            return;
        }
    }
}

}  // namespace

CanvasGroup::CanvasGroup() {
    detail::AddKind(this, detail::KindGroup);
}
CanvasGroup::~CanvasGroup() {
    detail::RemoveKinds(this);
}

void CanvasGroup::Reflect(TypeBuilder<CanvasGroup>& type) {
    // Alpha goes through its setter, so a value set by reflection is clamped too.
    type.Property<float>("alpha", &CanvasGroup::Alpha, &CanvasGroup::SetAlpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

void CanvasGroup::SetAlpha(float value) {
    alpha = std::clamp(value, 0.0f, 1.0f);
}

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    // Without groups the result stays 1. A group at 0.5 below one at 0.8 gives 0.4.
    float result = 1.0f;
    ForEachGroup(object, [&result](const CanvasGroup& group) { result *= group.Alpha(); });
    return result;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    bool result = true;
    ForEachGroup(object, [&result](const CanvasGroup& group) { result = result && group.Interactable(); });
    return result;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
    bool result = true;
    ForEachGroup(object, [&result](const CanvasGroup& group) { result = result && group.BlocksRaycasts(); });
    return result;
}

}  // namespace engine::ui
