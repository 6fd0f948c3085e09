#pragma once
// The design assets the UI draws with.
//
// A sprite is a PNG file ("sprites/coin.png", the whole image, pivot in the middle) or a sprite
// file that names an image and adds nine-slice borders and a pivot:
//   { "$class": "SpriteAsset", "image": "sprites/panel.png", "border": [36, 36, 36, 36] }
// A font is a TrueType or OpenType file ("fonts/Title.ttf").

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/scene/asset.h"
#include "engine/scene/component.h"

namespace engine {
class Font;
struct Sprite;
}  // namespace engine

namespace engine::ui {

class SpriteAsset : public Asset {
    ENGINE_ASSET(SpriteAsset)

public:
    SpriteAsset();
    ~SpriteAsset() override;

    [[nodiscard]] const std::shared_ptr<Sprite>& GetSprite() const { return sprite; }
    void OnLoaded() override;

    // The loader of PNG files; throws ContentError for a file that is not an image.
    static std::unique_ptr<Asset> LoadImageFile(const std::string& contentPath, const std::string& fullPath);

private:
    std::string image;
    Vector4 border{0.0f};  // pixels: left, bottom, right, top
    Vector2 pivot{0.5f};
    std::shared_ptr<Sprite> sprite;
};

class FontAsset : public Asset {
    ENGINE_ASSET(FontAsset)

public:
    FontAsset();
    ~FontAsset() override;

    [[nodiscard]] const Font* GetFont() const { return font.get(); }

    static std::unique_ptr<Asset> LoadFontFile(const std::string& contentPath, const std::string& fullPath);

private:
    std::shared_ptr<Font> font;
};

}  // namespace engine::ui
