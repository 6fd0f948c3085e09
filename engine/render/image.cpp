/*
 * Fills images, gives access to single pixels, and turns PNG data into pixels and back. A pixel is
 * four bytes in the order red, green, blue, alpha, and rows are stored bottom first, so decoding
 * and saving both reverse the top-down rows of the stb wrappers. Loading reads a file under a size
 * limit, checks its chunks and only then decodes it. Failures come back as false with a text in
 * error.
 */
#include "engine/render/image.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>

#include "engine/core/file_read.h"

namespace engine {

namespace detail {
// image_stb.cpp: thin wrappers so stb stays in one translation unit.
uint8_t* StbDecode(const uint8_t* bytes, int length, int* width, int* height, const char** reason);
// Pixels returned by StbDecode must be given back through this call once they have been copied.
void StbFree(uint8_t* pixels);
bool StbWritePng(const std::string& path, int width, int height, const uint8_t* topDownRgba);
}  // namespace detail

namespace {
uint8_t ToByte(float value) {
    // Adding 0.5 before the cast rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128. Clamping
    // first keeps the result within a byte.
    return static_cast<uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}
}  // namespace

Image::Image(int width, int height, Color fill) : width(std::max(width, 0)), height(std::max(height, 0)) {
    // The parameters hide the members of the same name, so this-> is needed to get the clamped
    // sizes; a negative size yields an empty image.
    pixels.resize(GridCells(this->width, this->height) * 4);
    const uint8_t rgba[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
    for (size_t i = 0; i < pixels.size(); i += 4) {
        std::memcpy(&pixels[i], rgba, 4);
    }
}

Color Image::GetPixel(int x, int y) const {
    // Coordinates outside the image read as clear, and SetPixel ignores them, so callers may run
    // over the edges.
    if (!Contains(x, y)) {
        return Color::Clear();
    }
    const uint8_t* p = &pixels[GridIndex(x, y, width) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Image::SetPixel(int x, int y, Color color) {
    if (!Contains(x, y)) {
        return;
    }
    uint8_t* p = &pixels[GridIndex(x, y, width) * 4];
    p[0] = ToByte(color.r);
    p[1] = ToByte(color.g);
    p[2] = ToByte(color.b);
    p[3] = ToByte(color.a);
}

namespace {

// Far beyond any sprite or texture of the game; a larger file is refused unread.
constexpr std::uintmax_t MaxImageFileBytes = 64u << 20;

uint32_t BigEndian32(const uint8_t* at) {
    // Each byte is widened before its shift, because a plain byte would become a signed int and
    // the top one could overflow it. The bytes 0, 0, 1, 2 give 258.
    return (uint32_t{at[0]} << 24) | (uint32_t{at[1]} << 16) | (uint32_t{at[2]} << 8) | uint32_t{at[3]};
}

// Checks the chunks of a PNG before the decoder sees them, which trusts their lengths: a chunk
// claiming more bytes than the file holds made it reserve gigabytes. Empty image-data chunks carry
// nothing but make the decoder copy zero bytes to a buffer it has not made yet (undefined
// behaviour), so they are left out of the cleaned copy (empty when nothing was left out).
bool CheckPngChunks(std::span<const uint8_t> bytes, std::vector<uint8_t>& cleaned, std::string& error) {
    static constexpr uint8_t Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() < 8 || !std::equal(Signature, Signature + 8, bytes.begin())) {
        error = "not a readable image (not a PNG file)";
        return false;
    }
    std::vector<uint8_t> kept(bytes.begin(), bytes.begin() + 8);
    bool dropped = false;
    for (size_t at = 8; at < bytes.size();) {
        const size_t left = bytes.size() - at;
        const uint64_t length = left >= 4 ? BigEndian32(&bytes[at]) : 0;
        // A chunk takes 12 bytes besides its data: length, type and checksum, four each. With 20
        // bytes left, a length of 8 just fits. Testing left first keeps the subtraction from
        // wrapping round.
        if (left < 12 || length > left - 12) {
            error = "not a readable image (a chunk runs past the end of the file)";
            return false;
        }
        const size_t end = at + 12 + static_cast<size_t>(length);
        if (length == 0 && std::memcmp(&bytes[at + 4], "IDAT", 4) == 0) {
            dropped = true;
        } else {
            kept.insert(kept.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at),
                        bytes.begin() + static_cast<std::ptrdiff_t>(end));
        }
        at = end;
        // This index is the type field of the chunk just passed, since at has already moved on.
        // For a chunk at 8 with length 13, end is 33, and 33 - 8 - 13 = 12 is its start plus 4.
        if (std::memcmp(&bytes[end - 8 - static_cast<size_t>(length)], "IEND", 4) == 0) {
            break;  // what follows the last chunk is not the decoder's concern
        }
    }
    cleaned = dropped ? std::move(kept) : std::vector<uint8_t>{};
    return true;
}

}  // namespace

bool DecodeImage(std::span<const uint8_t> bytes, Image& out, std::string& error) {
    if (bytes.empty()) {
        error = "the image data is empty";
        return false;
    }
    std::vector<uint8_t> cleaned;
    if (!CheckPngChunks(bytes, cleaned, error)) {
        return false;
    }
    if (!cleaned.empty()) {
        // The span now views the local vector, which therefore has to live until decoding is done.
        bytes = cleaned;
    }
    int width = 0;
    int height = 0;
    const char* reason = nullptr;
    uint8_t* decoded =
        detail::StbDecode(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &reason);
    if (decoded == nullptr) {
        error = std::string("not a readable image (") + (reason != nullptr ? reason : "unknown format") + ")";
        return false;
    }
    // The output is touched only after decoding has succeeded, so a failure leaves the caller's
    // image as it was.
    out.width = width;
    out.height = height;
    out.pixels.resize(GridCells(width, height) * 4);
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        // Turns the rows over: with a height of 4, decoded row 0 goes to row 3.
        std::memcpy(&out.pixels[static_cast<size_t>(height - 1 - y) * rowBytes],
                    decoded + static_cast<size_t>(y) * rowBytes, rowBytes);
    }
    detail::StbFree(decoded);
    return true;
}

bool LoadImageFile(const std::string& path, Image& out, std::string& error) {
    std::string why;
    const std::optional<std::string> read = ReadRegularFile(path, MaxImageFileBytes, why);
    if (!read) {
        error = "cannot read '" + path + "': " + why;
        return false;
    }
    const std::vector<uint8_t> bytes(read->begin(), read->end());
    if (!DecodeImage(bytes, out, error)) {
        // Puts the path in front of the decoder's message, as in 'a.png' is not a readable image
        // (not a PNG file).
        error = "'" + path + "' is " + error;
        return false;
    }
    return true;
}

bool SavePng(const Image& image, const std::string& path, std::string& error) {
    // The byte count must match the size, since the loop below copies whole rows based on width
    // and height and would otherwise read past the pixels.
    if (image.Empty() || image.pixels.size() != GridCells(image.width, image.height) * 4) {
        error = "the image to write to '" + path + "' has no pixels";
        return false;
    }
    std::vector<uint8_t> topDown(image.pixels.size());
    const size_t rowBytes = static_cast<size_t>(image.width) * 4;
    for (int y = 0; y < image.height; ++y) {
        std::memcpy(&topDown[static_cast<size_t>(image.height - 1 - y) * rowBytes], image.Row(y), rowBytes);
    }
    if (!detail::StbWritePng(path, image.width, image.height, topDown.data())) {
        error = "cannot write the PNG file '" + path + "'";
        return false;
    }
    return true;
}

}  // namespace engine
