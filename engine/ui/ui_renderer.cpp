/*
 * Fills a sprite batch from the canvases: each one is laid out, then walked, and the walk hands
 * its graphics to BatchWriter. The writer drops what cannot show, sets the batch's transform and
 * clip, and only then lets the graphic draw itself. Layout has to come first because the writer
 * reads rectangles and world matrices.
 */
#include "engine/ui/ui_renderer.h"

#include <cmath>

#include "engine/platform/screen.h"
#include "engine/render/sprites/sprite_batch.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_walk.h"

namespace engine::ui {
namespace {

// Touching edges do not count: x from 0 to 10 and x from 10 to 20 do not overlap.
bool Overlaps(const Rect& a, const Rect& b) {
    return a.x < b.XMax() && b.x < a.XMax() && a.y < b.YMax() && b.y < a.YMax();
}

class BatchWriter final : public UiGraphicVisitor {
public:
    explicit BatchWriter(SpriteBatch& batch) : batch(batch) {}

    void Visit(Graphic& graphic, const UiNodeState& state) override {
        if (state.hiddenMaskGraphic) {
            return;
        }
        RectTransform* rect = graphic.Rectangle();
        if (rect == nullptr) {
            return;
        }
        Color color = Multiply(graphic.GetColor(), graphic.Tint());
        color.a *= state.alpha;
        if (color.a <= 0.0f) {
            return;
        }
        const Rect local = rect->GetRect();
        if (local.width == 0.0f || local.height == 0.0f) {
            return;
        }
        if (state.clipped) {
            // An empty clip needs its own test, because Overlaps accepts a zero-width rectangle
            // that lies inside the bounds.
            if (state.clip.width <= 0.0f || state.clip.height <= 0.0f ||
                !Overlaps(state.clip, rect->WorldBounds())) {
                return;
            }
        }
        const Matrix4& m = rect->LocalToWorldMatrix();
        const float determinant = m[0][0] * m[1][1] - m[1][0] * m[0][1];
        // The negated comparison also skips a NaN determinant, which a plain <= would let through.
        if (!(std::abs(determinant) > 1e-12f)) {
            return;  // scaled to nothing
        }
        batch.SetTransform(glm::mat3(Vector3(m[0][0], m[0][1], 0.0f), Vector3(m[1][0], m[1][1], 0.0f),
                                     Vector3(m[3][0], m[3][1], 1.0f)));
        // The batch still holds the previous graphic's clip, so an unclipped graphic has to clear
        // it.
        if (state.clipped) {
            batch.SetClipRect(state.clip);
        } else {
            batch.ClearClipRect();
        }
        graphic.Draw(batch, local, color);
    }

private:
    SpriteBatch& batch;
};

}  // namespace

void UiRenderer::BuildFrame(SpriteBatch& batch) {
    batch.Begin(Screen::Width(), Screen::Height());
    for (Canvas* canvas : Canvas::RootCanvases()) {
        AddCanvas(batch, *canvas);
    }
}

void UiRenderer::AddCanvas(SpriteBatch& batch, Canvas& canvas) {
    canvas.UpdateLayout();
    BatchWriter writer(batch);
    WalkCanvas(canvas, writer);
    // Leaves no transform or clip behind for whatever is added to the batch next.
    batch.ResetTransform();
    batch.ClearClipRect();
}

}  // namespace engine::ui
