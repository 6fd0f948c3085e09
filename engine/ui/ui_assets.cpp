/*
 * Turns image and font files into assets the UI can draw with, along two routes. A bare image or
 * font file goes through a static loader that returns a finished asset. A sprite file has its
 * fields filled from content first, and OnLoaded then builds the sprite from them. A file that
 * cannot be read ends in a ContentError with the content path.
 */
#include "engine/ui/ui_assets.h"

#include "engine/core/content_error.h"
#include "engine/render/sprites/sprite.h"
#include "engine/render/text/font.h"
#include "engine/render/texture.h"
#include "engine/scene/assets.h"
#include "engine/scene/reflect.h"

namespace engine::ui {

void SpriteAsset::Reflect(TypeBuilder<SpriteAsset>& type) {
    type.Field("image", &SpriteAsset::image)
        .Field("border", &SpriteAsset::border)
        .Field("pivot", &SpriteAsset::pivot);
}

SpriteAsset::SpriteAsset() = default;
SpriteAsset::~SpriteAsset() = default;

void SpriteAsset::OnLoaded() {
    // An asset made by LoadImageFile already holds its sprite, so there is nothing to build; a
    // repeated call also stops here.
    if (sprite) {
        return;
    }
    if (image.empty()) {
        throw ContentError(Path(), "", "image",
                           "a sprite names its PNG file in \"image\" (\"sprites/panel.png\")");
    }
    std::string error;
    std::shared_ptr<Texture> texture;
    // Loading can fail by throwing or by returning null with a message. Both are reported against
    // this asset's path and its image field, so the error points at the content to correct.
    try {
        texture = Texture::Load(AssetDatabase::FullPath(image), error);
    } catch (const ContentError& failure) {
        throw ContentError(Path(), "", "image", failure.Problem());
    }
    if (!texture) {
        throw ContentError(Path(), "", "image", "cannot read '" + image + "': " + error);
    }
    // Opposite borders may meet but not overlap: 36 on each side needs an image of at least 72 x
    // 72 pixels.
    if (border.x < 0 || border.y < 0 || border.z < 0 || border.w < 0 ||
        border.x + border.z > static_cast<float>(texture->Width()) ||
        border.y + border.w > static_cast<float>(texture->Height())) {
        throw ContentError(Path(), "", "border",
                           "borders must be positive and fit the image (" + std::to_string(texture->Width()) +
                               " x " + std::to_string(texture->Height()) + " pixels)");
    }
    sprite = Sprite::Create(texture, pivot, border);
    sprite->name = GetName();
}

std::unique_ptr<Asset> SpriteAsset::LoadImageFile(const std::string& contentPath,
                                                  const std::string& fullPath) {
    std::string error;
    std::shared_ptr<Texture> texture = Texture::Load(fullPath, error);
    if (!texture) {
        throw ContentError(contentPath, "", "", "not a readable image: " + error);
    }
    auto asset = std::make_unique<SpriteAsset>();
    asset->image = contentPath;
    asset->sprite = Sprite::Create(texture);
    return asset;
}

// No fields are registered: the font comes whole from its file through LoadFontFile.
void FontAsset::Reflect(TypeBuilder<FontAsset>& type) {
    (void)type;
}

FontAsset::FontAsset() = default;
FontAsset::~FontAsset() = default;

std::unique_ptr<Asset> FontAsset::LoadFontFile(const std::string& contentPath, const std::string& fullPath) {
    std::string error;
    std::shared_ptr<Font> font = Font::Load(fullPath, error);
    if (!font) {
        throw ContentError(contentPath, "", "", "not a readable font: " + error);
    }
    auto asset = std::make_unique<FontAsset>();
    asset->font = std::move(font);
    return asset;
}

}  // namespace engine::ui
