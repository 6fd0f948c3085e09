/*
 * Builds sprites from a texture and a pixel rectangle, by default the whole texture, and converts
 * that rectangle to texture coordinates on request.
 */
#include "engine/render/sprites/sprite.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<TextureBase> texture, Vector2 pivot, Vector4 border) {
    Rect whole;
    if (texture != nullptr) {
        whole = Rect{0.0f, 0.0f, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    }
    return Create(std::move(texture), whole, pivot, border);
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<TextureBase> texture, const Rect& rect, Vector2 pivot,
                                       Vector4 border) {
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = std::move(texture);
    sprite->rect = rect;
    sprite->pivot = pivot;
    sprite->border = border;
    return sprite;
}

// Returns minimum then maximum corner, unclamped: a rect spanning x 32 to 64 and y 0 to 64 in a
// 128 by 64 texture gives (0.25, 0, 0.5, 1).
Vector4 Sprite::UvRect() const {
    if (texture == nullptr || texture->Width() <= 0 || texture->Height() <= 0) {
        return {0.0f, 0.0f, 1.0f, 1.0f};
    }
    const float w = static_cast<float>(texture->Width());
    const float h = static_cast<float>(texture->Height());
    return {rect.x / w, rect.y / h, rect.XMax() / w, rect.YMax() / h};
}

}  // namespace engine
