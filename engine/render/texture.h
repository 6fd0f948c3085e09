#pragma once
// Textures: RGBA8 (or one-channel R8, for glyph atlases) pixel data the renderer uploads on first
// use and again after Apply, and render textures the renderer draws into and reads back.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/render/gpu_slot.h"
#include "engine/render/image.h"

namespace engine {

enum class TextureFormat { RGBA8, R8 };
enum class FilterMode { Point, Bilinear };
enum class WrapMode { Clamp, Repeat };

class TextureBase {
public:
    virtual ~TextureBase() = default;
    [[nodiscard]] int Width() const { return width; }
    [[nodiscard]] int Height() const { return height; }
    [[nodiscard]] FilterMode Filter() const { return filter; }
    [[nodiscard]] WrapMode Wrap() const { return wrap; }
    void SetFilter(FilterMode value);
    void SetWrap(WrapMode value);
    [[nodiscard]] virtual bool IsRenderTexture() const = 0;
    [[nodiscard]] uint32_t Version() const { return version; }
    GpuSlot& Gpu() const { return gpu; }

protected:
    int width = 0;
    int height = 0;
    FilterMode filter = FilterMode::Bilinear;
    WrapMode wrap = WrapMode::Clamp;
    uint32_t version = 1;

private:
    mutable GpuSlot gpu;
};

class Texture : public TextureBase {
public:
    Texture(int width, int height, TextureFormat format = TextureFormat::RGBA8,
            FilterMode filter = FilterMode::Bilinear);
    static std::shared_ptr<Texture> FromImage(const Image& image, FilterMode filter = FilterMode::Bilinear);
    // Takes the image's pixels over instead of copying them (the image is left empty).
    static std::shared_ptr<Texture> FromImage(Image&& image, FilterMode filter = FilterMode::Bilinear);
    // Null with a reason when the file is missing or not an image.
    static std::shared_ptr<Texture> Load(const std::string& path, std::string& error);
    // A 1 x 1 opaque white texture, shared.
    static const std::shared_ptr<Texture>& White();

    [[nodiscard]] bool IsRenderTexture() const override { return false; }
    [[nodiscard]] TextureFormat Format() const { return format; }
    [[nodiscard]] int BytesPerPixel() const { return format == TextureFormat::RGBA8 ? 4 : 1; }
    [[nodiscard]] std::vector<uint8_t>& Pixels() { return pixels; }
    [[nodiscard]] const std::vector<uint8_t>& Pixels() const { return pixels; }
    // Copies an image (RGBA8 textures keep all channels, R8 keeps red), resizing to it.
    void SetPixels(const Image& image);
    void SetPixels(Image&& image);
    [[nodiscard]] Image ToImage() const;
    // Changes the size; the pixels are cleared to zero.
    void Resize(int newWidth, int newHeight);
    // Marks the pixels changed: the renderer uploads them before the next draw that uses them.
    void Apply() { ++version; }

private:
    TextureFormat format;
    std::vector<uint8_t> pixels;
};

struct RenderTextureDescriptor {
    int width = 0;
    int height = 0;
    int depthBits = 0;  // 0 or 24
    FilterMode filter = FilterMode::Bilinear;
    bool operator==(const RenderTextureDescriptor&) const = default;
};

class RenderTexture : public TextureBase {
public:
    explicit RenderTexture(const RenderTextureDescriptor& descriptor);
    RenderTexture(int width, int height, int depthBits = 0);

    [[nodiscard]] bool IsRenderTexture() const override { return true; }
    [[nodiscard]] const RenderTextureDescriptor& Descriptor() const { return descriptor; }
    [[nodiscard]] int DepthBits() const { return descriptor.depthBits; }
    void Resize(int newWidth, int newHeight);

private:
    RenderTextureDescriptor descriptor;
};

}  // namespace engine
