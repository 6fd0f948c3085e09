/*
 * Follows text from bytes to pixels: UTF-8 is decoded to code points, a font gives each glyph a
 * distance field in a shared atlas, the layout places glyph quads in a box, and a sprite batch
 * draws them. The layout tests share a fixture with a font and settings; a test changes the
 * settings and lays the text out again, so a result depends on the settings at the time of the
 * call. Tests that use the default fonts skip when these are missing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/render/sprites/sprite_batch.h"
#include "engine/render/text/font.h"
#include "engine/render/text/text_layout.h"
#include "engine/render/texture.h"
#include "tests/engine/render/gl_test_context.h"

namespace engine {
namespace {

TEST(Utf8Test, DecodesValidSequencesAndReplacesMalformedOnes) {
    struct Case {
        const char* bytes;
        std::vector<char32_t> expected;
    };
    // A complete but forbidden sequence gives one replacement for all its bytes (C0 AF would be
    // '/', ED A0 80 would be U+D800), while a cut or unknown one gives one for each byte. The
    // stray byte's literal is split because the 'a' would otherwise be read as part of the hex
    // escape.
    const Case cases[] = {
        {"Az", {U'A', U'z'}},
        {"\xC3\xA9", {0xE9}},               // é
        {"\xE2\x82\xAC!", {0x20AC, U'!'}},  // €
        {"\xF0\x9F\x98\x80", {0x1F600}},    // an emoji
        {"\xE2\x82", {0xFFFD, 0xFFFD}},     // cut short
        {"\xC0\xAF", {0xFFFD}},             // overlong
        {"\xED\xA0\x80", {0xFFFD}},         // a UTF-16 surrogate
        {"\x80"
         "a",
         {0xFFFD, U'a'}},  // stray continuation byte
        {"\xF8\x88\x80\x80\x80", {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}},
    };
    for (const Case& c : cases) {
        const std::string_view text(c.bytes);
        std::vector<char32_t> decoded;
        // There is no increment here: DecodeUtf8 moves i past what it read. It has to move by at
        // least one byte on malformed input too, or this loop would never end.
        for (size_t i = 0; i < text.size();) {
            decoded.push_back(DecodeUtf8(text, i));
        }
        EXPECT_EQ(decoded, c.expected) << "bytes of '" << c.bytes << "'";
    }
}

// Holds the default font and the settings. Each test gets a new fixture, so changed settings do
// not leak into the next one, and a skip in SetUp means test bodies may use font without a null
// check.
class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        font = Font::Default().get();
        if (font == nullptr) {
            GTEST_SKIP() << "DejaVu Sans is not installed";
        }
        settings.font = font;
        settings.size = 40.0f;
    }

    TextLayout Layout(std::string_view text) {
        TextLayout layout;
        LayoutText(text, settings, layout);
        return layout;
    }

    const Font* font = nullptr;
    TextSettings settings;
};

// Across the middle of the stem of an 'l' the field climbs from the padding to the stem's centre
// and falls again, with one run at or above the edge value as wide as the stem.
TEST_F(TextLayoutTest, AGlyphIsADistanceFieldHighInsideLowOutsidePaddedBySpread) {
    // The glyph's atlas coordinates index the pixels of the texture, so the glyph is fetched after
    // the reset and before the texture is read.
    GlyphAtlas::Shared().Reset();
    const GlyphInfo& glyph = font->Glyph(U'l');
    ASSERT_GT(glyph.atlasWidth, 2 * static_cast<int>(Font::Spread));
    const Texture& atlas = *GlyphAtlas::Shared().GetTexture();
    const int row = glyph.atlasY + glyph.atlasHeight / 2;
    std::vector<int> values;
    for (int x = glyph.atlasX; x < glyph.atlasX + glyph.atlasWidth; ++x) {
        values.push_back(atlas.Pixels()[static_cast<size_t>(row * atlas.Width() + x)]);
    }
    // This is the first of equal peaks. Both ranges below include it (peak + 1 is an exclusive
    // end), and both checks accept equal neighbours, so a flat top passes.
    const auto peak = std::max_element(values.begin(), values.end());
    EXPECT_GT(*peak, 128 + 16) << "more than a pixel inside the stem";
    EXPECT_LT(values.front(), 32) << "the padding is far outside";
    EXPECT_LT(values.back(), 32);
    EXPECT_TRUE(std::is_sorted(values.begin(), peak + 1)) << "rises towards the stem";
    EXPECT_TRUE(std::is_sorted(peak, values.end(), std::greater<>())) << "falls away from it";
    const auto inside = std::count_if(values.begin(), values.end(), [](int v) { return v >= 128; });
    EXPECT_GE(inside, 3);
    EXPECT_LE(inside, 10);
    EXPECT_FLOAT_EQ(glyph.width, static_cast<float>(glyph.atlasWidth));
}

// Found by fuzzing: a font whose units per em are damaged makes every glyph thousands of pixels
// wide, and drawing its field took the fuzzer's whole time budget. Such a glyph is blank and keeps
// its advance, so the text still lays out.
TEST(FontTest, AGlyphFarLargerThanALetterIsDrawnBlank) {
    std::ifstream shipped(Font::FindFontFile("Bold.ttf"), std::ios::binary);
    ASSERT_TRUE(shipped) << "no Bold.ttf";
    std::string bytes((std::istreambuf_iterator<char>(shipped)), std::istreambuf_iterator<char>());
    // Reads a big-endian number of the given size, as font files store them: bytes 0x08 0x00 give
    // 2048.
    const auto big = [&](size_t at, int size) {
        size_t value = 0;
        for (int i = 0; i < size; ++i) {
            value = (value << 8) | static_cast<uint8_t>(bytes.at(at + static_cast<size_t>(i)));
        }
        return value;
    };
    // The table directory starts at byte 12 with 16 bytes an entry, and big(4, 2) is the number of
    // tables. An entry holds its table's file offset 8 bytes in, so the patch lands in the head
    // table itself. Outlines then come out 16 times larger (2048 / 128).
    for (size_t i = 0; i < big(4, 2); ++i) {
        const size_t entry = 12 + 16 * i;
        if (bytes.compare(entry, 4, "head") == 0) {
            // Units per em 128 instead of 2048: a 'W' some 700 pixels wide, which the atlas could hold.
            bytes[big(entry + 8, 4) + 18] = 0;
            bytes[big(entry + 8, 4) + 19] = static_cast<char>(128);
        }
    }
    const std::string path = (std::filesystem::temp_directory_path() / "sizeshift_huge_glyphs.ttf").string();
    // The temporary stream closes at the end of this statement, so the file is complete before
    // Load opens it.
    std::ofstream(path, std::ios::binary) << bytes;
    std::string error;
    const std::shared_ptr<Font> font = Font::Load(path, error);
    std::filesystem::remove(path);
    ASSERT_TRUE(font) << error;
    const GlyphInfo& glyph = font->Glyph(U'W');
    EXPECT_EQ(glyph.atlasWidth, 0);
    EXPECT_EQ(glyph.atlasHeight, 0);
    EXPECT_GT(glyph.advance, 0.0f);
}

TEST_F(TextLayoutTest, KerningPullsPairsTogether) {
    const float pair = Layout("AV").Size().x;
    const float apart = Layout("A").Size().x + Layout("V").Size().x;
    EXPECT_LT(pair, apart - 1.0f);
}

TEST_F(TextLayoutTest, HorizontalAlignmentPlacesLinesInTheBox) {
    settings.boxSize = Vector2(400.0f, 100.0f);
    const float width = Layout("Play").Size().x;
    struct Case {
        HorizontalAlignment alignment;
        float expectedMin;
    };
    for (const Case& c :
         {Case{HorizontalAlignment::Left, 0.0f}, Case{HorizontalAlignment::Center, (400.0f - width) / 2},
          Case{HorizontalAlignment::Right, 400.0f - width}}) {
        settings.alignment = c.alignment;
        EXPECT_NEAR(Layout("Play").min.x, c.expectedMin, 0.5f);
    }
}

TEST_F(TextLayoutTest, VerticalAlignmentPlacesTheBlockInTheBox) {
    // With y pointing up, the top of the box is at 300, the bottom at 0, and a centred block has
    // its middle at 150.
    settings.boxSize = Vector2(400.0f, 300.0f);
    settings.verticalAlignment = VerticalAlignment::Top;
    EXPECT_NEAR(Layout("Hi").max.y, 300.0f, 0.01f);
    settings.verticalAlignment = VerticalAlignment::Bottom;
    EXPECT_NEAR(Layout("Hi").min.y, 0.0f, 0.01f);
    settings.verticalAlignment = VerticalAlignment::Middle;
    const TextLayout middle = Layout("Hi\nthere");
    EXPECT_NEAR((middle.min.y + middle.max.y) * 0.5f, 150.0f, 0.01f);
    EXPECT_EQ(middle.lineCount, 2);
}

TEST_F(TextLayoutTest, GlyphsStayInsideTheirLineBounds) {
    settings.boxSize = Vector2(600.0f, 200.0f);
    settings.alignment = HorizontalAlignment::Center;
    settings.verticalAlignment = VerticalAlignment::Middle;
    const TextLayout layout = Layout("Size Shift");
    ASSERT_EQ(layout.glyphs.size(), 9u) << "the space has no quad";
    // Quads carry the distance-field margin on each side.
    const float margin = Font::Spread * settings.size / Font::BaseSize + 1.0f;
    for (const GlyphQuad& glyph : layout.glyphs) {
        EXPECT_GE(glyph.min.x, layout.min.x - margin);
        EXPECT_LE(glyph.max.x, layout.max.x + margin);
        EXPECT_GE(glyph.min.y, layout.min.y - margin);
        EXPECT_LE(glyph.max.y, layout.max.y + margin);
        EXPECT_LT(glyph.atlasMin.x, glyph.atlasMax.x);
    }
}

TEST_F(TextLayoutTest, WrapsAtSpacesAndBreaksWordsLongerThanTheBox) {
    settings.boxSize = Vector2(220.0f, 0.0f);
    settings.wrap = true;
    const TextLayout sentence = Layout("the giant runs down the long track");
    EXPECT_GE(sentence.lineCount, 3);
    EXPECT_LE(sentence.Size().x, 220.0f + 0.5f);
    // A single word has no space to wrap at, so a second line can come only from breaking inside
    // it.
    const TextLayout word = Layout("Superextraordinarily");
    EXPECT_GE(word.lineCount, 2);
    EXPECT_LE(word.Size().x, 220.0f + 0.5f);
    settings.wrap = false;
    EXPECT_EQ(Layout("the giant runs down the long track").lineCount, 1);
    EXPECT_TRUE(Layout("the giant runs down the long track").overflows);
}

TEST_F(TextLayoutTest, AutoSizeShrinksToFitAndReportsWhenEvenTheSmallestDoesNot) {
    settings.boxSize = Vector2(200.0f, 60.0f);
    settings.autoSize = true;
    settings.minSize = 10.0f;
    const TextLayout fitted = Layout("Collect the coins");
    EXPECT_LT(fitted.fontSize, 40.0f);
    EXPECT_GE(fitted.fontSize, 10.0f);
    EXPECT_LE(fitted.Size().x, 200.0f + 0.5f);
    EXPECT_FALSE(fitted.overflows);
    EXPECT_FLOAT_EQ(Layout("Go").fontSize, 40.0f) << "text that fits keeps its size";
    // With the floor raised, the same text stops shrinking at 30 and reports the overflow instead
    // of going below it.
    settings.minSize = 30.0f;
    const TextLayout cramped = Layout("Collect the coins");
    EXPECT_FLOAT_EQ(cramped.fontSize, 30.0f);
    EXPECT_TRUE(cramped.overflows);
}

TEST_F(TextLayoutTest, LinesAreOneLineHeightApart) {
    const TextLayout one = Layout("A");
    const TextLayout two = Layout("A\nA");
    // Subtracting the single line leaves one line step, which the font gives at BaseSize and which
    // is scaled to the text's size. The same single line serves for the wider spacing below, as
    // spacing adds only between lines.
    EXPECT_NEAR(two.Size().y - one.Size().y, font->LineHeight() * settings.size / Font::BaseSize, 0.01f);
    settings.lineSpacing = 2.0f;
    const TextLayout spaced = Layout("A\nA");
    EXPECT_NEAR(spaced.Size().y - one.Size().y, 2.0f * font->LineHeight() * settings.size / Font::BaseSize,
                0.01f);
}

TEST(TextRenderTest, DrawsPixelsInsideItsBoxAndNothingOutside) {
    SIZESHIFT_REQUIRE_GL();
    const Font* font = Font::DefaultBold().get();
    if (font == nullptr) {
        GTEST_SKIP() << "DejaVu Sans Bold is not installed";
    }
    TextSettings settings;
    settings.font = font;
    settings.size = 32.0f;
    settings.boxSize = Vector2(120.0f, 40.0f);
    settings.alignment = HorizontalAlignment::Center;
    settings.verticalAlignment = VerticalAlignment::Middle;
    TextLayout layout;
    LayoutText("GO!", settings, layout);
    // Puts the 120 x 40 box at x 40 to 160 and y 30 to 70 of the 200 x 100 target, with room on
    // every side for stray pixels to show.
    const Vector2 origin(40.0f, 30.0f);

    RenderTexture target(200, 100);
    Renderer& renderer = testing::GlTestContext::GetRenderer();
    renderer.Clear(Color::Clear(), &target);
    SpriteBatch batch;
    batch.Begin(200, 100);
    batch.DrawText(layout, origin, Color::White(), TextStyle{2.0f, Color::Black()});
    renderer.DrawSprites(batch, &target);
    Image image;
    ASSERT_TRUE(renderer.ReadPixels(&target, image));
    testing::DumpImage(image, "text_box");

    int inside = 0;
    int white = 0;
    int outside = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const Color c = image.GetPixel(x, y);
            const float px = static_cast<float>(x);
            const float py = static_cast<float>(y);
            // Layout bounds are relative to origin. The 3 pixels around them allow for edges that
            // reach past the line bounds.
            const bool inBox = px >= origin.x + layout.min.x - 3 && px <= origin.x + layout.max.x + 3 &&
                               py >= origin.y + layout.min.y - 3 && py <= origin.y + layout.max.y + 3;
            if (c.a > 0.02f) {
                (inBox ? inside : outside)++;
                white += c.r > 0.9f && c.a > 0.9f ? 1 : 0;
            }
        }
    }
    EXPECT_GT(inside, 300);
    EXPECT_GT(white, 100) << "filled glyph bodies";
    EXPECT_EQ(outside, 0);
}

}  // namespace
}  // namespace engine
