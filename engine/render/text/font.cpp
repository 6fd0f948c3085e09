#include "engine/render/text/font.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H

#include "engine/core/log.h"

namespace engine {
namespace {

constexpr int AtlasWidth = 1024;
constexpr int AtlasMaxHeight = 4096;
constexpr int GlyphPadding = 1;

FT_Library Library() {
    static FT_Library library = [] {
        FT_Library created = nullptr;
        if (FT_Init_FreeType(&created) != 0) {
            Log::Error("FreeType could not start; text will not draw");
            return static_cast<FT_Library>(nullptr);
        }
        FT_Int spread = static_cast<FT_Int>(Font::Spread);
        FT_Property_Set(created, "sdf", "spread", &spread);
        FT_Property_Set(created, "bsdf", "spread", &spread);
        return created;
    }();
    return library;
}

}  // namespace

GlyphAtlas& GlyphAtlas::Shared() {
    static GlyphAtlas atlas;
    return atlas;
}

GlyphAtlas::GlyphAtlas()
    : texture(std::make_shared<Texture>(AtlasWidth, 512, TextureFormat::R8, FilterMode::Bilinear)) {}

bool GlyphAtlas::Grow() {
    const int height = texture->Height();
    if (height >= AtlasMaxHeight) {
        return false;
    }
    // Glyph rectangles are kept in pixels, so a taller atlas keeps every placed glyph valid.
    std::vector<uint8_t> old = texture->Pixels();
    texture->Resize(AtlasWidth, height * 2);
    std::memcpy(texture->Pixels().data(), old.data(), old.size());
    texture->Apply();
    return true;
}

bool GlyphAtlas::Allocate(int width, int height, int& x, int& y) {
    const int w = width + GlyphPadding;
    const int h = height + GlyphPadding;
    if (w > AtlasWidth || h > AtlasMaxHeight) {
        return false;
    }
    if (shelfX + w > AtlasWidth) {
        shelfY += shelfHeight;
        shelfX = 0;
        shelfHeight = 0;
    }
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
    ++generation;
}

struct Font::Face {
    FT_Face face = nullptr;
    std::vector<uint8_t> bytes;
    ~Face() {
        if (face != nullptr) {
            FT_Done_Face(face);
        }
    }
};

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
    if (FT_Set_Pixel_Sizes(face->face, 0, static_cast<FT_UInt>(BaseSize)) != 0) {
        error = "'" + path + "' cannot be scaled";
        return nullptr;
    }
    std::string fontName = std::string(face->face->family_name != nullptr ? face->face->family_name : "Font");
    if (face->face->style_name != nullptr && std::strcmp(face->face->style_name, "Book") != 0 &&
        std::strcmp(face->face->style_name, "Regular") != 0) {
        fontName += std::string(" ") + face->face->style_name;
    }
    return std::shared_ptr<Font>(new Font(std::move(face), std::move(fontName)));
}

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
        if (std::filesystem::is_regular_file(path, ignored)) {
            return path;
        }
    }
    return {};
}

namespace {
std::shared_ptr<Font> LoadDefault(std::string_view fileName) {
    const std::string path = Font::FindFontFile(fileName);
    std::string error = std::string(fileName) + " was not found in content/fonts or /usr/share/fonts";
    std::shared_ptr<Font> font = path.empty() ? nullptr : Font::Load(path, error);
    if (font == nullptr) {
        Log::Error("No default font: " + error + "; text will not draw (install fonts-dejavu-core)");
    }
    return font;
}
}  // namespace

const std::shared_ptr<Font>& Font::Default() {
    static const std::shared_ptr<Font> font = LoadDefault("DejaVuSans.ttf");
    return font;
}

const std::shared_ptr<Font>& Font::DefaultBold() {
    static const std::shared_ptr<Font> font = LoadDefault("DejaVuSans-Bold.ttf");
    return font;
}

bool Font::HasGlyph(char32_t codepoint) const {
    return FT_Get_Char_Index(face->face, codepoint) != 0;
}

float Font::Kerning(char32_t left, char32_t right) const {
    if (!FT_HAS_KERNING(face->face)) {
        return 0.0f;
    }
    FT_Vector kerning{0, 0};
    const FT_UInt a = FT_Get_Char_Index(face->face, left);
    const FT_UInt b = FT_Get_Char_Index(face->face, right);
    if (a == 0 || b == 0 || FT_Get_Kerning(face->face, a, b, FT_KERNING_UNFITTED, &kerning) != 0) {
        return 0.0f;
    }
    return static_cast<float>(kerning.x) / 64.0f;
}

const GlyphInfo& Font::Glyph(char32_t codepoint) const {
    GlyphAtlas& atlas = GlyphAtlas::Shared();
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
    if (FT_Load_Glyph(ft, index, FT_LOAD_DEFAULT | FT_LOAD_NO_HINTING) == 0) {
        info.advance = static_cast<float>(ft->glyph->advance.x) / 64.0f;
        const bool blank = ft->glyph->format == FT_GLYPH_FORMAT_OUTLINE && ft->glyph->outline.n_points == 0;
        // The field is made from a plain rendering first (FreeType's bitmap SDF): straight from the
        // outline it costs some 3 ms a glyph, which a first frame full of labels pays many times.
        if (!blank && FT_Render_Glyph(ft->glyph, FT_RENDER_MODE_NORMAL) == 0 &&
            FT_Render_Glyph(ft->glyph, FT_RENDER_MODE_SDF) == 0) {
            const FT_Bitmap& bitmap = ft->glyph->bitmap;
            const int w = static_cast<int>(bitmap.width);
            const int h = static_cast<int>(bitmap.rows);
            int x = 0;
            int y = 0;
            if (w > 0 && h > 0 && !atlas.Allocate(w, h, x, y)) {
                // Start over with an empty atlas; every font renders its glyphs again.
                Log::Warning("The glyph atlas is full; it starts over");
                atlas.Reset();
                glyphs.clear();
                atlasGeneration = atlas.Generation();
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
                    const uint8_t* src = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
                    std::memcpy(&pixels[static_cast<size_t>(y + h - 1 - row) * atlasWidth + x], src,
                                static_cast<size_t>(w));
                }
                texture.Apply();
                info.atlasX = x;
                info.atlasY = y;
                info.atlasWidth = w;
                info.atlasHeight = h;
                info.left = static_cast<float>(ft->glyph->bitmap_left);
                info.bottom = static_cast<float>(ft->glyph->bitmap_top - h);
                info.width = static_cast<float>(w);
                info.height = static_cast<float>(h);
            }
        }
    }
    return glyphs.emplace(codepoint, info).first->second;
}

}  // namespace engine
