// The single translation unit holding stb_image and stb_image_write.
#include <cstdint>
#include <string>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_FAILURE_USERMSG
// Content images are PNG files of at most a few thousand pixels a side. The other formats stb
// would guess from a file's first bytes, and sizes a damaged header may claim, let a 100-byte file
// ask for gigabytes and minutes of decoding.
#define STBI_ONLY_PNG
#define STBI_MAX_DIMENSIONS 8192
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

namespace engine::detail {

// The pixels come back as four bytes each, whatever the file holds, and the caller gives the
// buffer back through StbFree; reason is written only on failure.
uint8_t* StbDecode(const uint8_t* bytes, int length, int* width, int* height, const char** reason) {
    int channels = 0;
    uint8_t* pixels = stbi_load_from_memory(bytes, length, width, height, &channels, 4);
    if (pixels == nullptr) {
        *reason = stbi_failure_reason();
    }
    return pixels;
}

void StbFree(uint8_t* pixels) {
    stbi_image_free(pixels);
}

// The stride is width * 4, so rows must be tightly packed, top row first.
bool StbWritePng(const std::string& path, int width, int height, const uint8_t* topDownRgba) {
    return stbi_write_png(path.c_str(), width, height, 4, topDownRgba, width * 4) != 0;
}

}  // namespace engine::detail
