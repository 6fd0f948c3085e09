/*
 * Lays out a string on demand and draws it with its outline and shadow. Setters that affect glyph
 * positions only clear layoutValid; the next Layout or Draw rebuilds through LayoutFor, which
 * keeps a single cached layout for the last box. The reference it returns points at that cache, so
 * a later call may overwrite what it refers to. Outline and shadow are read at draw time and need
 * no new layout.
 */
#include "engine/ui/text.h"

#include <algorithm>

#include "engine/render/sprites/sprite_batch.h"
#include "engine/render/text/font.h"
#include "engine/scene/reflect.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/shadow.h"
#include "engine/ui/ui_assets.h"

namespace engine::ui {
namespace {

// TextAnchor lists three rows of three, so the remainder gives the column and the quotient the
// row: MiddleRight is 5, and 5 % 3 = 2 is right while 5 / 3 = 1 is middle. Reordering the enum
// would break both functions.
HorizontalAlignment HorizontalOf(TextAnchor anchor) {
    switch (static_cast<int>(anchor) % 3) {
        case 0:
            return HorizontalAlignment::Left;
        case 1:
            return HorizontalAlignment::Center;
        default:
            return HorizontalAlignment::Right;
    }
}

VerticalAlignment VerticalOf(TextAnchor anchor) {
    switch (static_cast<int>(anchor) / 3) {
        case 0:
            return VerticalAlignment::Top;
        case 1:
            return VerticalAlignment::Middle;
        default:
            return VerticalAlignment::Bottom;
    }
}

}  // namespace

void Text::Reflect(TypeBuilder<Text>& type) {
    type.Base<Graphic>()
        .Field("text", &Text::text)
        .Field("font", &Text::font)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("wrap", &Text::wrap)
        .Field("bestFit", &Text::bestFit)
        .Field("minSize", &Text::minSize)
        .Field("maxSize", &Text::maxSize)
        .Field("lineSpacing", &Text::lineSpacing)
        .Field("outlineColor", &Text::outlineColor)
        .Field("outlineWidth", &Text::outlineWidth);
}

void Text::SetText(std::string value) {
    // Assigning the same string again keeps the cached layout, so callers may set a label
    // repeatedly at little cost.
    if (value != text) {
        text = std::move(value);
        layoutValid = false;
    }
}

void Text::SetFont(FontAsset* value) {
    font = value;
    layoutValid = false;
}

void Text::SetFontSize(float value) {
    fontSize = value;
    layoutValid = false;
}

void Text::SetAlignment(TextAnchor value) {
    alignment = value;
    layoutValid = false;
}

void Text::SetWrap(bool value) {
    wrap = value;
    layoutValid = false;
}

void Text::SetBestFit(bool value) {
    bestFit = value;
    layoutValid = false;
}

void Text::SetMinSize(float value) {
    minSize = value;
    layoutValid = false;
}

void Text::SetMaxSize(float value) {
    maxSize = value;
    layoutValid = false;
}

void Text::SetLineSpacing(float value) {
    lineSpacing = value;
    layoutValid = false;
}

const Font* Text::ResolvedFont() const {
    // An asset may be set and still hold no font, so both are checked before falling back.
    if (font != nullptr && font->GetFont() != nullptr) {
        return font->GetFont();
    }
    return Font::Default().get();
}

TextSettings Text::Settings(Vector2 box) const {
    TextSettings settings;
    settings.font = ResolvedFont();
    // Best fit starts from maxSize and ignores fontSize; minSize is the lower limit of the search.
    settings.size = bestFit ? maxSize : fontSize;
    settings.lineSpacing = lineSpacing;
    settings.alignment = HorizontalOf(alignment);
    settings.verticalAlignment = VerticalOf(alignment);
    settings.boxSize = box;
    settings.wrap = wrap;
    settings.autoSize = bestFit;
    settings.minSize = minSize;
    return settings;
}

const TextLayout& Text::LayoutFor(Vector2 box) const {
    const uint32_t generation = GlyphAtlas::Shared().Generation();
    // The layout is stale after a setter, in a box of another size, or once the glyph atlas has a
    // new generation.
    if (!layoutValid || box != layoutBox || generation != layoutGeneration) {
        TextSettings settings = Settings(box);
        if (settings.font != nullptr) {
            LayoutText(text, settings, layout);
        } else {
            // Without a font the old glyphs are dropped, so nothing from an earlier layout is
            // drawn.
            layout = TextLayout{};
        }
        layoutValid = true;
        layoutBox = box;
        // Laying out may render new glyphs and so move the atlas on.
        layoutGeneration = GlyphAtlas::Shared().Generation();
    }
    return layout;
}

const TextLayout& Text::Layout() const {
    const RectTransform* rect = Rectangle();
    return LayoutFor(rect != nullptr ? rect->Size() : Vector2(0.0f));
}

Vector2 Text::PreferredSize() const {
    TextSettings settings = Settings(Vector2(0.0f));
    // Settings picks maxSize under best fit, so fontSize is put back: with the defaults, the text
    // is measured at 48 and not 72.
    settings.size = fontSize;
    settings.wrap = false;
    settings.autoSize = false;
    if (settings.font == nullptr) {
        return Vector2(0.0f);
    }
    // A local layout leaves the cached one, which belongs to the real box, untouched.
    TextLayout measured;
    LayoutText(text, settings, measured);
    return measured.Size();
}

void Text::Draw(SpriteBatch& batch, const Rect& rect, Color finalColor) {
    if (text.empty()) {
        return;
    }
    const TextLayout& laidOut = LayoutFor(Vector2(rect.width, rect.height));
    TextStyle style;
    style.outlineWidth = outlineWidth;
    // Alphas are multiplied so the outline fades with the text: 0.8 under a final alpha of 0.5
    // becomes 0.4. The shadow below does the same.
    style.outlineColor = outlineColor.WithAlpha(outlineColor.a * finalColor.a);
    if (const Shadow* shadow = Shadow::On(GetGameObject())) {
        style.shadowOffset = shadow->EffectDistance();
        style.shadowColor = shadow->EffectColor().WithAlpha(shadow->EffectColor().a * finalColor.a);
        // Softness is the blur relative to the size actually used, capped at 1: a blur of 16 gives
        // about 0.33 at size 48, and 1 at size 12. The zero check covers a layout without a size.
        style.shadowSoftness =
            laidOut.fontSize > 0.0f ? std::min(shadow->Blur() / laidOut.fontSize, 1.0f) : 0.0f;
    }
    batch.DrawText(laidOut, Vector2(rect.x, rect.y), finalColor, style);
}

}  // namespace engine::ui
