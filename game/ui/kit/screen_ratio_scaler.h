#pragma once
// On the UI root: keeps the authored reference width visible on screens narrower (relatively
// taller) than the reference layout by growing the UI scaler's reference resolution with the
// ratio of the aspect ratios; wider screens keep the authored resolution. Rescales, and raises
// ReferenceResolutionChanged, on the first frame and whenever the screen's aspect ratio changes.

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine::ui {
class CanvasScaler;
}

class AspectRatioScaler : public engine::Component {
    ENGINE_COMPONENT(AspectRatioScaler)

public:
    // Reads the scaler on its own object and its authored reference resolution.
    void Awake() override;
    void Update() override;

    // The factor the reference resolution is multiplied by for a screen of aspect ratio
    // (width / height): max(reference / screen, 1).
    [[nodiscard]] static float ScaleFactorFor(float referenceAspectRatio, float screenAspectRatio);

    [[nodiscard]] engine::Vector2 ReferenceResolution() const { return referenceResolution; }
    [[nodiscard]] float CurrentAspectRatio() const { return currentAspectRatio; }

private:
    engine::Ref<engine::ui::CanvasScaler> canvasScaler;
    engine::Vector2 referenceResolution{0.0f};
    float referenceAspectRatio = 0.0f;
    float currentAspectRatio = 0.0f;
};
