/*
 * Holds texture pixels and settings on the CPU side and counts changes in a version number, from
 * which a user of the texture can tell that its copy is out of date. Sizes are clamped to at least
 * 1 x 1, and the pixel buffer is rebuilt whenever the size changes. Code that writes through the
 * mutable pixel access must call Apply itself; the setters here raise the version on their own.
 */
#include "engine/render/texture.h"

#include <algorithm>

namespace engine {

void TextureBase::SetFilter(FilterMode value) {
    // Setting the value already in place leaves the version alone, so it does not look like a
    // change.
    if (filter != value) {
        filter = value;
        ++version;
    }
}

void TextureBase::SetWrap(WrapMode value) {
    if (wrap != value) {
        wrap = value;
        ++version;
    }
}

Texture::Texture(int w, int h, TextureFormat textureFormat, FilterMode textureFilter)
    : format(textureFormat) {
    width = std::max(w, 1);
    height = std::max(h, 1);
    filter = textureFilter;
    // The format is set in the initializer list because the byte count depends on it: 512 x 256
    // takes 131072 bytes as R8 and four times that as RGBA8.
    pixels.assign(GridCells(width, height) * static_cast<size_t>(BytesPerPixel()), 0);
}

std::shared_ptr<Texture> Texture::FromImage(const Image& image, FilterMode filter) {
    auto texture = std::make_shared<Texture>(image.width, image.height, TextureFormat::RGBA8, filter);
    texture->SetPixels(image);
    return texture;
}

std::shared_ptr<Texture> Texture::FromImage(Image&& image, FilterMode filter) {
    // Made at 1 x 1: the full-size zeroed buffer the other constructor fills would be thrown away.
    auto texture = std::make_shared<Texture>(1, 1, TextureFormat::RGBA8, filter);
    texture->SetPixels(std::move(image));
    return texture;
}

std::shared_ptr<Texture> Texture::Load(const std::string& path, std::string& error) {
    Image image;
    if (!LoadImageFile(path, image, error)) {
        return nullptr;
    }
    return FromImage(image);
}

const std::shared_ptr<Texture>& Texture::White() {
    // Built on the first call and shared by all callers, so changing its pixels or filter would
    // show everywhere it is used.
    static const std::shared_ptr<Texture> white = FromImage(Image(1, 1, Color::White()), FilterMode::Point);
    return white;
}

void Texture::SetPixels(const Image& image) {
    width = std::max(image.width, 1);
    height = std::max(image.height, 1);
    if (image.Empty()) {
        pixels.assign(static_cast<size_t>(BytesPerPixel()), 0);
    } else if (format == TextureFormat::RGBA8) {
        pixels = image.pixels;
    } else {
        pixels.resize(GridCells(width, height));
        for (size_t i = 0; i < pixels.size(); ++i) {
            // Images carry four bytes per pixel with red first, so pixel 5 is read from byte 20.
            pixels[i] = image.pixels[i * 4];
        }
    }
    Apply();
}

void Texture::SetPixels(Image&& image) {
    // The buffer can be taken over only when its layout is already the texture's own; other images
    // go through the copying overload, which converts or handles empty ones.
    if (image.Empty() || format != TextureFormat::RGBA8 ||
        image.pixels.size() != GridCells(image.width, image.height) * 4) {
        SetPixels(static_cast<const Image&>(image));
        return;
    }
    width = image.width;
    height = image.height;
    pixels = std::move(image.pixels);
    // Moving the vector leaves the width and height behind; the reset keeps the source from
    // claiming a size without pixels.
    image = Image{};
    Apply();
}

Image Texture::ToImage() const {
    Image image(width, height);
    if (format == TextureFormat::RGBA8) {
        image.pixels = pixels;
    } else {
        for (size_t i = 0; i < pixels.size(); ++i) {
            // One channel becomes opaque grey: 100 turns into 100, 100, 100, 255.
            image.pixels[i * 4 + 0] = pixels[i];
            image.pixels[i * 4 + 1] = pixels[i];
            image.pixels[i * 4 + 2] = pixels[i];
            image.pixels[i * 4 + 3] = 255;
        }
    }
    return image;
}

void Texture::Resize(int newWidth, int newHeight) {
    width = std::max(newWidth, 1);
    height = std::max(newHeight, 1);
    pixels.assign(GridCells(width, height) * static_cast<size_t>(BytesPerPixel()), 0);
    Apply();
}

RenderTexture::RenderTexture(const RenderTextureDescriptor& value) : descriptor(value) {
    descriptor.width = std::max(descriptor.width, 1);
    descriptor.height = std::max(descriptor.height, 1);
    // Any positive depth request becomes 24 bits and the rest none, so 16 and 24 give equal
    // descriptors.
    descriptor.depthBits = descriptor.depthBits > 0 ? 24 : 0;
    width = descriptor.width;
    height = descriptor.height;
    filter = descriptor.filter;
}

RenderTexture::RenderTexture(int w, int h, int depthBits)
    : RenderTexture(RenderTextureDescriptor{w, h, depthBits, FilterMode::Bilinear}) {}

void RenderTexture::Resize(int newWidth, int newHeight) {
    descriptor.width = std::max(newWidth, 1);
    descriptor.height = std::max(newHeight, 1);
    width = descriptor.width;
    height = descriptor.height;
    // The size is kept both in the descriptor and the base class, and the two must change
    // together. The version rises even when the size is the same.
    ++version;
}

}  // namespace engine
