#pragma once
// Visits the graphics of a canvas in drawing order (hierarchy order, parents before children,
// later siblings after earlier ones) with what the content groups and masks above each one
// decide. Drawing and ray casting share it, so they always agree.

#include "engine/render/render_camera.h"

namespace engine::ui {

class Canvas;
class Graphic;

struct UiNodeState {
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    bool interactable = true;
    bool clipped = false;
    Rect clip;  // screen pixels, when clipped
    // The graphic is a mask's own graphic that is not shown (it still catches the pointer).
    bool hiddenMaskGraphic = false;
};

class UiGraphicVisitor {
public:
    virtual ~UiGraphicVisitor() = default;
    virtual void Visit(Graphic& graphic, const UiNodeState& state) = 0;
};

// Every enabled graphic on an active object at or below the canvas.
void WalkCanvas(Canvas& canvas, UiGraphicVisitor& visitor);

// The overlap of two rectangles; empty (zero size) when they do not meet.
[[nodiscard]] Rect Intersect(const Rect& a, const Rect& b);

}  // namespace engine::ui
