#pragma once
// A screen-space canvas: the root of a UI drawn over the 3D scene. A root canvas (one with no
// canvas above it) covers the screen: its rectangle is the screen size divided by the scale
// factor of its CanvasScaler (1 without one), centred on the screen and scaled back up by that
// factor, so canvas units map to pixels and world space under it is screen pixels.
//
// Drawing order: root canvases by sortingOrder, ties in the order they were enabled; inside one,
// hierarchy order, so later siblings draw on top. A canvas below another canvas is laid out and
// drawn as part of that one.

#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine::ui {

class RectTransform;

class Canvas : public Component {
    ENGINE_COMPONENT(Canvas)

public:
    [[nodiscard]] int SortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int value) { sortingOrder = value; }

    // Canvas units to pixels; 1 for a canvas below another canvas.
    [[nodiscard]] float ScaleFactor() const { return scale; }
    [[nodiscard]] bool IsRootCanvas() const;
    // The canvas itself or the topmost canvas above it.
    [[nodiscard]] Canvas& RootCanvas();
    // Null when the object was not made with a "rect".
    [[nodiscard]] RectTransform* Rectangle() const;

    // Sizes a root canvas to the screen, then places every element below it again.
    void UpdateLayout();

    // The enabled root canvases in drawing order.
    [[nodiscard]] static std::vector<Canvas*> RootCanvases();
    static void UpdateAllLayouts();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    int sortingOrder = 0;
    float scale = 1.0f;
    int enableSequence = 0;
};

}  // namespace engine::ui
