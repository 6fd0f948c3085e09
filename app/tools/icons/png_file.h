#pragma once
// PNG encoding and decoding for the sprite tool (stb_image_write and stb_image).

#include <cstdint>
#include <string>
#include <vector>

namespace icons {

// Top-down RGBA rows; the smallest encoding stb offers.
[[nodiscard]] std::vector<uint8_t> EncodePng(int width, int height, const std::vector<uint8_t>& rgba);
// False when the bytes are not an image; rgba gets top-down rows.
bool DecodePng(const std::vector<uint8_t>& bytes, int& width, int& height, std::vector<uint8_t>& rgba);

}  // namespace icons
