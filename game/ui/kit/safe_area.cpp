/*
 * Awake finds the scaler and the rectangle and subscribes to the resolution event. Each event then
 * converts the safe area from pixels to reference units and writes it as the rectangle's two
 * corner offsets.
 */
#include "game/ui/kit/safe_area.h"

#include <stdexcept>

#include "engine/scene/reflect.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "game/core/events/reference_resolution_changed.h"

void SafeArea::Reflect(engine::TypeBuilder<SafeArea>& type) {
    (void)type;
}

void SafeArea::Awake() {
    canvasScaler = GetComponentInParent<engine::ui::CanvasScaler>();
    rectTransform = dynamic_cast<engine::ui::RectTransform*>(&GetTransform());
    if (!canvasScaler || !rectTransform) {
        throw std::logic_error("SafeArea on '" + GetGameObject().Path() +
                               "' needs a UI rectangle (\"rect\") under an object with a CanvasScaler.");
    }
    // Subscribed after the check, so an Awake that throws leaves no listener behind.
    ReferenceResolutionChanged::AddListener<&SafeArea::OnReferenceResolutionChanged>(this);
}

void SafeArea::OnDestroy() {
    // The listener is registered with this object's address, so it must go before the object does.
    ReferenceResolutionChanged::RemoveListener<&SafeArea::OnReferenceResolutionChanged>(this);
}

SafeArea::Offsets SafeArea::OffsetsFor(engine::Vector2 reference, const engine::ScreenRect& safe,
                                       engine::Vector2 screen) {
    Offsets offsets;
    // For reference 1000 x 2000, screen 500 x 1000 and a safe area at y 50 with height 880,
    // offsetMin.y is 2000 * 50 / 1000 = 100 and offsetMax.y is -2000 * 70 / 1000 = -140. The upper
    // offsets are negative because they pull the corner inward. Neither screen side may be 0.
    offsets.offsetMin = {reference.x * safe.x / screen.x, reference.y * safe.y / screen.y};
    offsets.offsetMax = {-reference.x * (screen.x - safe.width - safe.x) / screen.x,
                         -reference.y * (screen.y - safe.height - safe.y) / screen.y};
    return offsets;
}

void SafeArea::OnReferenceResolutionChanged() {
    engine::ui::CanvasScaler* scaler = canvasScaler.Get();
    engine::ui::RectTransform* rect = rectTransform.Get();
    if (scaler == nullptr || rect == nullptr) {
        return;
    }
    const engine::Vector2 screen(static_cast<float>(engine::Screen::Width()),
                                 static_cast<float>(engine::Screen::Height()));
    const Offsets offsets = OffsetsFor(scaler->ReferenceResolution(), engine::Screen::SafeArea(), screen);
    rect->SetOffsetMin(offsets.offsetMin);
    rect->SetOffsetMax(offsets.offsetMax);
}
