/*
 * Loads FreeType faces and supplies glyph metrics together with the place of each glyph's distance
 * field in one atlas texture shared by the fonts. The first request for a codepoint renders it to
 * coverage, converts that to a signed distance field, reserves a slot in the atlas and copies the
 * pixels in; later requests return the cached entry. The atlas doubles in height when it runs out
 * of room. Once it cannot grow it is emptied and its generation raised, which makes each font drop
 * its cached glyphs at its next lookup. FreeType's metrics come in 1/64 pixel, hence the divisions
 * by 64.
 */
#include "engine/render/text/font.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/core/grid_index.h"
#include "engine/core/log.h"

namespace engine {
namespace {

constexpr int AtlasWidth = 1024;
constexpr int AtlasMaxHeight = 4096;
// A gap between neighbouring glyphs, so that bilinear filtering at the border of one does not pick
// up the next.
constexpr int GlyphPadding = 1;

FT_Library Library() {
    // Initialised once, on first use. A failed start is logged once and stays null, so callers
    // must check for it.
    static FT_Library library = [] {
        FT_Library created = nullptr;
        if (FT_Init_FreeType(&created) != 0) {
            Log::Error("FreeType could not start; text will not draw");
            return static_cast<FT_Library>(nullptr);
        }
        return created;
    }();
    return library;
}

// Stands for infinity but is finite on purpose: subtracting two of them in meet gives 0, where
// real infinities would give NaN.
constexpr float Far = 1e20f;

// Squared distance along one row to the nearest zero of f (the lower envelope of parabolas).
void SquaredDistances1D(const float* f, int n, float* d, int* v, float* z) {
    // The position where the parabolas rooted at q and p cross; p is lower to the left and q to
    // the right, given q > p. For zeros at 0 and 4 it is 16 / 8 = 2, halfway.
    auto meet = [f](int q, int p) {
        return ((f[q] + static_cast<float>(q * q)) - (f[p] + static_cast<float>(p * p))) /
               static_cast<float>(2 * q - 2 * p);
    };
    int k = 0;
    // v lists the roots of the parabolas on the envelope, and v[k] is the lowest between z[k] and
    // z[k + 1]. That is why z needs one entry more than v.
    v[0] = 0;
    z[0] = -Far;
    z[1] = Far;
    for (int q = 1; q < n; ++q) {
        float s = meet(q, v[k]);
        // If the new parabola takes over at or before the start of the last one's range, the last
        // one is never lowest and is dropped.
        while (k > 0 && s <= z[k]) {
            --k;
            s = meet(q, v[k]);
        }
        ++k;
        v[k] = q;
        z[k] = s;
        z[k + 1] = Far;
    }
    k = 0;
    for (int q = 0; q < n; ++q) {
        // k only moves forward as q grows, which keeps the whole pass linear in n.
        while (z[k + 1] < static_cast<float>(q)) {
            ++k;
        }
        // A row of Far, 0, Far yields 1, 0, 1. f is still read here while d is being written, so
        // the two must not overlap.
        d[q] = static_cast<float>((q - v[k]) * (q - v[k])) + f[v[k]];
    }
}

// Squared distance of every pixel to the nearest pixel whose value is zero, in place.
void SquaredDistances2D(std::vector<float>& grid, int width, int height) {
    const int n = std::max(width, height);
    std::vector<float> line(static_cast<size_t>(n));
    std::vector<float> out(static_cast<size_t>(n));
    std::vector<float> z(static_cast<size_t>(n) + 1);
    std::vector<int> v(static_cast<size_t>(n));
    // Squared distance splits into a vertical and a horizontal part, so columns go first and rows
    // build on their result. A zero 4 rows and 3 columns away leaves 16 after the first pass and 9
    // + 16 = 25 after the second.
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            line[static_cast<size_t>(y)] = grid[static_cast<size_t>(y * width + x)];
        }
        SquaredDistances1D(line.data(), height, out.data(), v.data(), z.data());
        for (int y = 0; y < height; ++y) {
            grid[static_cast<size_t>(y * width + x)] = out[static_cast<size_t>(y)];
        }
    }
    for (int y = 0; y < height; ++y) {
        float* row = &grid[static_cast<size_t>(y * width)];
        // The row is copied out because the result is written straight back over it.
        std::copy(row, row + width, line.begin());
        SquaredDistances1D(line.data(), width, row, v.data(), z.data());
    }
}

// The signed distance field of a coverage bitmap, padded by the spread on every side: 128 on the
// edge, higher inside, Spread pixels mapping to 128 steps. Pixels next to the edge take their
// distance from their coverage, the rest from an exact Euclidean transform of the inside.
std::vector<uint8_t> DistanceField(const FT_Bitmap& bitmap, int pad, int& width, int& height) {
    const int w = static_cast<int>(bitmap.width);
    const int h = static_cast<int>(bitmap.rows);
    width = w + 2 * pad;
    height = h + 2 * pad;
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    std::vector<float> coverage(count, 0.0f);
    for (int row = 0; row < h; ++row) {
        // Rows are stepped by pitch, not width, since FreeType may store them with a different
        // stride.
        const uint8_t* src = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
        for (int column = 0; column < w; ++column) {
            coverage[static_cast<size_t>((row + pad) * width + column + pad)] =
                static_cast<float>(src[column]) / 255.0f;
        }
    }
    std::vector<float> toInside(count);
    std::vector<float> toOutside(count);
    // Two opposite grids are needed because the transform measures only the distance to zeros:
    // inside pixels look up the nearest outside one, and the reverse.
    for (size_t i = 0; i < count; ++i) {
        const bool inside = coverage[i] >= 0.5f;
        toInside[i] = inside ? 0.0f : Far;
        toOutside[i] = inside ? Far : 0.0f;
    }
    SquaredDistances2D(toInside, width, height);
    SquaredDistances2D(toOutside, width, height);
    std::vector<uint8_t> field(count);
    const float scale = 128.0f / Font::Spread;
    for (size_t i = 0; i < count; ++i) {
        const float a = coverage[i];
        const bool inside = a >= 0.5f;
        const float squared = inside ? toOutside[i] : toInside[i];
        // Beside the edge, coverage minus a half is already a signed distance: 0.2 gives -0.3.
        // Farther away, the edge lies about half a pixel short of the nearest pixel across it, so
        // an outside pixel 3 away gets 2.5, negated below.
        float distance = squared <= 1.0f ? a - 0.5f : std::sqrt(squared) - 0.5f;
        if (!inside && squared > 1.0f) {
            distance = -distance;
        }
        // A distance of Spread would give 256 and Far gives an enormous value, so the clamp must
        // precede the conversion to a byte.
        field[i] = static_cast<uint8_t>(std::clamp(128.0f + distance * scale, 0.0f, 255.0f));
    }
    return field;
}

// A glyph far larger than any letter at the base size (a font whose units per em are damaged makes
// every glyph thousands of pixels wide) would take seconds to render and would not fit the atlas.
constexpr FT_Pos MaxGlyphExtent = static_cast<FT_Pos>(Font::BaseSize * 8.0f) * 64;

void WarnOversizedGlyph(const std::string& font, char32_t codepoint, FT_Pos width, FT_Pos height) {
    static std::set<std::string> warned;
    // Keyed by font name so that a damaged font warns once, not for each of its glyphs.
    if (warned.insert(font).second) {
        Log::Warning("Font '" + font + "': glyph " + std::to_string(static_cast<uint32_t>(codepoint)) + " is " +
                     std::to_string(width / 64) + " x " + std::to_string(height / 64) + " pixels at " +
                     std::to_string(static_cast<int>(Font::BaseSize)) +
                     " px, larger than any letter (are its units per em damaged?); such glyphs are drawn blank.");
    }
}

}  // namespace

GlyphAtlas& GlyphAtlas::Shared() {
    static GlyphAtlas atlas;
    return atlas;
}

GlyphAtlas::GlyphAtlas()
    : texture(std::make_shared<Texture>(AtlasWidth, 512, TextureFormat::R8, FilterMode::Bilinear)) {}

// Doubles the height from 512 up to 4096, so it can succeed three times before it reports failure.
bool GlyphAtlas::Grow() {
    const int height = texture->Height();
    if (height >= AtlasMaxHeight) {
        return false;
    }
    // Glyph rectangles are kept in pixels, so a taller atlas keeps every placed glyph valid.
    std::vector<uint8_t> old = texture->Pixels();
    // The width stays the same, so the old pixels form the beginning of the new buffer and one
    // copy puts every row back in place.
    texture->Resize(AtlasWidth, height * 2);
    std::memcpy(texture->Pixels().data(), old.data(), old.size());
    texture->Apply();
    return true;
}

// Packs glyphs left to right on shelves, each as high as its tallest glyph. The returned corner
// excludes the padding, which lies to the right and above.
bool GlyphAtlas::Allocate(int width, int height, int& x, int& y) {
    const int w = width + GlyphPadding;
    const int h = height + GlyphPadding;
    if (w > AtlasWidth || h > AtlasMaxHeight) {
        return false;
    }
    // With shelfX at 1000, a glyph needing 40 would end at 1040, past 1024, so a new shelf starts
    // above the current one.
    if (shelfX + w > AtlasWidth) {
        shelfY += shelfHeight;
        shelfX = 0;
        shelfHeight = 0;
    }
    // Loops because one doubling need not be enough for a tall glyph.
    while (shelfY + h > texture->Height()) {
        if (!Grow()) {
            return false;
        }
    }
    x = shelfX;
    y = shelfY;
    shelfX += w;
    shelfHeight = std::max(shelfHeight, h);
    return true;
}

void GlyphAtlas::Reset() {
    std::fill(texture->Pixels().begin(), texture->Pixels().end(), uint8_t{0});
    texture->Apply();
    shelfX = 0;
    shelfY = 0;
    shelfHeight = 0;
    // Positions handed out before this point no longer lead to their glyphs; the new generation is
    // how fonts find out.
    ++generation;
}

// Owns the FreeType face, so the early returns in Load release it as well.
struct Font::Face {
    FT_Face face = nullptr;
    std::vector<uint8_t> bytes;
    ~Face() {
        if (face != nullptr) {
            FT_Done_Face(face);
        }
    }
};

// Reads the metrics of the active size, so the pixel size must be set beforehand, as Load does.
Font::Font(std::unique_ptr<Face> value, std::string fontName)
    : face(std::move(value)), name(std::move(fontName)) {
    const FT_Size_Metrics& metrics = face->face->size->metrics;
    ascender = static_cast<float>(metrics.ascender) / 64.0f;
    descender = static_cast<float>(metrics.descender) / 64.0f;
    lineHeight = static_cast<float>(metrics.height) / 64.0f;
}

Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::string& path, std::string& error) {
    FT_Library library = Library();
    if (library == nullptr) {
        error = "FreeType is not available";
        return nullptr;
    }
    auto face = std::make_unique<Face>();
    if (FT_New_Face(library, path.c_str(), 0, &face->face) != 0) {
        face->face = nullptr;
        error = "'" + path + "' is missing or not a font file";
        return nullptr;
    }
    // A width of 0 tells FreeType to use the same value as the height.
    if (FT_Set_Pixel_Sizes(face->face, 0, static_cast<FT_UInt>(BaseSize)) != 0) {
        error = "'" + path + "' cannot be scaled";
        return nullptr;
    }
    std::string fontName = std::string(face->face->family_name != nullptr ? face->face->family_name : "Font");
    // Plain styles are left out of the name, so a family gets a suffix only for styles such as
    // Bold.
    if (face->face->style_name != nullptr && std::strcmp(face->face->style_name, "Book") != 0 &&
        std::strcmp(face->face->style_name, "Regular") != 0) {
        fontName += std::string(" ") + face->face->style_name;
    }
    return std::shared_ptr<Font>(new Font(std::move(face), std::move(fontName)));
}

// The first folder holding the file wins: the environment override, then the source tree, then the
// system folders. The result is empty when none has it.
std::string Font::FindFontFile(std::string_view fileName) {
    std::vector<std::string> folders;
    if (const char* content = std::getenv("SIZESHIFT_CONTENT")) {
        folders.push_back(std::string(content) + "/fonts");
    }
    folders.push_back(std::string(SIZESHIFT_SOURCE_DIR) + "/content/fonts");
    folders.emplace_back("/usr/share/fonts/truetype/dejavu");
    folders.emplace_back("/usr/share/fonts/TTF");
    for (const std::string& folder : folders) {
        std::error_code ignored;
        std::string path = folder + "/" + std::string(fileName);
        // The overload with an error code treats an inaccessible folder as having no file instead
        // of throwing.
        if (std::filesystem::is_regular_file(path, ignored)) {
            return path;
        }
    }
    return {};
}

namespace {
std::shared_ptr<Font> LoadDefault(std::string_view fileName) {
    const std::string path = Font::FindFontFile(fileName);
    // Preset for the case where no path is found; Load replaces it when opening the file fails.
    std::string error = std::string(fileName) + " was not found in content/fonts or /usr/share/fonts";
    std::shared_ptr<Font> font = path.empty() ? nullptr : Font::Load(path, error);
    if (font == nullptr) {
        Log::Error("No default font: " + error + "; text will not draw (install fonts-dejavu-core)");
    }
    return font;
}
}  // namespace

const std::shared_ptr<Font>& Font::Default() {
    // Tried only once: a failed load stays null for the rest of the run, so callers must handle a
    // null font.
    static const std::shared_ptr<Font> font = LoadDefault("DejaVuSans.ttf");
    return font;
}

const std::shared_ptr<Font>& Font::DefaultBold() {
    static const std::shared_ptr<Font> font = LoadDefault("DejaVuSans-Bold.ttf");
    return font;
}

bool Font::HasGlyph(char32_t codepoint) const {
    // FreeType returns index 0 for a character the font lacks.
    return FT_Get_Char_Index(face->face, codepoint) != 0;
}

float Font::Kerning(char32_t left, char32_t right) const {
    if (!FT_HAS_KERNING(face->face)) {
        return 0.0f;
    }
    FT_Vector kerning{0, 0};
    const FT_UInt a = FT_Get_Char_Index(face->face, left);
    const FT_UInt b = FT_Get_Char_Index(face->face, right);
    // Unfitted kerning keeps fractions of a pixel instead of rounding to the grid. The result is
    // in pixels at BaseSize, so other text sizes must scale it.
    if (a == 0 || b == 0 || FT_Get_Kerning(face->face, a, b, FT_KERNING_UNFITTED, &kerning) != 0) {
        return 0.0f;
    }
    return static_cast<float>(kerning.x) / 64.0f;
}

const GlyphInfo& Font::Glyph(char32_t codepoint) const {
    GlyphAtlas& atlas = GlyphAtlas::Shared();
    // Must come before the cache lookup; after a reset an old entry would point at pixels that may
    // belong to another glyph. Clearing the cache also ends the life of references returned
    // earlier.
    if (atlasGeneration != atlas.Generation()) {
        glyphs.clear();
        atlasGeneration = atlas.Generation();
    }
    auto found = glyphs.find(codepoint);
    if (found != glyphs.end()) {
        return found->second;
    }
    GlyphInfo info;
    FT_Face ft = face->face;
    const FT_UInt index = FT_Get_Char_Index(ft, codepoint);
    // Hinting is off so that the shape is not bent to the pixel grid of the base size. If loading
    // fails, the entry is still cached and the load is not repeated.
    if (FT_Load_Glyph(ft, index, FT_LOAD_DEFAULT | FT_LOAD_NO_HINTING) == 0) {
        info.advance = static_cast<float>(ft->glyph->advance.x) / 64.0f;
        const FT_Glyph_Metrics& metrics = ft->glyph->metrics;
        const bool oversized = metrics.width > MaxGlyphExtent || metrics.height > MaxGlyphExtent;
        if (oversized) {
            WarnOversizedGlyph(name, codepoint, metrics.width, metrics.height);
        }
        // Spaces have an outline without points: they skip rendering but keep their advance.
        // Oversized glyphs are stopped here, before the costly rendering.
        const bool blank = oversized ||
                           (ft->glyph->format == FT_GLYPH_FORMAT_OUTLINE && ft->glyph->outline.n_points == 0);
        // The field comes from a plain rendering: FreeType's own distance fields cost 1.5-3.4 ms a
        // glyph, which a first frame full of labels pays many times over.
        if (!blank && FT_Render_Glyph(ft->glyph, FT_RENDER_MODE_NORMAL) == 0 && ft->glyph->bitmap.width > 0 &&
            ft->glyph->bitmap.rows > 0) {
            const int pad = static_cast<int>(Spread);
            int w = 0;
            int h = 0;
            const std::vector<uint8_t> field = DistanceField(ft->glyph->bitmap, pad, w, h);
            int x = 0;
            int y = 0;
            if (w > 0 && h > 0 && !atlas.Allocate(w, h, x, y)) {
                // Start over with an empty atlas; every font renders its glyphs again.
                Log::Warning("The glyph atlas is full; it starts over");
                atlas.Reset();
                glyphs.clear();
                // Adopting the new generation now keeps the entry added below from being thrown
                // away at the next lookup.
                atlasGeneration = atlas.Generation();
                // If even the empty atlas has no room, the glyph is cached with its advance alone.
                if (!atlas.Allocate(w, h, x, y)) {
                    return glyphs.emplace(codepoint, info).first->second;
                }
            }
            if (w > 0 && h > 0) {
                Texture& texture = *atlas.GetTexture();
                std::vector<uint8_t>& pixels = texture.Pixels();
                const int atlasWidth = texture.Width();
                // FreeType rows run top-down; the atlas is bottom-up.
                for (int row = 0; row < h; ++row) {
                    // Flips the rows: with y = 10 and h = 3, rows 0, 1 and 2 land at 12, 11 and
                    // 10.
                    std::memcpy(&pixels[GridIndex(x, y + h - 1 - row, atlasWidth)],
                                &field[static_cast<size_t>(row) * static_cast<size_t>(w)],
                                static_cast<size_t>(w));
                }
                texture.Apply();
                info.atlasX = x;
                info.atlasY = y;
                info.atlasWidth = w;
                info.atlasHeight = h;
                info.left = static_cast<float>(ft->glyph->bitmap_left - pad);
                // The padded box starts pad above the bitmap's top and reaches down h. With top
                // 30, 40 rows and pad 6, h is 52 and the bottom lies at 30 + 6 - 52 = -16 from the
                // baseline.
                info.bottom = static_cast<float>(ft->glyph->bitmap_top + pad - h);
                info.width = static_cast<float>(w);
                info.height = static_cast<float>(h);
            }
        }
    }
    return glyphs.emplace(codepoint, info).first->second;
}

}  // namespace engine
