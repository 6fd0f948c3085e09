/*
 * Checks a sprite batch at two levels: the draw calls and vertices it records, and the pixels a
 * renderer makes from them. The recording tests need no GL context: they call Begin, add items and
 * read the batch directly. The drawing tests hand their items to a shared fixture, which renders
 * them into an offscreen target and reads the image back. Positions have y pointing up, and the
 * four vertices of a plain rectangle run bottom-left, top-left, top-right, bottom-right.
 */
#include <gtest/gtest.h>

#include "engine/render/sprites/sprite.h"
#include "engine/render/sprites/sprite_batch.h"
#include "engine/render/texture.h"
#include "tests/engine/render/gl_test_context.h"

namespace engine {
namespace {

// Sums all four channels, so a limit of 0.02 allows about five 8-bit steps in total (0.02 x 255 =
// 5.1).
float Distance(Color a, Color b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) + std::abs(a.a - b.a);
}

TEST(SpriteBatchTest, BreaksBatchesOnlyOnTextureOrClipChanges) {
    auto textureA = std::make_shared<Texture>(4, 4);
    auto textureB = std::make_shared<Texture>(4, 4);
    const auto spriteA = Sprite::Create(textureA);
    const auto spriteB = Sprite::Create(textureB);
    const Rect r{0, 0, 10, 10};
    TextLayout glyph;
    glyph.fontSize = 32.0f;
    glyph.glyphs.push_back(GlyphQuad{{0, 0}, {10, 10}, {0, 0}, {8, 8}});
    struct Case {
        const char* items;  // a, b: sprites; r: rect; o: rounded rect; t: text; c: clip on
        size_t calls;
    };
    // Items without a texture join the open batch: in "rarbr" only b starts a second call. Text
    // does not break a batch either ("tat"). In "aca" the texture stays the same but the clip
    // change splits the calls.
    const Case cases[] = {
        {"rot", 1}, {"ara", 1}, {"ab", 2}, {"aba", 3}, {"rarbr", 2}, {"aca", 2}, {"tat", 1}, {"", 0},
    };
    for (const Case& c : cases) {
        SpriteBatch batch;
        batch.Begin(100, 100);
        for (const char* item = c.items; *item != '\0'; ++item) {
            switch (*item) {
                case 'a':
                    batch.DrawSprite(*spriteA, r, Color::White());
                    break;
                case 'b':
                    batch.DrawSprite(*spriteB, r, Color::White());
                    break;
                case 'r':
                    batch.DrawRect(r, Color::White());
                    break;
                case 'o':
                    batch.DrawRoundedRect(r, 3.0f, Color::White());
                    break;
                case 't':
                    batch.DrawText(glyph, Vector2(0.0f), Color::White());
                    break;
                case 'c':
                    batch.SetClipRect(Rect{0, 0, 50, 50});
                    break;
                default:
                    break;
            }
        }
        EXPECT_EQ(batch.DrawCalls().size(), c.calls) << "items '" << c.items << "'";
    }
}

TEST(SpriteBatchTest, NineSliceKeepsBorderSizesAndShrinksThemInSmallRectangles) {
    auto texture = std::make_shared<Texture>(30, 30);
    const auto sprite = Sprite::Create(texture, {0.5f, 0.5f}, Vector4(10.0f, 10.0f, 10.0f, 10.0f));
    SpriteBatch batch;
    batch.Begin(500, 500);
    batch.DrawSlicedSprite(*sprite, Rect{0, 0, 200, 100}, Color::White());
    // Asserted because the indices below need every quad. Quad 4 is the middle one, and its third
    // vertex, 4 * 4 + 2, is the top-right corner: (200 - 10, 100 - 10).
    ASSERT_EQ(batch.QuadCount(), 9);
    const auto& v = batch.Vertices();
    // The first quad is the bottom-left corner: 10 x 10 pixels showing the texture's corner.
    EXPECT_EQ(v[0].position, Vector2(0, 0));
    EXPECT_EQ(v[2].position, Vector2(10, 10));
    EXPECT_NEAR(v[2].uv.x, 10.0f / 30.0f, 1e-6f);
    // The middle quad stretches.
    EXPECT_EQ(v[4 * 4 + 2].position, Vector2(190, 90));

    // Begin drops the earlier items. The borders want 10 + 10 pixels of a width of 10, so each
    // shrinks to 5 and two columns of three rows remain.
    batch.Begin(500, 500);
    batch.DrawSlicedSprite(*sprite, Rect{0, 0, 10, 100}, Color::White());
    EXPECT_EQ(batch.Vertices()[2].position.x, 5.0f) << "borders share a too narrow rectangle";
    EXPECT_EQ(batch.QuadCount(), 6) << "the empty middle column is skipped";
}

TEST(SpriteBatchTest, TransformAppliesToLaterItems) {
    SpriteBatch batch;
    batch.Begin(100, 100);
    // glm indexes a matrix by column: [0] and [1] say where the x and y axes go, [2] is the
    // offset. The corner (10, 0) becomes 10 x (0, 1) + (50, 20) = (50, 30).
    glm::mat3 transform(1.0f);
    transform[2] = glm::vec3(50.0f, 20.0f, 1.0f);  // translation
    transform[0] = glm::vec3(0.0f, 1.0f, 0.0f);    // a quarter turn
    transform[1] = glm::vec3(-1.0f, 0.0f, 0.0f);
    batch.SetTransform(transform);
    batch.DrawRect(Rect{0, 0, 10, 4}, Color::White());
    batch.ResetTransform();
    batch.DrawRect(Rect{0, 0, 10, 4}, Color::White());
    // Vertices 3 and 7 are the same corner of the two rectangles. The first stays turned after
    // ResetTransform, since the transform is applied as an item is added.
    const auto& v = batch.Vertices();
    EXPECT_EQ(v[3].position, Vector2(50.0f, 30.0f)) << "(10, 0) turned and moved";
    EXPECT_EQ(v[7].position, Vector2(10.0f, 0.0f));
}

// The wedges of a radial fill: triangles from the centre (the quad's last corner repeats the third)
// whose areas add up to the part of the turn asked for, starting straight up and going clockwise.
TEST(SpriteBatchTest, RadialFillCoversThePartOfTheTurnFromTheTopClockwise) {
    struct Case {
        Rect rect;
        float amount;
        size_t wedges;
        float area;      // share of the rectangle
        Vector2 lastEnd;  // where the sweep stops on the border
    };
    // A wedge ends at a corner of the rectangle or where the sweep stops: a quarter turn passes
    // one corner and takes two wedges, a full turn passes four and takes five. Amounts above 1
    // count as 1.
    const Case cases[] = {
        {{0, 0, 100, 100}, 0.0f, 0, 0.0f, {0, 0}},
        {{0, 0, 100, 100}, 0.125f, 1, 0.125f, {100, 100}},
        {{0, 0, 100, 100}, 0.25f, 2, 0.25f, {100, 50}},
        {{0, 0, 100, 100}, 0.5f, 3, 0.5f, {50, 0}},
        {{0, 0, 100, 100}, 0.75f, 4, 0.75f, {0, 50}},
        {{0, 0, 100, 100}, 1.0f, 5, 1.0f, {50, 100}},
        {{10, 20, 200, 100}, 0.5f, 3, 0.5f, {110, 20}},
        {{0, 0, 100, 100}, 2.0f, 5, 1.0f, {50, 100}},
    };
    for (const Case& c : cases) {
        SpriteBatch batch;
        batch.Begin(300, 300);
        batch.DrawRadialFill(c.rect, c.amount, Color::White());
        const auto& v = batch.Vertices();
        ASSERT_EQ(v.size(), c.wedges * 4) << c.amount;
        float area = 0.0f;
        const Vector2 centre(c.rect.x + c.rect.width / 2, c.rect.y + c.rect.height / 2);
        for (size_t q = 0; q < c.wedges; ++q) {
            // The cross product of the wedge's two edges is negative when it goes clockwise, and
            // half its size is the area. Edges (0, 50) and (50, 50) give -2500, so 1250 of 10000,
            // an eighth.
            const Vector2 a = v[q * 4 + 1].position - v[q * 4].position;
            const Vector2 b = v[q * 4 + 2].position - v[q * 4].position;
            EXPECT_NEAR(glm::distance(v[q * 4].position, centre), 0.0f, 1e-3f);
            EXPECT_EQ(v[q * 4 + 3].position, v[q * 4 + 2].position);
            EXPECT_LE(a.x * b.y - a.y * b.x, 1e-3f) << "clockwise";
            area += std::abs(a.x * b.y - a.y * b.x) / 2.0f;
        }
        EXPECT_NEAR(area / (c.rect.width * c.rect.height), c.area, 1e-3f) << c.amount;
        if (c.wedges > 0) {
            EXPECT_NEAR(v.back().position.x, c.lastEnd.x, 1e-2f) << c.amount;
            EXPECT_NEAR(v.back().position.y, c.lastEnd.y, 1e-2f) << c.amount;
            EXPECT_NEAR(v[1].position.x, c.rect.x + c.rect.width / 2, 1e-3f) << "starts straight up";
            EXPECT_NEAR(v[1].position.y, c.rect.YMax(), 1e-3f);
        }
    }
}

class SpriteRenderTest : public ::testing::Test {
protected:
    // The macro skips by returning from the function it stands in. In SetUp this also keeps the
    // test body from running, so Draw can rely on a context.
    void SetUp() override { SIZESHIFT_REQUIRE_GL(); }

    // Runs build on an open batch, renders it and returns the pixels. The target is cleared to
    // transparent first, so a pixel's alpha tells whether anything was drawn there.
    Image Draw(const std::function<void(SpriteBatch&)>& build, const char* name) {
        RenderTexture target(100, 100);
        Renderer& renderer = testing::GlTestContext::GetRenderer();
        renderer.Clear(Color::Clear(), &target);
        SpriteBatch batch;
        batch.Begin(100, 100);
        build(batch);
        renderer.DrawSprites(batch, &target);
        Image image;
        renderer.ReadPixels(&target, image);
        testing::DumpImage(image, name);
        return image;
    }
};

TEST_F(SpriteRenderTest, RoundedRectangleHasTransparentCornersAndAFilledBody) {
    const Color orange(1.0f, 0.6f, 0.1f);
    const Image image = Draw(
        [&](SpriteBatch& b) {
            b.DrawRoundedRect(Rect{10, 20, 80, 60}, 20.0f, orange);
        },
        "rounded_rect");
    // The bottom-left corner's circle has its centre at (30, 40) and radius 20. The middle of
    // pixel (11, 21) is about 26 pixels away, well outside the arc.
    EXPECT_LT(image.GetPixel(11, 21).a, 0.02f) << "corner";
    EXPECT_LT(image.GetPixel(88, 78).a, 0.02f) << "corner";
    EXPECT_LT(Distance(image.GetPixel(50, 50), orange), 0.02f) << "centre";
    EXPECT_LT(Distance(image.GetPixel(50, 21), orange), 0.02f) << "straight edge";
    EXPECT_LT(Distance(image.GetPixel(11, 50), orange), 0.02f) << "straight edge";
    // Half way along the corner's diagonal lies the arc: partly covered.
    const float arc = image.GetPixel(15, 25).a;
    // The middle of this pixel is 14.5 pixels from the circle's centre on both axes, about 20.5 in
    // all. That is just past the radius, so less than half is covered.
    EXPECT_LT(arc, 0.5f);
}

TEST_F(SpriteRenderTest, ClipRectangleMasksLaterItems) {
    const Image image = Draw(
        [&](SpriteBatch& b) {
            b.SetClipRect(Rect{0, 0, 50, 100});
            b.DrawRect(Rect{0, 0, 100, 100}, Color::White());
            b.ClearClipRect();
            b.DrawRect(Rect{90, 90, 10, 10}, Color(1, 0, 0));
        },
        "clip");
    EXPECT_GT(image.GetPixel(25, 50).a, 0.98f);
    EXPECT_LT(image.GetPixel(75, 50).a, 0.02f);
    EXPECT_GT(image.GetPixel(95, 95).r, 0.98f) << "unclipped after ClearClipRect";
}

TEST_F(SpriteRenderTest, SpritesShowTheirTextureTheRightWayUp) {
    Image pixels(2, 2);
    pixels.SetPixel(0, 0, Color(1, 0, 0));  // bottom-left
    pixels.SetPixel(1, 0, Color(0, 1, 0));
    pixels.SetPixel(0, 1, Color(0, 0, 1));  // top-left
    pixels.SetPixel(1, 1, Color(1, 1, 1));
    // Point filtering keeps each texel a flat block of 50 x 50 pixels, so a sample 10 pixels from
    // a corner sees one unmixed colour.
    auto texture = Texture::FromImage(pixels, FilterMode::Point);
    const auto sprite = Sprite::Create(texture);
    const Image image = Draw(
        [&](SpriteBatch& b) {
            b.DrawSprite(*sprite, Rect{0, 0, 100, 100}, Color::White());
        },
        "sprite_orientation");
    EXPECT_LT(Distance(image.GetPixel(10, 10), Color(1, 0, 0)), 0.02f);
    EXPECT_LT(Distance(image.GetPixel(90, 10), Color(0, 1, 0)), 0.02f);
    EXPECT_LT(Distance(image.GetPixel(10, 90), Color(0, 0, 1)), 0.02f);
    EXPECT_LT(Distance(image.GetPixel(90, 90), Color(1, 1, 1)), 0.02f);
}

}  // namespace
}  // namespace engine
