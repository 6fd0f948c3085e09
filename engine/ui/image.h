#pragma once
// A UI image: a sprite or, without one, a flat colour; with a corner radius it is a rounded
// rectangle (the sprite clipped to it when there is one). Its kind is the field "imageType" in
// content ("type" names the component).
//   Simple: the sprite stretched over the rectangle, or fitted inside it with preserveAspect.
//   Sliced: nine-slice; the sprite's borders keep their size (times pixelsPerUnitMultiplier)
//           and the middle stretches.
//   Filled: only the first fillAmount of the rectangle, horizontally or vertically, from the
//           left or bottom (fillOrigin 0) or from the right or top (fillOrigin 1); for bars.
//           Radial360: the part swept clockwise from the top around the centre; for countdowns.

#include <memory>

#include "engine/core/enum_info.h"
#include "engine/ui/graphic.h"

namespace engine {
struct Sprite;
}

namespace engine::ui {

class Shadow;
class SpriteAsset;

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
    ENGINE_COMPONENT(Image)

public:
    Image();
    ~Image() override;

    [[nodiscard]] const std::shared_ptr<Sprite>& GetSprite() const { return sprite; }
    // A sprite made at run time (a rendered preview); null shows the flat colour.
    void SetSprite(std::shared_ptr<Sprite> value);
    [[nodiscard]] SpriteAsset* GetSpriteAsset() const { return spriteAsset; }
    void SetSpriteAsset(SpriteAsset* value);

    [[nodiscard]] ImageType Type() const { return type; }
    void SetType(ImageType value) { type = value; }
    [[nodiscard]] FillMethod GetFillMethod() const { return fillMethod; }
    void SetFillMethod(FillMethod value) { fillMethod = value; }
    [[nodiscard]] int FillOrigin() const { return fillOrigin; }
    void SetFillOrigin(int value) { fillOrigin = value; }
    [[nodiscard]] float FillAmount() const { return fillAmount; }
    // Clamped to [0, 1].
    void SetFillAmount(float value);
    [[nodiscard]] float CornerRadius() const { return cornerRadius; }
    void SetCornerRadius(float value) { cornerRadius = value; }
    [[nodiscard]] bool PreserveAspect() const { return preserveAspect; }
    void SetPreserveAspect(bool value) { preserveAspect = value; }
    [[nodiscard]] float PixelsPerUnitMultiplier() const { return pixelsPerUnitMultiplier; }
    void SetPixelsPerUnitMultiplier(float value) { pixelsPerUnitMultiplier = value; }

    // The sprite's size in pixels; zero without a sprite.
    [[nodiscard]] Vector2 NativeSize() const;
    // The part of rect that Simple and Filled images cover.
    [[nodiscard]] Rect DrawnRect(const Rect& rect) const;

    void Draw(SpriteBatch& batch, const Rect& rect, Color finalColor) override;

private:
    void DrawShadow(SpriteBatch& batch, const Rect& drawn, const Shadow& shadow, float alpha) const;

    SpriteAsset* spriteAsset = nullptr;
    std::shared_ptr<Sprite> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1.0f;
    float cornerRadius = 0.0f;
    bool preserveAspect = false;
    float pixelsPerUnitMultiplier = 1.0f;
};

}  // namespace engine::ui

ENGINE_REFLECT_ENUM(engine::ui::ImageType, Simple, Sliced, Filled);
ENGINE_REFLECT_ENUM(engine::ui::FillMethod, Horizontal, Vertical, Radial360);
