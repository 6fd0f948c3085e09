#pragma once
// The base of everything the UI draws (images and texts): a colour, whether it catches the
// pointer, and a tint that the widget using it as its target graphic owns (a button's pressed
// colour), so that state colours never overwrite the colour content gave it.

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/render/render_camera.h"
#include "engine/scene/component.h"

namespace engine {
class SpriteBatch;
}

namespace engine::ui {

class Canvas;
class RectTransform;

class Graphic : public Component {
    ENGINE_COMPONENT(Graphic)

public:
    Graphic();
    ~Graphic() override;

    [[nodiscard]] Color GetColor() const { return color; }
    void SetColor(Color value) { color = value; }
    [[nodiscard]] bool RaycastTarget() const { return raycastTarget; }
    void SetRaycastTarget(bool value) { raycastTarget = value; }
    [[nodiscard]] Color Tint() const { return tint; }
    void SetTint(Color value) { tint = value; }

    // Null when the object was made without a "rect" (it then draws nothing).
    [[nodiscard]] RectTransform* Rectangle() const;
    // The nearest canvas on the object or above it.
    [[nodiscard]] Canvas* GetCanvas() const;
    // Whether a screen point lies on the graphic's rectangle (groups and masks are the ray
    // caster's business).
    [[nodiscard]] virtual bool HitTest(Vector2 screenPoint) const;

    // Adds the graphic to the batch in the element's own space: rect is its rectangle and color
    // the final colour (tint and group alpha applied); the batch's transform places it.
    virtual void Draw(SpriteBatch& batch, const Rect& rect, Color finalColor) = 0;

    void Awake() override;

protected:
    Color color = Color::White();
    bool raycastTarget = true;
    Color tint = Color::White();
};

// Component-wise product, for tints.
[[nodiscard]] constexpr Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace engine::ui
