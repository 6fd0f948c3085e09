#pragma once
// The 2D batcher the UI draws through: coloured quads, sprites, nine-slice sprites, rounded
// rectangles (a signed distance in the fragment shader, radius in pixels) and text, in
// submission order. Space is target pixels with the origin at the bottom-left corner.
//
// Everything shares one shader; text samples the shared glyph atlas on its own texture unit, so
// a batch breaks only when two textured items use different textures or the clip rectangle
// (a scissor, for masks) changes.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/render/render_camera.h"
#include "engine/render/text/text_layout.h"

namespace engine {

class TextureBase;
struct Sprite;

enum class SpriteMode : uint8_t { Solid = 0, Textured = 1, Text = 2, Rounded = 3, RoundedTextured = 4 };

struct SpriteVertex {
    Vector2 position{0.0f};
    Vector2 uv{0.0f};
    uint8_t color[4] = {255, 255, 255, 255};
    uint8_t outlineColor[4] = {0, 0, 0, 0};
    // Rounded: position relative to the rectangle's centre and its half size, in local pixels.
    // Text: x = outline width and y = extra softness, in distance-field units.
    Vector4 params{0.0f};
    float radius = 0.0f;
    float mode = 0.0f;
};

struct SpriteDrawCall {
    int firstQuad = 0;
    int quadCount = 0;
    const TextureBase* texture = nullptr;  // null: no item of the call samples unit 0
    std::optional<Rect> clip;              // target pixels
};

struct TextStyle {
    float outlineWidth = 0.0f;  // pixels at the text's size
    Color outlineColor = Color::Black();
    Vector2 shadowOffset{0.0f};  // pixels; zero: no shadow
    Color shadowColor = Color(0.0f, 0.0f, 0.0f, 0.5f);
    float shadowSoftness = 0.0f;  // 0 crisp .. 1 very soft
};

class SpriteBatch {
public:
    void Begin(int targetWidth, int targetHeight);
    [[nodiscard]] int TargetWidth() const { return width; }
    [[nodiscard]] int TargetHeight() const { return height; }

    // A 2D affine transform applied to everything drawn after it (rotation, scale of UI items).
    void SetTransform(const glm::mat3& transform);
    void ResetTransform() { SetTransform(glm::mat3(1.0f)); }
    // Clips later items to a rectangle in target pixels.
    void SetClipRect(const Rect& pixels);
    void ClearClipRect();

    void DrawRect(const Rect& rect, Color color);
    void DrawRoundedRect(const Rect& rect, float radius, Color color, const Sprite* sprite = nullptr);
    void DrawTexture(const TextureBase& texture, const Rect& rect, const Vector4& uvRect, Color color);
    void DrawSprite(const Sprite& sprite, const Rect& rect, Color color);
    // Borders keep their size (times borderScale) and the middle stretches.
    void DrawSlicedSprite(const Sprite& sprite, const Rect& rect, Color color, float borderScale = 1.0f);
    // The part of the rectangle swept clockwise from straight up around its centre by amount (0 to
    // 1) of a full turn, as a countdown ring shows time left; a sprite is cut, not squeezed.
    void DrawRadialFill(const Rect& rect, float amount, Color color, const Sprite* sprite = nullptr);
    void DrawText(const TextLayout& layout, Vector2 origin, Color color, const TextStyle& style = {});
    // Lays out and draws; the box of settings has its bottom-left corner at origin.
    void DrawText(std::string_view text, const TextSettings& settings, Vector2 origin, Color color,
                  const TextStyle& style = {});

    [[nodiscard]] const std::vector<SpriteVertex>& Vertices() const { return vertices; }
    [[nodiscard]] const std::vector<SpriteDrawCall>& DrawCalls() const { return calls; }
    [[nodiscard]] int QuadCount() const { return static_cast<int>(vertices.size() / 4); }
    [[nodiscard]] bool Empty() const { return vertices.empty(); }

private:
    SpriteVertex* AddQuad(const TextureBase* texture);
    void SetCorners(SpriteVertex* quad, const Rect& rect);
    [[nodiscard]] Vector2 Place(Vector2 point) const {
        return identity ? point : Vector2(transform * Vector3(point, 1.0f));
    }
    void DrawGlyphs(const TextLayout& layout, Vector2 origin, Vector2 offset, Color color, Color outline,
                    float outlineUnits, float softness);

    int width = 0;
    int height = 0;
    glm::mat3 transform{1.0f};
    bool identity = true;
    std::optional<Rect> clip;
    std::vector<SpriteVertex> vertices;
    std::vector<SpriteDrawCall> calls;
    TextLayout scratch;
};

}  // namespace engine
