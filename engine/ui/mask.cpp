/*
 * Tags the component as a mask for its lifetime and works out the clip rectangle on each call from
 * the RectTransform's current world bounds, storing no copy.
 */
#include "engine/ui/mask.h"

#include "engine/scene/reflect.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_kinds.h"

namespace engine::ui {

Mask::Mask() {
    detail::AddKind(this, detail::KindMask);
}
Mask::~Mask() {
    detail::RemoveKinds(this);
}

void Mask::Reflect(TypeBuilder<Mask>& type) {
    type.Field("showMaskGraphic", &Mask::showMaskGraphic);
}

Rect Mask::ClipRect() const {
    const RectTransform* rect = AsRect(&GetTransform());
    return rect != nullptr ? rect->WorldBounds() : Rect{};
}

}  // namespace engine::ui
