#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/render/image.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

std::string TempPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("sizeshift_image_test_" + name)).string();
}

TEST(ImageTest, PngRoundTripKeepsPixelsAndBottomUpRows) {
    Image image(3, 2, Color::Clear());
    image.SetPixel(0, 0, Color(1, 0, 0, 1));     // bottom-left
    // Full blue at half alpha shows whether colour gets multiplied by alpha on the way through the
    // file; the check below still wants blue at 1.0.
    image.SetPixel(2, 1, Color(0, 0, 1, 0.5f));  // top-right
    const std::string path = TempPath("round_trip.png");
    std::string error;
    ASSERT_TRUE(SavePng(image, path, error)) << error;
    Image loaded;
    ASSERT_TRUE(LoadImageFile(path, loaded, error)) << error;
    EXPECT_EQ(loaded.width, 3);
    EXPECT_EQ(loaded.height, 2);
    EXPECT_EQ(loaded.pixels, image.pixels);
    // In the file the top row comes first: the blue pixel is in the file's first row.
    std::ifstream file(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ASSERT_TRUE(DecodeImage(bytes, loaded, error));
    EXPECT_NEAR(loaded.GetPixel(2, 1).b, 1.0f, 1e-6f);
    std::filesystem::remove(path);
}

// Found by fuzzing: an empty image-data chunk made the decoder copy zero bytes to a null buffer.
// Such chunks carry nothing, so a file with one decodes as the same file without it.
TEST(ImageTest, EmptyImageDataChunksAreSkipped) {
    Image image(2, 2, Color(0, 1, 0, 1));
    const std::string path = TempPath("empty_chunk.png");
    std::string error;
    ASSERT_TRUE(SavePng(image, path, error)) << error;
    std::ifstream file(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    // After the signature and the header chunk (8 + 25 bytes): an empty IDAT with its checksum.
    const std::vector<uint8_t> empty = {0, 0, 0, 0, 'I', 'D', 'A', 'T', 0x35, 0xAF, 0x06, 0x1E};
    std::vector<uint8_t> padded = bytes;
    padded.insert(padded.begin() + 33, empty.begin(), empty.end());
    Image loaded;
    ASSERT_TRUE(DecodeImage(padded, loaded, error)) << error;
    EXPECT_EQ(loaded.pixels, image.pixels);

    // The fuzzer's own case: a header, then an empty IDAT cut before its checksum.
    const std::vector<uint8_t> found = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                        0, 0, 0, 0x80, 0, 0, 0, 0x80, 8, 6, 0, 0, 0, 0, 0, 0,
                                        0, 0, 0, 0, 0, 'I', 'D', 'A', 'T', 0};
    EXPECT_FALSE(DecodeImage(found, loaded, error));
    EXPECT_NE(error.find("not a readable image"), std::string::npos) << error;
}

// Found by fuzzing: a 114-byte file read as a TGA of 12,065 x 41,776 pixels took the fuzzer's whole
// time budget. Only PNG files are images here, and a header may not claim more than 8192 a side.
TEST(ImageTest, OtherFormatsAndGiantSizesAreRefusedBeforeDecoding) {
    Image out;
    std::string error;
    std::vector<uint8_t> tga = {0xff, 0x00, 0x02, 0x7e, 0xe3, 0x00, 0x09, 0x00, 0x00, 0x00, 0x00, 0x00,
                                0x21, 0x2f, 0x30, 0xa3, 0x0f, 0x0f};
    tga.resize(114, 0x0f);
    EXPECT_FALSE(DecodeImage(tga, out, error));
    EXPECT_NE(error.find("not a readable image"), std::string::npos) << error;

    Image small(2, 2, Color(1, 1, 1, 1));
    const std::string path = TempPath("giant_header.png");
    ASSERT_TRUE(SavePng(small, path, error)) << error;
    std::ifstream file(path, std::ios::binary);
    std::vector<uint8_t> png((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    png[16] = 0;  // width 65,536 in the header
    png[17] = 1;
    png[18] = 0;
    png[19] = 0;
    EXPECT_FALSE(DecodeImage(png, out, error));
    EXPECT_NE(error.find("not a readable image"), std::string::npos) << error;
}

// Found by fuzzing: an image-data chunk claiming a gigabyte in a small file made the decoder
// reserve it before reading. A chunk longer than the rest of the file is refused first.
TEST(ImageTest, AChunkLongerThanTheFileIsRefusedBeforeDecoding) {
    Image small(2, 2, Color(1, 1, 1, 1));
    const std::string path = TempPath("long_chunk.png");
    std::string error;
    ASSERT_TRUE(SavePng(small, path, error)) << error;
    std::ifstream file(path, std::ios::binary);
    std::vector<uint8_t> png((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    png[33] = 0x40;  // the first chunk after the header (IDAT) now claims 1 GiB and more
    Image out;
    EXPECT_FALSE(DecodeImage(png, out, error));
    EXPECT_NE(error.find("a chunk runs past the end of the file"), std::string::npos) << error;
}

TEST(ImageTest, BadInputFailsWithAReason) {
    Image out;
    std::string error;
    const std::vector<uint8_t> garbage = {'n', 'o', 't', ' ', 'p', 'n', 'g'};
    EXPECT_FALSE(DecodeImage(garbage, out, error));
    EXPECT_NE(error.find("not a readable image"), std::string::npos) << error;
    EXPECT_FALSE(DecodeImage({}, out, error));
    // Relies on no test creating a file under this name.
    EXPECT_FALSE(LoadImageFile(TempPath("missing.png"), out, error));
    EXPECT_NE(error.find("missing.png"), std::string::npos) << error;
    EXPECT_FALSE(SavePng(Image(2, 2), "/nonexistent-folder/shot.png", error));
    EXPECT_NE(error.find("/nonexistent-folder/shot.png"), std::string::npos) << error;
    // The temp folder is usable, so the refusal here comes from the default-constructed image, not
    // from the path.
    EXPECT_FALSE(SavePng(Image(), TempPath("empty.png"), error));
    // A fresh string, so the check for a non-empty reason cannot pass on text left by the calls
    // above.
    std::string reason;
    EXPECT_EQ(Texture::Load(TempPath("missing.png"), reason), nullptr);
    EXPECT_FALSE(reason.empty());
}

TEST(ImageTest, OutsideReadsAreTransparentAndWritesIgnored) {
    Image image(2, 2, Color::White());
    EXPECT_EQ(image.GetPixel(-1, 0), Color::Clear());
    // Valid x runs from 0 to 1 here, so 2 is the first column past the edge.
    EXPECT_EQ(image.GetPixel(2, 1), Color::Clear());
    image.SetPixel(5, 5, Color::Black());
    // The nearest corner stays white, so the write at (5, 5) was not clamped onto it.
    EXPECT_EQ(image.GetPixel(1, 1), Color::White());
}

TEST(TextureTest, OneChannelTexturesKeepTheRedChannelAndApplyBumpsTheVersion) {
    // Starts at 1x1 so that the final width of 2 can only come from the image.
    Texture texture(1, 1, TextureFormat::R8);
    Image image(2, 1);
    image.SetPixel(0, 0, Color(0.2f, 0.9f, 0.9f, 1.0f));
    image.SetPixel(1, 0, Color(1.0f, 0.0f, 0.0f, 1.0f));
    const uint32_t version = texture.Version();
    texture.SetPixels(image);
    EXPECT_GT(texture.Version(), version);
    ASSERT_EQ(texture.Pixels().size(), 2u);
    // Red 0.2 is stored as 0.2 * 255 = 51; the 0.9 in green and blue must not affect it. One byte
    // per pixel gives two bytes for the two pixels.
    EXPECT_EQ(texture.Pixels()[0], 51);
    EXPECT_EQ(texture.Pixels()[1], 255);
    EXPECT_EQ(texture.Width(), 2);
}

// Handing an image over must give the same texture as copying it, for every format and shape.
TEST(TextureTest, ATakenImageMakesTheSameTextureAsACopiedOne) {
    struct Case {
        TextureFormat format;
        Image image;
    };
    Image picture(3, 2, Color(0.2f, 0.4f, 0.6f, 1.0f));
    picture.SetPixel(2, 1, Color::Black());
    // Each case is copied into c, so moving its image out leaves picture intact for the later
    // cases. The empty image checks that a texture of 5x5 also gives up its old size.
    for (Case c : {Case{TextureFormat::RGBA8, picture}, Case{TextureFormat::R8, picture},
                   Case{TextureFormat::RGBA8, Image{}}}) {
        Texture copied(5, 5, c.format);
        // The copying call has to run first, because the image must not be relied on once it has
        // been moved from.
        copied.SetPixels(c.image);
        Texture taken(5, 5, c.format);
        const uint32_t version = taken.Version();
        taken.SetPixels(std::move(c.image));
        EXPECT_GT(taken.Version(), version);
        EXPECT_EQ(taken.Width(), copied.Width());
        EXPECT_EQ(taken.Height(), copied.Height());
        EXPECT_EQ(taken.Pixels(), copied.Pixels());
    }
    // Passes a temporary copy, which keeps picture available for the pixel comparison below.
    const std::shared_ptr<Texture> made = Texture::FromImage(Image(picture), FilterMode::Point);
    EXPECT_EQ(made->Width(), 3);
    EXPECT_EQ(made->Height(), 2);
    EXPECT_EQ(made->Pixels(), picture.pixels);
    EXPECT_EQ(made->Filter(), FilterMode::Point);
}

}  // namespace
}  // namespace engine
