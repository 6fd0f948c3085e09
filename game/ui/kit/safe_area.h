#pragma once
// On a full-screen UI rectangle under the UI root: insets its corners so that its content stays
// inside the device's safe area (notches, rounded corners, home indicators), in the units of the
// UI scaler's current reference resolution. Follows every ReferenceResolutionChanged; the first
// one comes from the AspectRatioScaler's first frame.

#include "engine/core/math.h"
#include "engine/platform/screen.h"
#include "engine/scene/component.h"

namespace engine::ui {
class CanvasScaler;
class RectTransform;
}  // namespace engine::ui

class SafeArea : public engine::Component {
    ENGINE_COMPONENT(SafeArea)

public:
    struct Offsets {
        engine::Vector2 offsetMin{0.0f};
        engine::Vector2 offsetMax{0.0f};
    };

    void Awake() override;
    void OnDestroy() override;

    // The corner offsets for a reference resolution, a safe area and a screen size (pixels).
    [[nodiscard]] static Offsets OffsetsFor(engine::Vector2 referenceResolution,
                                            const engine::ScreenRect& safeArea, engine::Vector2 screenSize);

private:
    void OnReferenceResolutionChanged();

    engine::Ref<engine::ui::CanvasScaler> canvasScaler;
    engine::Ref<engine::ui::RectTransform> rectTransform;
};
