/*
 * Supplies what drawable elements share: finding their rectangle and canvas, and a rectangular hit
 * test that a subclass may replace.
 */
#include "engine/ui/graphic.h"

#include "engine/core/log.h"
#include "engine/scene/reflect.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_kinds.h"

namespace engine::ui {

Graphic::Graphic() {
    detail::AddKind(this, detail::KindGraphic);
}
Graphic::~Graphic() {
    detail::RemoveKinds(this);
}

void Graphic::Reflect(TypeBuilder<Graphic>& type) {
    type.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

RectTransform* Graphic::Rectangle() const {
    return AsRect(&GetTransform());
}

Canvas* Graphic::GetCanvas() const {
    // Starts at the object itself and stops at the first canvas, which may be a nested one; use
    // RootCanvas on the result to get the one fitted to the screen.
    for (const Transform* at = &GetTransform(); at != nullptr; at = at->Parent()) {
        if (Canvas* canvas = at->GetGameObject().GetComponent<Canvas>()) {
            return canvas;
        }
    }
    return nullptr;
}

bool Graphic::HitTest(Vector2 screenPoint) const {
    const RectTransform* rect = Rectangle();
    // Without a rectangle nothing can be hit, matching the warning in Awake that such an object
    // draws nothing.
    return rect != nullptr && rect->ContainsWorldPoint(screenPoint);
}

void Graphic::Awake() {
    if (Rectangle() == nullptr) {
        Log::Warning(std::string(ClassName()) + " on '" + GetGameObject().Path() +
                     "' has a plain transform and draws nothing: give its object a \"rect\".");
    }
}

}  // namespace engine::ui
