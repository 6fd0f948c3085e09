/*
 * Keeps one process-wide table from an object's address to a byte of role bits, and answers casts
 * from it. AddKind sets a bit, RemoveKinds drops the whole record, and the graphic, group and mask
 * casts test one bit before a static_cast. Those casts are only as right as the table, so a record
 * must be gone before its address can belong to another object.
 */
#include "engine/ui/ui_kinds.h"

#include <unordered_map>

#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {
namespace detail {
namespace {

std::unordered_map<const Object*, uint8_t>& Kinds() {
    static std::unordered_map<const Object*, uint8_t> kinds;
    return kinds;
}

}  // namespace

void AddKind(const Object* object, UiKind kind) {
    // A new object starts at 0 and earlier roles are kept: KindGraphic (1) and then KindShadow (8)
    // leave 9.
    Kinds()[object] |= kind;
}

void RemoveKinds(const Object* object) {
    Kinds().erase(object);
}

uint8_t KindsOf(const Object* object) {
    // Looks up with find, since operator[] would add an entry for every plain component asked
    // about.
    const auto& kinds = Kinds();
    const auto found = kinds.find(object);
    return found != kinds.end() ? found->second : 0;
}

}  // namespace detail

// RectTransform is final, so its class name identifies it exactly.
RectTransform* AsRect(Transform* transform) {
    return transform != nullptr && transform->ClassName() == RectTransform::StaticClassName
               ? static_cast<RectTransform*>(transform)
               : nullptr;
}

const RectTransform* AsRect(const Transform* transform) {
    return transform != nullptr && transform->ClassName() == RectTransform::StaticClassName
               ? static_cast<const RectTransform*>(transform)
               : nullptr;
}

Graphic* AsGraphic(Component* component) {
    return (detail::KindsOf(component) & detail::KindGraphic) != 0 ? static_cast<Graphic*>(component)
                                                                   : nullptr;
}

CanvasGroup* AsGroup(Component* component) {
    return (detail::KindsOf(component) & detail::KindGroup) != 0 ? static_cast<CanvasGroup*>(component)
                                                                 : nullptr;
}

Mask* AsMask(Component* component) {
    return (detail::KindsOf(component) & detail::KindMask) != 0 ? static_cast<Mask*>(component) : nullptr;
}

}  // namespace engine::ui
