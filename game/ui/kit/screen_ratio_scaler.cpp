/*
 * Awake stores the authored resolution and its aspect ratio. Update compares the screen's ratio
 * with the last one handled and, when it differs, sets the scaled resolution and tells the
 * listeners.
 */
#include "game/ui/kit/screen_ratio_scaler.h"

#include <algorithm>
#include <stdexcept>

#include "engine/platform/screen.h"
#include "engine/scene/reflect.h"
#include "engine/ui/canvas_scaler.h"
#include "game/core/events/reference_resolution_changed.h"

void AspectRatioScaler::Reflect(engine::TypeBuilder<AspectRatioScaler>& type) {
    (void)type;
}

void AspectRatioScaler::Awake() {
    canvasScaler = GetComponent<engine::ui::CanvasScaler>();
    if (!canvasScaler) {
        throw std::logic_error("AspectRatioScaler on '" + GetGameObject().Path() +
                               "' needs a CanvasScaler on the same object (the UI root).");
    }
    referenceResolution = canvasScaler->ReferenceResolution();
    referenceAspectRatio =
        referenceResolution.y != 0.0f ? referenceResolution.x / referenceResolution.y : 0.0f;
}

float AspectRatioScaler::ScaleFactorFor(float referenceAspectRatio, float screenAspectRatio) {
    // A reference of 0.5625 on a screen of 0.45 gives 1.25; on a screen of 0.75 the quotient is
    // 0.75 and the result 1.
    return std::max(referenceAspectRatio / screenAspectRatio, 1.0f);
}

void AspectRatioScaler::Update() {
    engine::ui::CanvasScaler* scaler = canvasScaler.Get();
    if (scaler == nullptr) {
        return;
    }
    const float aspect =
        static_cast<float>(engine::Screen::Width()) / static_cast<float>(engine::Screen::Height());
    if (aspect == currentAspectRatio) {
        return;
    }
    currentAspectRatio = aspect;
    // Scales the stored authored value, so repeated changes do not compound. Set before the event,
    // because SafeArea reads it from the scaler.
    scaler->SetReferenceResolution(referenceResolution * ScaleFactorFor(referenceAspectRatio, aspect));
    ReferenceResolutionChanged::Raise();
}
