#pragma once
// Clips the element's descendants to its rectangle, for drawing and for the pointer: a point
// outside the mask reaches nothing below it. Rotated masks clip to the bounds of their corners.
// The mask's own graphic (if any) draws only with showMaskGraphic.

#include "engine/render/render_camera.h"
#include "engine/scene/component.h"

namespace engine::ui {

class Mask : public Component {
    ENGINE_COMPONENT(Mask)

public:
    Mask();
    ~Mask() override;

    [[nodiscard]] bool ShowMaskGraphic() const { return showMaskGraphic; }
    void SetShowMaskGraphic(bool value) { showMaskGraphic = value; }

    // Screen pixels; empty when the object has no RectTransform.
    [[nodiscard]] Rect ClipRect() const;

private:
    bool showMaskGraphic = true;
};

}  // namespace engine::ui
