#pragma once
// An RGBA8 pixel buffer with rows from the bottom up (row 0 is the bottom row), matching the
// engine's pixel space and GL read-back; PNG files are flipped on the way in and out.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/grid_index.h"

namespace engine {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4 bytes

    Image() = default;
    Image(int width, int height, Color fill = Color::Clear());

    [[nodiscard]] bool Empty() const { return width <= 0 || height <= 0; }
    [[nodiscard]] bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    // The pixel at (x, y), origin bottom-left; outside the image reads as transparent black.
    [[nodiscard]] Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);
    [[nodiscard]] const uint8_t* Row(int y) const { return pixels.data() + GridIndex(0, y, width) * 4; }
};

// Decodes PNG (or any format stb_image reads) from memory; false with a reason on bad data.
bool DecodeImage(std::span<const uint8_t> bytes, Image& out, std::string& error);
bool LoadImageFile(const std::string& path, Image& out, std::string& error);
// Writes a PNG; false with a reason when the file cannot be written.
bool SavePng(const Image& image, const std::string& path, std::string& error);

}  // namespace engine
