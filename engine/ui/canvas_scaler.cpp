/*
 * Computes the canvas scale factor from the screen size and the chosen mode. Canvas::UpdateLayout
 * asks for the factor, and each setter here stores its value and then triggers that layout, so
 * both directions meet in ScaleFactorFor.
 */
#include "engine/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/reflect.h"
#include "engine/ui/canvas.h"

namespace engine::ui {

void CanvasScaler::Reflect(TypeBuilder<CanvasScaler>& type) {
    type.Field("uiScaleMode", &CanvasScaler::uiScaleMode)
        .Field("scaleFactor", &CanvasScaler::scaleFactor)
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("screenMatchMode", &CanvasScaler::screenMatchMode)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
}

float CanvasScaler::ScaleFactorFor(Vector2 screenSize) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) {
        return scaleFactor > 0.0f ? scaleFactor : 1.0f;
    }
    // The ratios below divide by the reference size and take logarithms, so both sizes must be
    // positive.
    if (screenSize.x <= 0.0f || screenSize.y <= 0.0f || referenceResolution.x <= 0.0f ||
        referenceResolution.y <= 0.0f) {
        return 1.0f;
    }
    const Vector2 ratio = screenSize / referenceResolution;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand:
            return std::min(ratio.x, ratio.y);
        case ScreenMatchMode::Shrink:
            return std::max(ratio.x, ratio.y);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // With ratios 2 and 1 and a match of 0.5, the logarithms 1 and 0 blend to 0.5, and the factor
    // is about 1.41.
    return std::exp2(std::lerp(std::log2(ratio.x), std::log2(ratio.y), match));
}

void CanvasScaler::SetUiScaleMode(ScaleMode value) {
    uiScaleMode = value;
    Relayout();
}

void CanvasScaler::SetScaleFactor(float value) {
    scaleFactor = value;
    Relayout();
}

void CanvasScaler::SetReferenceResolution(Vector2 value) {
    referenceResolution = value;
    Relayout();
}

void CanvasScaler::SetMatchMode(ScreenMatchMode value) {
    screenMatchMode = value;
    Relayout();
}

void CanvasScaler::SetMatchWidthOrHeight(float value) {
    matchWidthOrHeight = value;
    Relayout();
}

void CanvasScaler::Relayout() {
    // A canvas that is not active is skipped; its OnEnable runs the layout later with the values
    // stored by then.
    if (Canvas* canvas = GetComponent<Canvas>(); canvas != nullptr && canvas->IsActiveAndEnabled()) {
        canvas->UpdateLayout();
    }
}

}  // namespace engine::ui
