#include "engine/ui/mask.h"

#include "engine/scene/reflect.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

void Mask::Reflect(TypeBuilder<Mask>& type) {
    type.Field("showMaskGraphic", &Mask::showMaskGraphic);
}

Rect Mask::ClipRect() const {
    const auto* rect = dynamic_cast<const RectTransform*>(&GetTransform());
    return rect != nullptr ? rect->WorldBounds() : Rect{};
}

}  // namespace engine::ui
