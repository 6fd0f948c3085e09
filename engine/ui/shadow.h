#pragma once
// A soft drop shadow under the graphic on the same object (the white panels and buttons of the
// game's look). Images get a blurred copy of their shape offset by effectDistance; texts get a
// shadow of their glyphs. Distances and blur are canvas units.

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine::ui {

class Shadow : public Component {
    ENGINE_COMPONENT(Shadow)

public:
    Shadow();
    ~Shadow() override;

    [[nodiscard]] Color EffectColor() const { return effectColor; }
    void SetEffectColor(Color value) { effectColor = value; }
    [[nodiscard]] Vector2 EffectDistance() const { return effectDistance; }
    void SetEffectDistance(Vector2 value) { effectDistance = value; }
    [[nodiscard]] float Blur() const { return blur; }
    void SetBlur(float value) { blur = value; }

    // The enabled shadow on the object, if any.
    [[nodiscard]] static const Shadow* On(const GameObject& object);

private:
    Color effectColor = Color(0.0f, 0.0f, 0.0f, 0.25f);
    Vector2 effectDistance{0.0f, -10.0f};
    float blur = 16.0f;
};

}  // namespace engine::ui
