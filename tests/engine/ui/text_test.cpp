/*
 * Checks font size fitting, line wrapping and alignment of text components through the layout they
 * compute. The tests change a property and read the layout again, so a setter must take effect
 * without a frame in between. Bounds are loose because glyph sizes depend on the default font of
 * the machine.
 */
#include <gtest/gtest.h>

#include "engine/render/text/font.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using engine::Vector2;
using engine::ui::Text;
using engine::ui::TextAnchor;
using ui_testing::UiTest;

class TextTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Skipping here also skips the test body, while TearDown still runs; that is why the base
        // SetUp is called first.
        if (engine::Font::Default() == nullptr) {
            GTEST_SKIP() << "no default font on this machine";
        }
    }
    Text& Label(Vector2 size, const std::string& text) {
        engine::ui::Canvas& canvas = MakeCanvas();
        auto& label = *Element(canvas, {0, 0}, size, "Label").GetGameObject().AddComponent<Text>();
        label.SetText(text);
        return label;
    }
};

// The text is kept on one line, so the width of 300 is the limit that forces the size below the
// maximum of 80.
TEST_F(TextTest, BestFitShrinksTextThatDoesNotFit) {
    Text& label = Label({300, 120}, "A rather long sentence");
    label.SetWrap(false);
    label.SetBestFit(true);
    label.SetMinSize(10);
    label.SetMaxSize(80);
    const float used = label.UsedFontSize();
    EXPECT_LT(used, 80.0f);
    EXPECT_GE(used, 10.0f);
    // One unit of slack allows for rounding in the measured width.
    EXPECT_LE(label.Layout().Size().x, 300.0f + 1.0f);

    label.SetText("Go");
    // Short text grows to the maximum and stops there, even though the box has room left.
    EXPECT_FLOAT_EQ(label.UsedFontSize(), 80.0f);
    label.SetBestFit(false);
    label.SetFontSize(30);
    EXPECT_FLOAT_EQ(label.UsedFontSize(), 30.0f);
}

TEST_F(TextTest, WrappingBreaksLinesToTheRectangleWidth) {
    Text& label = Label({400, 600}, "one two three four five six seven");
    label.SetFontSize(48);
    EXPECT_GT(label.Layout().lineCount, 1);
    label.SetWrap(false);
    EXPECT_EQ(label.Layout().lineCount, 1);
    // The preferred size is the unwrapped line at the label's size.
    EXPECT_GT(label.PreferredSize().x, 400.0f);
    // Wrapping is still off, so in a wider box the actual layout and the preferred size describe
    // the same single line.
    RectOf(label).SetSizeDelta({2000, 600});
    EXPECT_NEAR(label.PreferredSize().x, label.Layout().Size().x, 1.0f);
}

TEST_F(TextTest, AlignmentPlacesTheTextInTheBox) {
    Text& label = Label({800, 400}, "Hi");
    label.SetAlignment(TextAnchor::UpperLeft);
    // Taken as a copy so that the second alignment cannot change the first result. Coordinates
    // start at the box's low corner with y upwards, which puts upper-left text near x = 0 and y =
    // 400.
    const engine::TextLayout left = label.Layout();
    label.SetAlignment(TextAnchor::LowerRight);
    const engine::TextLayout right = label.Layout();
    EXPECT_LT(left.min.x, 50.0f);
    EXPECT_GT(right.max.x, 750.0f);
    EXPECT_GT(left.max.y, 350.0f);
    EXPECT_LT(right.min.y, 50.0f);
}

}  // namespace
