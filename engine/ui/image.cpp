/*
 * Draws a UI image by first working out which part of the element's rectangle it covers, then
 * making one batch call for the image over that part. Draw gets the area from DrawnRect, stops if
 * it is empty, lays a shadow under it if the object has one, and picks the batch call from the
 * image type, the sprite and the corner radius. The sprite and the asset it came from are set as a
 * pair, so the two setters keep them consistent.
 */
#include "engine/ui/image.h"

#include <algorithm>

#include "engine/render/sprites/sprite.h"
#include "engine/render/sprites/sprite_batch.h"
#include "engine/scene/reflect.h"
#include "engine/ui/shadow.h"
#include "engine/ui/ui_assets.h"

namespace engine::ui {

// Properties go through their setters, so a loaded fillAmount is clamped and a loaded sprite asset
// also fills in the sprite; plain fields are bound straight to the members.
void Image::Reflect(TypeBuilder<Image>& type) {
    type.Base<Graphic>()
        .Property<SpriteAsset*>("sprite", &Image::GetSpriteAsset, &Image::SetSpriteAsset)
        .Field("imageType", &Image::type)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Property<float>("fillAmount", &Image::FillAmount, &Image::SetFillAmount)
        .Field("cornerRadius", &Image::cornerRadius)
        .Field("preserveAspect", &Image::preserveAspect)
        .Field("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier);
}

Image::Image() = default;
Image::~Image() = default;

// Drops the asset, since the sprite shown no longer comes from it; GetSpriteAsset then returns
// null.
void Image::SetSprite(std::shared_ptr<Sprite> value) {
    sprite = std::move(value);
    spriteAsset = nullptr;
}

void Image::SetSpriteAsset(SpriteAsset* value) {
    spriteAsset = value;
    sprite = value != nullptr ? value->GetSprite() : nullptr;
}

void Image::SetFillAmount(float value) {
    fillAmount = std::clamp(value, 0.0f, 1.0f);
}

Vector2 Image::NativeSize() const {
    return sprite != nullptr ? Vector2(sprite->rect.width, sprite->rect.height) : Vector2(0.0f);
}

Rect Image::DrawnRect(const Rect& rect) const {
    Rect drawn = rect;
    // Radial360 keeps the full rectangle, because its cut is an angle and not a smaller box.
    if (type == ImageType::Filled && fillMethod != FillMethod::Radial360) {
        const bool fromEnd = fillOrigin != 0;
        if (fillMethod == FillMethod::Horizontal) {
            drawn.width = rect.width * fillAmount;
            // With x 10, width 200 and fillAmount 0.25 the bar is 50 wide, at x 10 from the left
            // or 160 from the right.
            drawn.x = fromEnd ? rect.XMax() - drawn.width : rect.x;
        } else {
            drawn.height = rect.height * fillAmount;
            drawn.y = fromEnd ? rect.YMax() - drawn.height : rect.y;
        }
        return drawn;
    }
    // The size checks keep the aspect divisions below away from zero.
    if (type == ImageType::Simple && preserveAspect && sprite != nullptr && sprite->rect.width > 0.0f &&
        sprite->rect.height > 0.0f && rect.width > 0.0f && rect.height > 0.0f) {
        // Fit inside, keeping the sprite's pivot at the same fraction of the rectangle.
        const float spriteAspect = sprite->rect.width / sprite->rect.height;
        // A 200 x 100 rectangle with a square sprite gives a width of 100; the spare 100 is split
        // by the pivot, so pivot 0.5 moves x by 50.
        if (rect.width / rect.height > spriteAspect) {
            drawn.width = rect.height * spriteAspect;
            drawn.x = rect.x + (rect.width - drawn.width) * sprite->pivot.x;
        } else {
            drawn.height = rect.width / spriteAspect;
            drawn.y = rect.y + (rect.height - drawn.height) * sprite->pivot.y;
        }
    }
    return drawn;
}

void Image::DrawShadow(SpriteBatch& batch, const Rect& drawn, const Shadow& shadow, float alpha) const {
    // Layers that grow and overlap: the middle gets all of them, the rim only the outer ones.
    constexpr int Layers = 4;
    const Color color = shadow.EffectColor();
    const float layerAlpha = color.a * alpha / static_cast<float>(Layers);
    if (layerAlpha <= 0.0f) {
        return;
    }
    const Vector2 offset = shadow.EffectDistance();
    for (int layer = 0; layer < Layers; ++layer) {
        // Runs evenly from inside the rectangle to outside it: a blur of 8 gives -3, -1, 1 and 3.
        const float grow = shadow.Blur() * (static_cast<float>(layer) + 0.5f) / static_cast<float>(Layers) -
                           shadow.Blur() * 0.5f;
        const Rect area{drawn.x + offset.x - grow, drawn.y + offset.y - grow, drawn.width + 2.0f * grow,
                        drawn.height + 2.0f * grow};
        // Negative growth can use up a small rectangle: a width of 4 at -3 becomes -2, and that
        // layer is skipped.
        if (area.width > 0.0f && area.height > 0.0f) {
            batch.DrawRoundedRect(area, std::max(cornerRadius + grow, shadow.Blur() * 0.5f),
                                  color.WithAlpha(layerAlpha));
        }
    }
}

void Image::Draw(SpriteBatch& batch, const Rect& rect, Color finalColor) {
    const Rect drawn = DrawnRect(rect);
    if (drawn.width <= 0.0f || drawn.height <= 0.0f) {
        return;
    }
    // Drawn before the image so that it lies underneath, and faded with the image's final alpha.
    if (const Shadow* shadow = Shadow::On(GetGameObject())) {
        DrawShadow(batch, drawn, *shadow, finalColor.a);
    }
    const bool textured = sprite != nullptr && sprite->texture != nullptr;
    // A sliced image without borders or texture falls through to the plain drawing at the end.
    if (type == ImageType::Sliced && textured && sprite->HasBorder()) {
        batch.DrawSlicedSprite(*sprite, drawn, finalColor, pixelsPerUnitMultiplier);
        return;
    }
    if (type == ImageType::Filled && fillMethod == FillMethod::Radial360 && fillAmount < 1.0f) {
        batch.DrawRadialFill(drawn, fillAmount, finalColor, textured ? sprite.get() : nullptr);
        return;
    }
    // Untextured bars skip this, as DrawnRect has already cut their flat colour to size.
    if (type == ImageType::Filled && textured && fillAmount < 1.0f) {
        // The same part of the texture as of the rectangle, so the picture is cut, not squeezed.
        const Vector4 uv = sprite->UvRect();
        Vector4 part = uv;
        const float amount = fillAmount;
        if (fillMethod == FillMethod::Horizontal) {
            if (fillOrigin != 0) {
                // For u from 0.5 to 1 and amount 0.25, filling from the right keeps 0.875 to 1,
                // and from the left 0.5 to 0.625.
                part.x = uv.z - (uv.z - uv.x) * amount;
            } else {
                part.z = uv.x + (uv.z - uv.x) * amount;
            }
        } else if (fillOrigin != 0) {
            part.y = uv.w - (uv.w - uv.y) * amount;
        } else {
            part.w = uv.y + (uv.w - uv.y) * amount;
        }
        batch.DrawTexture(*sprite->texture, drawn, part, finalColor);
        return;
    }
    if (cornerRadius > 0.0f) {
        batch.DrawRoundedRect(drawn, cornerRadius, finalColor, textured ? sprite.get() : nullptr);
    } else if (textured) {
        batch.DrawSprite(*sprite, drawn, finalColor);
    } else {
        batch.DrawRect(drawn, finalColor);
    }
}

}  // namespace engine::ui
