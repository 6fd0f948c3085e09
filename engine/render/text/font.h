#pragma once
// A font face read with FreeType. Glyphs are rendered on first use as signed-distance fields
// into one atlas shared by every font, so text of any font and size draws crisp, with an
// outline, from a single texture in a single batch.
//
// Metrics are in pixels at BaseSize; scale them by size / BaseSize.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/texture.h"

namespace engine {

struct GlyphInfo {
    float advance = 0.0f;
    // The quad relative to the pen on the baseline (SDF margin included).
    float left = 0.0f;
    float bottom = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    // Pixel rectangle in the atlas, origin bottom-left; empty for blanks.
    int atlasX = 0;
    int atlasY = 0;
    int atlasWidth = 0;
    int atlasHeight = 0;
};

// The shared one-channel atlas. Grows when full; when it cannot grow it starts over and every
// font renders its glyphs again.
class GlyphAtlas {
public:
    static GlyphAtlas& Shared();
    [[nodiscard]] const std::shared_ptr<Texture>& GetTexture() const { return texture; }
    // Reserves a rectangle; false when even the largest atlas is full.
    bool Allocate(int width, int height, int& x, int& y);
    [[nodiscard]] uint32_t Generation() const { return generation; }
    void Reset();

private:
    GlyphAtlas();
    bool Grow();
    std::shared_ptr<Texture> texture;
    int shelfX = 0;
    int shelfY = 0;
    int shelfHeight = 0;
    uint32_t generation = 1;
};

class Font {
public:
    static constexpr float BaseSize = 48.0f;
    static constexpr float Spread = 8.0f;  // SDF range in base pixels on each side of the edge

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Null with a reason when the file is missing or not a font.
    static std::shared_ptr<Font> Load(const std::string& path, std::string& error);
    // DejaVu Sans and DejaVu Sans Bold from content/fonts or the system; null (and logged once)
    // when neither exists.
    static const std::shared_ptr<Font>& Default();
    static const std::shared_ptr<Font>& DefaultBold();
    // The first existing path for a font file name among content/fonts and the system folders.
    static std::string FindFontFile(std::string_view fileName);

    [[nodiscard]] const std::string& Name() const { return name; }
    [[nodiscard]] float Ascender() const { return ascender; }
    [[nodiscard]] float Descender() const { return descender; }  // negative
    [[nodiscard]] float LineHeight() const { return lineHeight; }
    // Renders the glyph into the atlas on first use.
    const GlyphInfo& Glyph(char32_t codepoint) const;
    [[nodiscard]] float Kerning(char32_t left, char32_t right) const;
    [[nodiscard]] bool HasGlyph(char32_t codepoint) const;

private:
    struct Face;
    Font(std::unique_ptr<Face> face, std::string name);
    std::unique_ptr<Face> face;
    std::string name;
    float ascender = 0.0f;
    float descender = 0.0f;
    float lineHeight = 0.0f;
    mutable std::unordered_map<char32_t, GlyphInfo> glyphs;
    mutable uint32_t atlasGeneration = 0;
};

}  // namespace engine
