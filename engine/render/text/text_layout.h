#pragma once
// Lays out UTF-8 text into glyph quads: kerning, line height, horizontal and vertical alignment
// in a box, wrapping to the box width and optional auto-size to fit the box.
//
// Positions are pixels (or any unit: the size is units per em) in the box's space, origin at its
// bottom-left corner, y up. A box of size zero anchors the text at the origin instead.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/enum_info.h"
#include "engine/core/math.h"

namespace engine {

class Font;

enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };

struct TextSettings {
    const Font* font = nullptr;  // null: the default font
    float size = 32.0f;          // units per em
    float lineSpacing = 1.0f;    // times the font's line height
    float characterSpacing = 0.0f;
    HorizontalAlignment alignment = HorizontalAlignment::Left;
    VerticalAlignment verticalAlignment = VerticalAlignment::Top;
    Vector2 boxSize{0.0f};
    bool wrap = false;      // break lines to the box width
    bool autoSize = false;  // the largest size in [minSize, size] that fits the box
    float minSize = 8.0f;
};

struct GlyphQuad {
    Vector2 min{0.0f};
    Vector2 max{0.0f};
    // Atlas pixels (the atlas may grow, so texture coordinates are made when drawing).
    Vector2 atlasMin{0.0f};
    Vector2 atlasMax{0.0f};
};

struct TextLayout {
    std::vector<GlyphQuad> glyphs;
    Vector2 min{0.0f};  // bounds of the laid-out lines
    Vector2 max{0.0f};
    float fontSize = 0.0f;  // the size used (after auto-size)
    int lineCount = 0;
    bool overflows = false;  // does not fit the box even at the smallest size
    const Font* font = nullptr;
    uint32_t atlasGeneration = 0;  // a layout from an older atlas generation must be made again

    [[nodiscard]] Vector2 Size() const { return max - min; }
};

// Reads one code point at index and advances it; malformed bytes give U+FFFD.
char32_t DecodeUtf8(std::string_view text, size_t& index);

// Fills out (reusing its storage).
void LayoutText(std::string_view text, const TextSettings& settings, TextLayout& out);

}  // namespace engine

ENGINE_REFLECT_ENUM(engine::HorizontalAlignment, Left, Center, Right);
ENGINE_REFLECT_ENUM(engine::VerticalAlignment, Top, Middle, Bottom);
