/*
 * Turns a UTF-8 string into positioned glyph quads. The text is decoded to code points, a size is
 * chosen by breaking lines at one or more trial sizes, and the lines left by the last trial are
 * placed in the box. Breaking works in the font's base pixels, so box width and character spacing
 * are divided by the scale going in and the results multiplied by it coming out. Measuring and
 * placing step the pen with the same advance function, so line widths agree with where the quads
 * land.
 */
#include "engine/render/text/text_layout.h"

#include <algorithm>

#include "engine/render/text/font.h"

namespace engine {
namespace {

constexpr char32_t Replacement = 0xFFFD;

struct Line {
    size_t begin = 0;  // code point range, trailing spaces excluded from width
    size_t end = 0;
    float width = 0.0f;
};

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}

// Advance from one code point to the next at base size, kerning included.
float Advance(const Font& font, char32_t c, char32_t next, float spacingBase) {
    // Spacing is added after every character, spaces included. A next of zero means nothing
    // follows on the line, so no kerning is looked up.
    float advance = font.Glyph(c).advance + spacingBase;
    if (next != 0) {
        advance += font.Kerning(c, next);
    }
    return advance;
}

// Splits into lines at base size; returns the widest line.
float BreakLines(const Font& font, const std::vector<char32_t>& text, float maxWidthBase, float spacingBase,
                 std::vector<Line>& lines) {
    lines.clear();
    float widest = 0.0f;
    size_t lineBegin = 0;
    size_t i = 0;
    // The loop also runs when i equals the text size. Empty text therefore gives one empty line,
    // and a text ending in a newline gets an empty last line.
    while (i <= text.size()) {
        // Build one line from lineBegin.
        float pen = 0.0f;
        // Width up to the last non-space character, without the spacing and kerning that follow
        // it; trailing spaces move only the pen.
        float widthAtEnd = 0.0f;
        size_t lastBreak = SIZE_MAX;  // index of a space where the line may break
        float widthAtBreak = 0.0f;
        size_t j = lineBegin;
        bool hardBreak = false;
        for (; j < text.size(); ++j) {
            const char32_t c = text[j];
            if (c == U'\n') {
                hardBreak = true;
                break;
            }
            const char32_t next = j + 1 < text.size() ? text[j + 1] : 0;
            // A newline draws nothing, so the character before it must not be kerned against it.
            const float advance = Advance(font, c, next == U'\n' ? 0 : next, spacingBase);
            if (IsSpace(c)) {
                lastBreak = j;
                // In a run of spaces this stays at the width of the word before the run, while the
                // break index moves on to the run's last space.
                widthAtBreak = widthAtEnd;
                pen += advance;
                continue;
            }
            const GlyphInfo& glyph = font.Glyph(c);
            const float inkRight = pen + std::max(glyph.advance, 0.0f);
            // A maximum of zero turns wrapping off. The first character of a line is accepted even
            // when it is wider than the box, otherwise the line would be empty and the loop would
            // never advance.
            if (maxWidthBase > 0.0f && inkRight > maxWidthBase && j > lineBegin) {
                break;
            }
            pen += advance;
            widthAtEnd = inkRight;
        }
        Line line;
        line.begin = lineBegin;
        if (hardBreak || j >= text.size()) {
            line.end = j;
            line.width = widthAtEnd;
            lines.push_back(line);
            widest = std::max(widest, line.width);
            if (j >= text.size()) {
                break;
            }
            lineBegin = j + 1;
            i = lineBegin;
            continue;
        }
        // Soft break: at the last space when there was one, else before this character.
        if (lastBreak != SIZE_MAX && lastBreak > lineBegin) {
            // The space at the break belongs to neither line. For "ab  cd" broken before c, the
            // last space is index 3: this line is 0 to 3 with the width of "ab", and the next
            // starts at 4.
            line.end = lastBreak;
            line.width = widthAtBreak;
            lineBegin = lastBreak + 1;
            while (lineBegin < text.size() && IsSpace(text[lineBegin])) {
                ++lineBegin;
            }
        } else {
            // A word too long for the line is cut before the character that did not fit, which
            // then opens the next line.
            line.end = j;
            line.width = widthAtEnd;
            lineBegin = j;
        }
        lines.push_back(line);
        widest = std::max(widest, line.width);
        i = lineBegin;
    }
    return widest;
}

// The first line counts from ascender to descender and each further one adds a line height. With
// ascender 45, descender -11, line height 56 and spacing 1, three lines take 56 + 2 * 56 = 168
// base pixels.
float BlockHeightBase(const Font& font, int lineCount, float lineSpacing) {
    return (font.Ascender() - font.Descender()) +
           static_cast<float>(std::max(lineCount - 1, 0)) * font.LineHeight() * lineSpacing;
}

}  // namespace

// The index must be below the text size on entry, and it moves by at least one byte, so a decoding
// loop ends on any input. The bytes E2 82 AC give 2, then 0x82, then 0x20AC.
char32_t DecodeUtf8(std::string_view text, size_t& index) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(index);
    if (lead < 0x80) {
        ++index;
        return lead;
    }
    size_t length = 0;
    char32_t value = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07;
    } else {
        ++index;
        return Replacement;
    }
    // A broken or cut-off sequence consumes only its lead byte, so decoding picks up again at the
    // very next byte and a valid character there is not lost.
    if (index + length > text.size()) {
        ++index;
        return Replacement;
    }
    for (size_t k = 1; k < length; ++k) {
        const unsigned char continuation = byte(index + k);
        if ((continuation & 0xC0) != 0x80) {
            ++index;
            return Replacement;
        }
        value = (value << 6) | (continuation & 0x3F);
    }
    // Smallest value that needs each length, indexed by length. C0 80 decodes to 0 in two bytes,
    // below 0x80, and is replaced; here the whole sequence has been consumed.
    static constexpr char32_t minimum[5] = {0, 0, 0x80, 0x800, 0x10000};
    index += length;
    if (value < minimum[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return Replacement;
    }
    return value;
}

namespace {

void DecodeText(std::string_view text, std::vector<char32_t>& codepoints) {
    codepoints.clear();
    for (size_t i = 0; i < text.size();) {
        const char32_t c = DecodeUtf8(text, i);
        // Dropping carriage returns makes a CR LF pair count as one line break.
        if (c != U'\r') {
            codepoints.push_back(c);
        }
    }
}

// Breaks the text into lines at one font size; whether the block fits the box.
bool BreakAt(const Font& font, const std::vector<char32_t>& codepoints, const TextSettings& settings,
             float size, std::vector<Line>& lines) {
    const Vector2 box = settings.boxSize;
    const bool wrap = settings.wrap && box.x > 0.0f;
    // At size 24 the scale is 0.5, so a box 240 wide allows 480 base pixels per line.
    const float scale = size / Font::BaseSize;
    const float widest =
        BreakLines(font, codepoints, wrap ? box.x / scale : 0.0f, settings.characterSpacing / scale, lines);
    const float height = BlockHeightBase(font, static_cast<int>(lines.size()), settings.lineSpacing) * scale;
    // A side of zero or less is unlimited. The small tolerance keeps rounding in the scale
    // conversions from rejecting a line that exactly fills the box.
    const bool fitsWidth = box.x <= 0.0f || widest * scale <= box.x + 0.01f;
    const bool fitsHeight = box.y <= 0.0f || height <= box.y + 0.01f;
    return fitsWidth && fitsHeight;
}

// The set size, or with auto size the largest that fits the box (down to the smallest allowed);
// leaves the lines broken at the size returned.
float ChooseSize(const Font& font, const std::vector<char32_t>& codepoints, const TextSettings& settings,
                 std::vector<Line>& lines, bool& overflows) {
    const Vector2 box = settings.boxSize;
    const bool fits = BreakAt(font, codepoints, settings, settings.size, lines);
    if (fits) {
        return settings.size;
    }
    if (!settings.autoSize || (box.x <= 0.0f && box.y <= 0.0f)) {
        overflows = true;
        return settings.size;
    }
    // A minimum above the set size is pulled down to it, so auto size never enlarges text.
    float low = std::min(settings.minSize, settings.size);
    float high = settings.size;
    if (!BreakAt(font, codepoints, settings, low, lines)) {
        overflows = true;
        return low;
    }
    // Bisection keeps low at a size that fitted and high at one that did not. From 8 to 32, ten
    // halvings leave a gap of 24 / 1024, about 0.02.
    for (int step = 0; step < 10; ++step) {
        const float middle = (low + high) * 0.5f;
        (BreakAt(font, codepoints, settings, middle, lines) ? low : high) = middle;
    }
    // The last trial may have been a size that did not fit, so the lines are broken once more to
    // match the size returned.
    BreakAt(font, codepoints, settings, low, lines);
    return low;
}

// Gives the y of the block's top edge, y pointing up. A block 40 high centred in a box of 100 has
// its top at 70; in a box of zero height it is centred on the origin.
float BlockTop(VerticalAlignment alignment, float boxHeight, float blockHeight) {
    switch (alignment) {
        case VerticalAlignment::Top:
            return boxHeight;
        case VerticalAlignment::Middle:
            return boxHeight * 0.5f + blockHeight * 0.5f;
        case VerticalAlignment::Bottom:
            return blockHeight;
    }
    return 0.0f;
}

// The quads of one line's visible glyphs, the line starting at x0 on the baseline.
void PlaceLine(const Font& font, const std::vector<char32_t>& codepoints, const Line& line, float x0,
               float baseline, float scale, float spacingBase, std::vector<GlyphQuad>& glyphs) {
    float pen = 0.0f;
    for (size_t k = line.begin; k < line.end; ++k) {
        const char32_t c = codepoints[k];
        const GlyphInfo& glyph = font.Glyph(c);
        // Blanks have no atlas rectangle and give no quad, but still move the pen below.
        if (glyph.atlasWidth > 0) {
            GlyphQuad quad;
            quad.min = Vector2(x0 + (pen + glyph.left) * scale, baseline + glyph.bottom * scale);
            quad.max = quad.min + Vector2(glyph.width, glyph.height) * scale;
            quad.atlasMin = Vector2(static_cast<float>(glyph.atlasX), static_cast<float>(glyph.atlasY));
            quad.atlasMax = quad.atlasMin + Vector2(static_cast<float>(glyph.atlasWidth),
                                                    static_cast<float>(glyph.atlasHeight));
            glyphs.push_back(quad);
        }
        const char32_t next = k + 1 < line.end ? codepoints[k + 1] : 0;
        pen += Advance(font, c, next, spacingBase);
    }
}

}  // namespace

void LayoutText(std::string_view text, const TextSettings& settings, TextLayout& out) {
    out.glyphs.clear();
    out.min = out.max = Vector2(0.0f);
    out.lineCount = 0;
    // Choosing a size only ever sets this flag, so it has to be cleared first.
    out.overflows = false;
    const Font* font = settings.font != nullptr ? settings.font : Font::Default().get();
    out.font = font;
    out.fontSize = settings.size;
    if (font == nullptr || settings.size <= 0.0f) {
        return;
    }

    // Kept between calls so that repeated layouts reuse the memory; one pair per thread.
    static thread_local std::vector<char32_t> codepoints;
    static thread_local std::vector<Line> lines;
    DecodeText(text, codepoints);
    const float size = ChooseSize(*font, codepoints, settings, lines, out.overflows);

    const Vector2 box = settings.boxSize;
    const float scale = size / Font::BaseSize;
    out.fontSize = size;
    out.lineCount = static_cast<int>(lines.size());
    const float lineHeight = font->LineHeight() * settings.lineSpacing * scale;
    const float blockHeight = BlockHeightBase(*font, out.lineCount, settings.lineSpacing) * scale;
    const float top = BlockTop(settings.verticalAlignment, box.y, blockHeight);
    const float alignFactor = settings.alignment == HorizontalAlignment::Left     ? 0.0f
                              : settings.alignment == HorizontalAlignment::Center ? 0.5f
                                                                                  : 1.0f;
    const float spacingBase = settings.characterSpacing / scale;
    float minX = 0.0f;
    float maxX = 0.0f;
    for (size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        const float lineWidth = line.width * scale;
        // Free width is shared out by the factor: a line of 120 centred in 200 starts at 40. With
        // a zero-width box the free width is negative, so right-aligned text ends at the origin.
        const float x0 = (box.x - lineWidth) * alignFactor;
        const float baseline = top - font->Ascender() * scale - static_cast<float>(l) * lineHeight;
        minX = l == 0 ? x0 : std::min(minX, x0);
        maxX = l == 0 ? x0 + lineWidth : std::max(maxX, x0 + lineWidth);
        PlaceLine(*font, codepoints, line, x0, baseline, scale, spacingBase, out.glyphs);
    }
    out.atlasGeneration = GlyphAtlas::Shared().Generation();
    // The bounds come from line widths and block height rather than the quads, so glyph margins
    // can reach outside them.
    out.min = Vector2(minX, top - blockHeight);
    out.max = Vector2(maxX, top);
}

}  // namespace engine
