#pragma once
// A UI text label, laid out with the renderer's text layout inside the element's rectangle:
// alignment in the box, wrapping to its width, and best fit (the largest size from maxSize down
// to minSize that fits the box). Sizes are canvas units per em; the outline width is in canvas
// units too. Without a font asset the default font is used.

#include <string>

#include "engine/core/enum_info.h"
#include "engine/render/text/text_layout.h"
#include "engine/ui/graphic.h"

namespace engine {
class Font;
}

namespace engine::ui {

class FontAsset;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Graphic {
    ENGINE_COMPONENT(Text)

public:
    [[nodiscard]] const std::string& GetText() const { return text; }
    void SetText(std::string value);
    [[nodiscard]] FontAsset* GetFont() const { return font; }
    void SetFont(FontAsset* value);
    [[nodiscard]] float FontSize() const { return fontSize; }
    void SetFontSize(float value);
    [[nodiscard]] TextAnchor Alignment() const { return alignment; }
    void SetAlignment(TextAnchor value);
    [[nodiscard]] bool Wrap() const { return wrap; }
    void SetWrap(bool value);
    [[nodiscard]] bool BestFit() const { return bestFit; }
    void SetBestFit(bool value);
    [[nodiscard]] float MinSize() const { return minSize; }
    void SetMinSize(float value);
    [[nodiscard]] float MaxSize() const { return maxSize; }
    void SetMaxSize(float value);
    [[nodiscard]] float LineSpacing() const { return lineSpacing; }
    void SetLineSpacing(float value);
    [[nodiscard]] Color OutlineColor() const { return outlineColor; }
    void SetOutlineColor(Color value) { outlineColor = value; }
    [[nodiscard]] float OutlineWidth() const { return outlineWidth; }
    void SetOutlineWidth(float value) { outlineWidth = value; }

    // The font used: the asset's, else the default font (null when no font file exists).
    [[nodiscard]] const Font* ResolvedFont() const;
    // The text laid out in the current rectangle, glyphs relative to its bottom-left corner.
    [[nodiscard]] const TextLayout& Layout() const;
    // The size used after best fit.
    [[nodiscard]] float UsedFontSize() const { return Layout().fontSize; }
    // The size the text needs at fontSize without wrapping.
    [[nodiscard]] Vector2 PreferredSize() const;

    void Draw(SpriteBatch& batch, const Rect& rect, Color finalColor) override;

private:
    [[nodiscard]] TextSettings Settings(Vector2 box) const;
    const TextLayout& LayoutFor(Vector2 box) const;

    std::string text;
    FontAsset* font = nullptr;
    float fontSize = 48.0f;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;
    bool bestFit = false;
    float minSize = 16.0f;
    float maxSize = 72.0f;
    float lineSpacing = 1.0f;
    Color outlineColor = Color::Black();
    float outlineWidth = 0.0f;

    mutable TextLayout layout;
    mutable bool layoutValid = false;
    mutable Vector2 layoutBox{-1.0f};
    mutable uint32_t layoutGeneration = 0;
};

}  // namespace engine::ui

ENGINE_REFLECT_ENUM(engine::ui::TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter,
                    MiddleRight, LowerLeft, LowerCenter, LowerRight);
