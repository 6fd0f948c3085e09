#pragma once
// A sprite: a region of a texture with a pivot and optional nine-slice borders.

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/render/render_camera.h"
#include "engine/render/texture.h"

namespace engine {

struct Sprite {
    std::shared_ptr<TextureBase> texture;
    Rect rect;                  // texture pixels, origin bottom-left
    Vector2 pivot{0.5f, 0.5f};  // normalised within rect
    Vector4 border{0.0f};       // nine-slice insets in pixels: left, bottom, right, top
    std::string name;

    // A sprite over the whole texture (or a region of it).
    static std::shared_ptr<Sprite> Create(std::shared_ptr<TextureBase> texture, Vector2 pivot = {0.5f, 0.5f},
                                          Vector4 border = Vector4(0.0f));
    static std::shared_ptr<Sprite> Create(std::shared_ptr<TextureBase> texture, const Rect& rect,
                                          Vector2 pivot, Vector4 border = Vector4(0.0f));

    [[nodiscard]] bool HasBorder() const { return border != Vector4(0.0f); }
    // Texture coordinates of the region: (uMin, vMin, uMax, vMax).
    [[nodiscard]] Vector4 UvRect() const;
};

}  // namespace engine
