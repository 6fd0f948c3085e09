/*
 * Turns every 2D draw request into quads of four vertices in one shared array, plus a list of draw
 * calls that each cover a run of consecutive quads. The drawing methods reserve each quad through
 * AddQuad, which decides whether the newest call can take it, then fill in corners, colours and
 * mode. Begin empties both arrays and resets clip and transform, so it comes before the first item
 * of a batch. The transform is baked into positions as items are added, while the clip is stored
 * on the draw call.
 */
#include "engine/render/sprites/sprite_batch.h"

#include <algorithm>
#include <cmath>

#include "engine/render/sprites/sprite.h"
#include "engine/render/text/font.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

void PackColor(uint8_t out[4], Color c) {
    out[0] = static_cast<uint8_t>(std::clamp(c.r, 0.0f, 1.0f) * 255.0f + 0.5f);
    out[1] = static_cast<uint8_t>(std::clamp(c.g, 0.0f, 1.0f) * 255.0f + 0.5f);
    out[2] = static_cast<uint8_t>(std::clamp(c.b, 0.0f, 1.0f) * 255.0f + 0.5f);
    out[3] = static_cast<uint8_t>(std::clamp(c.a, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// The order is bottom-left, top-left, top-right, bottom-right and must match the corners in
// SetCorners, or the image would be twisted across the quad.
void SetUvs(SpriteVertex* quad, const Vector4& uv) {
    quad[0].uv = {uv.x, uv.y};
    quad[1].uv = {uv.x, uv.w};
    quad[2].uv = {uv.z, uv.w};
    quad[3].uv = {uv.z, uv.y};
}

// Mode is stored per vertex rather than per draw call, which lets solid, textured and text quads
// share one call. All four vertices get the same value, so interpolation leaves it constant.
void SetAll(SpriteVertex* quad, SpriteMode mode, Color color) {
    for (int i = 0; i < 4; ++i) {
        quad[i].mode = static_cast<float>(mode);
        PackColor(quad[i].color, color);
    }
}

}  // namespace

void SpriteBatch::Begin(int targetWidth, int targetHeight) {
    width = targetWidth;
    height = targetHeight;
    // Clearing keeps the vectors' capacity, so later batches can refill them without allocating
    // again.
    vertices.clear();
    calls.clear();
    clip.reset();
    ResetTransform();
}

void SpriteBatch::SetTransform(const glm::mat3& value) {
    transform = value;
    // An exact match with the identity lets Place skip the matrix product. Quads already added
    // keep the transform they were placed with.
    identity = value == glm::mat3(1.0f);
}

void SpriteBatch::SetClipRect(const Rect& pixels) {
    // Takes effect at the next AddQuad, which compares it with the newest call; changing the clip
    // and restoring it with nothing drawn between costs no extra call.
    clip = pixels;
}

void SpriteBatch::ClearClipRect() {
    clip.reset();
}

// The returned pointer is good only until the next AddQuad, because the resize may move the whole
// array.
SpriteVertex* SpriteBatch::AddQuad(const TextureBase* texture) {
    const int quadIndex = QuadCount();
    bool startNew = calls.empty() || calls.back().clip != clip;
    // A null texture is compatible with any call. The sequence solid, A, text, B gives two calls:
    // three quads with A, then one with B.
    if (!startNew && texture != nullptr && calls.back().texture != nullptr &&
        calls.back().texture != texture) {
        startNew = true;
    }
    if (startNew) {
        calls.push_back(SpriteDrawCall{quadIndex, 0, texture, clip});
    } else if (texture != nullptr) {
        // A call begun by untextured quads adopts the first texture that arrives; the quads before
        // it do not sample it.
        calls.back().texture = texture;
    }
    ++calls.back().quadCount;
    vertices.resize(vertices.size() + 4);
    return &vertices[vertices.size() - 4];
}

void SpriteBatch::SetCorners(SpriteVertex* quad, const Rect& rect) {
    const Vector2 corners[4] = {
        {rect.x, rect.y}, {rect.x, rect.YMax()}, {rect.XMax(), rect.YMax()}, {rect.XMax(), rect.y}};
    for (int i = 0; i < 4; ++i) {
        quad[i].position = Place(corners[i]);
    }
}

void SpriteBatch::DrawRect(const Rect& rect, Color color) {
    SpriteVertex* quad = AddQuad(nullptr);
    SetCorners(quad, rect);
    SetAll(quad, SpriteMode::Solid, color);
}

void SpriteBatch::DrawRoundedRect(const Rect& rect, float radius, Color color, const Sprite* sprite) {
    const bool textured = sprite != nullptr && sprite->texture != nullptr;
    SpriteVertex* quad = AddQuad(textured ? sprite->texture.get() : nullptr);
    SetCorners(quad, rect);
    SetAll(quad, textured ? SpriteMode::RoundedTextured : SpriteMode::Rounded, color);
    if (textured) {
        SetUvs(quad, sprite->UvRect());
    }
    const Vector2 half(rect.width * 0.5f, rect.height * 0.5f);
    // The radius cannot exceed half the shorter side: a 100 x 20 rectangle asked for 30 gets 10.
    // The absolute values keep the clamp range valid for negative sizes.
    const float r = std::clamp(radius, 0.0f, std::min(std::abs(half.x), std::abs(half.y)));
    const Vector2 local[4] = {{-half.x, -half.y}, {-half.x, half.y}, {half.x, half.y}, {half.x, -half.y}};
    for (int i = 0; i < 4; ++i) {
        // These positions are taken before the transform, so the corner shape turns and scales
        // together with the rectangle.
        quad[i].params = Vector4(local[i], std::abs(half.x), std::abs(half.y));
        quad[i].radius = r;
    }
}

void SpriteBatch::DrawTexture(const TextureBase& texture, const Rect& rect, const Vector4& uvRect,
                              Color color) {
    SpriteVertex* quad = AddQuad(&texture);
    SetCorners(quad, rect);
    SetAll(quad, SpriteMode::Textured, color);
    SetUvs(quad, uvRect);
}

void SpriteBatch::DrawRadialFill(const Rect& rect, float amount, Color color, const Sprite* sprite) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    // Empty rectangles must leave here, as uvAt divides by the width and height.
    if (amount <= 0.0f || rect.width <= 0.0f || rect.height <= 0.0f) {
        return;
    }
    constexpr float Turn = 6.28318530718f;
    const bool textured = sprite != nullptr && sprite->texture != nullptr;
    const Vector4 uv = textured ? sprite->UvRect() : Vector4(0.0f, 0.0f, 1.0f, 1.0f);
    const Vector2 half(rect.width * 0.5f, rect.height * 0.5f);
    const Vector2 centre(rect.x + half.x, rect.y + half.y);
    // Where a ray from the centre, clockwise from straight up, leaves the rectangle.
    const auto edge = [&](float angle) {
        const Vector2 direction(std::sin(angle), std::cos(angle));
        // A direction almost parallel to an axis never reaches that pair of sides, so a huge reach
        // lets the other axis win the minimum and avoids dividing by zero.
        const float reachX = std::abs(direction.x) > 1e-6f ? half.x / std::abs(direction.x) : 1e30f;
        const float reachY = std::abs(direction.y) > 1e-6f ? half.y / std::abs(direction.y) : 1e30f;
        return centre + direction * std::min(reachX, reachY);
    };
    const auto uvAt = [&](Vector2 point) {
        return Vector2(uv.x + (point.x - rect.x) / rect.width * (uv.z - uv.x),
                       uv.y + (point.y - rect.y) / rect.height * (uv.w - uv.y));
    };
    // One wedge from the centre per stretch of the border between corners, so each is a triangle.
    const float corner = std::atan2(half.x, half.y);
    const float turns[] = {corner, Turn * 0.5f - corner, Turn * 0.5f + corner, Turn - corner, Turn};
    const float end = amount * Turn;
    float from = 0.0f;
    for (float turn : turns) {
        // The last wedge is cut short at the end angle. Half a turn on a square draws 0-45, 45-135
        // and 135-180 degrees, then stops.
        const float to = std::min(turn, end);
        if (to <= from) {
            continue;
        }
        // The last point is repeated so that a triangle fits the four-vertex quad; the other half
        // has no area.
        const Vector2 points[4] = {centre, edge(from), edge(to), edge(to)};
        SpriteVertex* quad = AddQuad(textured ? sprite->texture.get() : nullptr);
        SetAll(quad, textured ? SpriteMode::Textured : SpriteMode::Solid, color);
        for (int i = 0; i < 4; ++i) {
            quad[i].position = Place(points[i]);
            quad[i].uv = uvAt(points[i]);
        }
        from = to;
        if (from >= end) {
            break;
        }
    }
}

void SpriteBatch::DrawSprite(const Sprite& sprite, const Rect& rect, Color color) {
    if (sprite.texture == nullptr) {
        DrawRect(rect, color);
        return;
    }
    DrawTexture(*sprite.texture, rect, sprite.UvRect(), color);
}

void SpriteBatch::DrawSlicedSprite(const Sprite& sprite, const Rect& rect, Color color, float borderScale) {
    if (sprite.texture == nullptr || !sprite.HasBorder()) {
        DrawSprite(sprite, rect, color);
        return;
    }
    const float texW = static_cast<float>(sprite.texture->Width());
    const float texH = static_cast<float>(sprite.texture->Height());
    // Destination borders shrink together when the rectangle is smaller than both of them.
    float left = sprite.border.x * borderScale;
    float bottom = sprite.border.y * borderScale;
    float right = sprite.border.z * borderScale;
    float top = sprite.border.w * borderScale;
    // With width 30 and borders of 20 and 40, k is 0.5 and they become 10 and 20, leaving no
    // middle. The second test avoids dividing by zero.
    if (left + right > rect.width && left + right > 0.0f) {
        const float k = rect.width / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > rect.height && bottom + top > 0.0f) {
        const float k = rect.height / (bottom + top);
        bottom *= k;
        top *= k;
    }
    const float xs[4] = {rect.x, rect.x + left, rect.XMax() - right, rect.XMax()};
    const float ys[4] = {rect.y, rect.y + bottom, rect.YMax() - top, rect.YMax()};
    const Rect& r = sprite.rect;
    // Texture cuts use the unscaled borders, so borderScale changes only the size on the target.
    const float us[4] = {r.x / texW, (r.x + sprite.border.x) / texW, (r.XMax() - sprite.border.z) / texW,
                         r.XMax() / texW};
    const float vs[4] = {r.y / texH, (r.y + sprite.border.y) / texH, (r.YMax() - sprite.border.w) / texH,
                         r.YMax() / texH};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const Rect cell{xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]};
            // Borders of zero produce empty cells: a sprite with only left and right borders draws
            // three quads, not nine.
            if (cell.width <= 0.0f || cell.height <= 0.0f) {
                continue;
            }
            DrawTexture(*sprite.texture, cell, Vector4(us[column], vs[row], us[column + 1], vs[row + 1]),
                        color);
        }
    }
}

void SpriteBatch::DrawGlyphs(const TextLayout& layout, Vector2 origin, Vector2 offset, Color color,
                             Color outline, float outlineUnits, float softness) {
    const Texture& atlas = *GlyphAtlas::Shared().GetTexture();
    // Read at drawing time because the atlas can grow taller after the layout was made, which
    // changes the divisor for its pixel coordinates.
    const Vector2 atlasSize(static_cast<float>(atlas.Width()), static_cast<float>(atlas.Height()));
    for (const GlyphQuad& glyph : layout.glyphs) {
        SpriteVertex* quad = AddQuad(nullptr);
        const Rect rect{origin.x + offset.x + glyph.min.x, origin.y + offset.y + glyph.min.y,
                        glyph.max.x - glyph.min.x, glyph.max.y - glyph.min.y};
        SetCorners(quad, rect);
        SetAll(quad, SpriteMode::Text, color);
        const Vector2 uvMin = glyph.atlasMin / atlasSize;
        const Vector2 uvMax = glyph.atlasMax / atlasSize;
        SetUvs(quad, Vector4(uvMin, uvMax));
        for (int i = 0; i < 4; ++i) {
            PackColor(quad[i].outlineColor, outline);
            quad[i].params = Vector4(outlineUnits, softness, 0.0f, 0.0f);
        }
    }
}

void SpriteBatch::DrawText(const TextLayout& layout, Vector2 origin, Color color, const TextStyle& style) {
    // The font size check also protects the division by unitPixels below.
    if (layout.glyphs.empty() || layout.fontSize <= 0.0f) {
        return;
    }
    // One distance-field unit spans 2 * Spread base pixels.
    const float unitPixels = 2.0f * Font::Spread * layout.fontSize / Font::BaseSize;
    // The field holds only about half a unit outside the glyph edge, so the cap of 0.45 keeps the
    // outline within the stored range.
    const float outlineUnits = std::clamp(style.outlineWidth / unitPixels, 0.0f, 0.45f);
    // The shadow goes first so the text covers it. It uses its own colour for the outline too,
    // giving it the silhouette of the outlined text.
    if (style.shadowOffset != Vector2(0.0f) && style.shadowColor.a > 0.0f) {
        DrawGlyphs(layout, origin, style.shadowOffset, style.shadowColor, style.shadowColor, outlineUnits,
                   std::clamp(style.shadowSoftness, 0.0f, 1.0f) * 0.4f);
    }
    // Without an outline, the outline colour is the text colour at zero alpha, so a mix of the two
    // differs in alpha only.
    DrawGlyphs(layout, origin, Vector2(0.0f), color,
               outlineUnits > 0.0f ? style.outlineColor : color.WithAlpha(0.0f), outlineUnits, 0.0f);
}

void SpriteBatch::DrawText(std::string_view text, const TextSettings& settings, Vector2 origin, Color color,
                           const TextStyle& style) {
    // The layout goes into a member, so its storage can be reused for the next string.
    LayoutText(text, settings, scratch);
    DrawText(scratch, origin, color, style);
}

}  // namespace engine
