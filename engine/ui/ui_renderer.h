#pragma once
// Turns the canvases into 2D draw data for the renderer's sprite batch: root canvases bottom
// first, graphics in drawing order, each in its element's space under the element's world
// matrix, with content-group alpha and mask clip rectangles applied.

namespace engine {
class SpriteBatch;
}

namespace engine::ui {

class Canvas;

class UiRenderer {
public:
    // Begins the batch at the screen size and adds every enabled root canvas.
    static void BuildFrame(SpriteBatch& batch);
    // Adds one canvas to a batch already begun.
    static void AddCanvas(SpriteBatch& batch, Canvas& canvas);
};

}  // namespace engine::ui
