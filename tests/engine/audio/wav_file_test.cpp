/*
 * Exercises the WAV reader and writer from both sides. WavBytes builds reader input by hand, by
 * default a valid 48-byte file, and tests alter parts of it. A table of damaged files checks that
 * each is refused with a ContentError naming the file and the problem. The write tests send
 * samples through EncodeWav and back through ReadWav, and the last group goes through files on
 * disk and AudioClip::LoadWav.
 */
#include "engine/audio/wav_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/audio_clip.h"
#include "engine/core/content_error.h"

namespace engine {
namespace {

// Builds WAV bytes field by field, independently of EncodeWav, so that each header field can be
// broken on its own.
struct WavBytes {
    // In the WAV format 1 means integer PCM; the rejection table tries 3 instead.
    uint16_t format = 1;
    uint16_t channels = 1;
    uint32_t sampleRate = 8000;
    uint16_t bits = 16;
    // A delta is added to the correct computed value, so 0 leaves a valid header and another value
    // makes that one field disagree. The other three deltas work the same way.
    int byteRateDelta = 0;
    int blockAlignDelta = 0;
    // Two 16-bit samples, low byte first: 1 and 32767 (0x7FFF).
    std::vector<uint8_t> data = {0x01, 0x00, 0xFF, 0x7F};
    int dataSizeDelta = 0;
    int riffSizeDelta = 0;
    bool fmtChunk = true;
    bool dataChunk = true;
    bool dataBeforeFmt = false;
    std::vector<uint8_t> extraChunk;  // a whole chunk put before 'fmt '

    // Assembles 'fmt ' and 'data' apart and then joins those asked for, since the flags can drop
    // or swap them. The RIFF size is worked out last because it depends on what was joined.
    [[nodiscard]] std::vector<uint8_t> Build() const {
        std::vector<uint8_t> fmt;
        const uint16_t align = static_cast<uint16_t>(channels * bits / 8 + blockAlignDelta);
        Id(fmt, "fmt ");
        U32(fmt, 16);
        U16(fmt, format);
        U16(fmt, channels);
        U32(fmt, sampleRate);
        // The delta is added as int so that a negative one works; the defaults give 8000 * 1 * 16
        // / 8 = 16000.
        U32(fmt, static_cast<uint32_t>(static_cast<int>(sampleRate * channels * bits / 8) + byteRateDelta));
        U16(fmt, align);
        U16(fmt, bits);
        std::vector<uint8_t> body;
        Id(body, "data");
        U32(body, static_cast<uint32_t>(static_cast<int>(data.size()) + dataSizeDelta));
        body.insert(body.end(), data.begin(), data.end());
        // Chunks start on even offsets, so odd data gets a zero byte after it. The size written
        // above leaves that byte out: 3 bytes of data declare 3 and take 4.
        if (data.size() % 2 == 1) {
            body.push_back(0);
        }
        std::vector<uint8_t> chunks = extraChunk;
        if (dataBeforeFmt && dataChunk) {
            chunks.insert(chunks.end(), body.begin(), body.end());
        }
        if (fmtChunk) {
            chunks.insert(chunks.end(), fmt.begin(), fmt.end());
        }
        if (!dataBeforeFmt && dataChunk) {
            chunks.insert(chunks.end(), body.begin(), body.end());
        }
        std::vector<uint8_t> out;
        Id(out, "RIFF");
        // The 4 covers the "WAVE" tag. With 24 bytes of 'fmt ' and 12 of 'data' the defaults give
        // 40, which is the file's 48 bytes less the first 8.
        U32(out, static_cast<uint32_t>(static_cast<int>(4 + chunks.size()) + riffSizeDelta));
        Id(out, "WAVE");
        out.insert(out.end(), chunks.begin(), chunks.end());
        return out;
    }

    // Reads exactly four characters, so a shorter id needs its padding space, as in "fmt ".
    static void Id(std::vector<uint8_t>& out, const char* id) {
        for (int i = 0; i < 4; ++i) {
            out.push_back(static_cast<uint8_t>(id[i]));
        }
    }
    static void U16(std::vector<uint8_t>& out, uint32_t value) {
        out.push_back(static_cast<uint8_t>(value & 0xFF));
        out.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
    }
    // Low half first, which makes all four bytes little-endian: 8000 is 0x1F40 and becomes 40 1F
    // 00 00.
    static void U32(std::vector<uint8_t>& out, uint32_t value) {
        U16(out, value & 0xFFFF);
        U16(out, value >> 16);
    }
};

TEST(WavReadTest, ReadsSixteenBitSamplesLittleEndian) {
    const WavData wav = ReadWav(WavBytes{}.Build(), "good.wav");
    EXPECT_EQ(wav.sampleRate, 8000);
    EXPECT_EQ(wav.channels, 1);
    EXPECT_EQ(wav.bitsPerSample, 16);
    EXPECT_THAT(wav.samples, testing::ElementsAre(1, 32767));
}

TEST(WavReadTest, WidensUnsignedEightBitSamples) {
    WavBytes bytes;
    bytes.bits = 8;
    bytes.channels = 2;
    bytes.data = {0x80, 0xFF, 0x00, 0x81};
    const WavData wav = ReadWav(bytes.Build(), "eight.wav");
    EXPECT_EQ(wav.channels, 2);
    EXPECT_EQ(wav.bitsPerSample, 8);
    // Eight-bit samples are unsigned around 128, and each maps to (value - 128) * 256: 0xFF gives
    // 127 * 256, 0x00 gives -32768 and 0x81 gives 256.
    EXPECT_THAT(wav.samples, testing::ElementsAre(0, 127 * 256, -32768, 256));
}

TEST(WavReadTest, SkipsOtherChunksAndTheirPadByte) {
    WavBytes bytes;
    // Declares 3 bytes and is followed by a pad byte. A reader that didn't skip the pad would take
    // it for the first byte of the next id.
    bytes.extraChunk = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    bytes.bits = 8;
    bytes.data = {0x80, 0x90, 0x70};  // odd size: padded, and the RIFF size counts the pad
    const WavData wav = ReadWav(bytes.Build(), "chunks.wav");
    EXPECT_THAT(wav.samples, testing::ElementsAre(0, 16 * 256, -16 * 256));
}

TEST(WavReadTest, AcceptsExtensibleFormatWithPcmSubFormat) {
    // In the built file, bytes 16 to 19 hold the 'fmt ' size, 20 to 35 its payload, and 'data'
    // starts at 36; the slices below depend on these offsets.
    std::vector<uint8_t> bytes = WavBytes{}.Build();
    // Rewrite 'fmt ' as the 40-byte extensible form: tag 0xFFFE, sub-format GUID starting with 1.
    std::vector<uint8_t> fmt(bytes.begin() + 20, bytes.begin() + 36);
    fmt[0] = 0xFE;
    fmt[1] = 0xFF;
    const std::vector<uint8_t> extension = {22, 0, 16,   0, 0,    0, 0, 0,    1, 0,    0,    0,
                                            0,  0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71};
    fmt.insert(fmt.end(), extension.begin(), extension.end());
    std::vector<uint8_t> out(bytes.begin(), bytes.begin() + 16);
    WavBytes::U32(out, 40);
    out.insert(out.end(), fmt.begin(), fmt.end());
    out.insert(out.end(), bytes.begin() + 36, bytes.end());
    // The new file has 72 bytes, so the RIFF size is 64. That fits in one byte, and the three
    // bytes above it are already 0.
    out[4] = static_cast<uint8_t>(out.size() - 8);
    const WavData wav = ReadWav(out, "extensible.wav");
    EXPECT_THAT(wav.samples, testing::ElementsAre(1, 32767));
}

struct BadWav {
    const char* name;
    std::function<std::vector<uint8_t>()> bytes;
    const char* problem;
};

std::vector<uint8_t> With(const std::function<void(WavBytes&)>& change) {
    WavBytes bytes;
    change(bytes);
    return bytes.Build();
}

// The count to keep has to be below the full 48; a larger one would append zeros instead of
// cutting.
std::vector<uint8_t> Cut(size_t keep) {
    std::vector<uint8_t> bytes = WavBytes{}.Build();
    bytes.resize(keep);
    return bytes;
}

class WavRejectTest : public testing::TestWithParam<BadWav> {};

TEST_P(WavRejectTest, FailsWithTheFileNameAndTheProblem) {
    const BadWav& bad = GetParam();
    try {
        (void)ReadWav(bad.bytes(), "sounds/broken.wav");
        FAIL() << "accepted " << bad.name;
    } catch (const ContentError& error) {
        EXPECT_EQ(error.File(), "sounds/broken.wav");
        EXPECT_THAT(error.what(), testing::HasSubstr("sounds/broken.wav"));
        EXPECT_THAT(error.Problem(), testing::HasSubstr(bad.problem));
    }
}

// The problem text is matched as a part of the reader's message, so a change of wording there
// shows up here. The case name becomes the test name and has to be unique.
INSTANTIATE_TEST_SUITE_P(
    Headers, WavRejectTest,
    testing::Values(
        BadWav{"Empty", [] { return std::vector<uint8_t>{}; }, "not a WAV file"},
        BadWav{"NotRiff",
               [] {
                   auto bytes = WavBytes{}.Build();
                   bytes[0] = 'X';
                   return bytes;
               },
               "not a WAV file"},
        BadWav{"NotWave",
               [] {
                   auto bytes = WavBytes{}.Build();
                   bytes[8] = 'A';
                   return bytes;
               },
               "not a WAV file"},
        BadWav{"TruncatedData", [] { return Cut(WavBytes{}.Build().size() - 1); }, "truncated"},
        BadWav{"TruncatedHeader", [] { return Cut(30); }, "truncated"},
        BadWav{"RiffSizeTooSmall", [] { return With([](WavBytes& b) { b.riffSizeDelta = -4; }); },
               "the header declares"},
        BadWav{"DataChunkPastTheEnd", [] { return With([](WavBytes& b) { b.dataSizeDelta = 2; }); },
               "'data' chunk declares 6 bytes but only 4 remain"},
        BadWav{"DataNotWholeFrames",
               [] {
                   return With([](WavBytes& b) {
                       b.channels = 2;
                       // A stereo 16-bit frame takes 4 bytes, so these 6 bytes are one and a half
                       // frames.
                       b.data = {1, 0, 2, 0, 3, 0};
                   });
               },
               "not a whole number of sample frames"},
        BadWav{"NoSamples", [] { return With([](WavBytes& b) { b.data.clear(); }); }, "no samples"},
        BadWav{"NoFmt",
               [] {
                   return With([](WavBytes& b) {
                       // Both chunks go, because data with no 'fmt ' before it is a different
                       // error, tested by DataBeforeFmt.
                       b.fmtChunk = false;
                       b.dataChunk = false;
                   });
               },
               "no 'fmt ' chunk"},
        BadWav{"ChunkHeaderCutOff",
               [] {
                   auto bytes = WavBytes{}.Build();
                   bytes.insert(bytes.end(), {'j', 'u', 'n', 'k'});
                   // Keeps the RIFF size in step with the 4 added bytes, so that the half chunk
                   // header, an id with no size, is what fails.
                   bytes[4] = static_cast<uint8_t>(bytes[4] + 4);
                   return bytes;
               },
               "cut off"},
        BadWav{"ShortFmt",
               [] {
                   auto bytes = WavBytes{}.Build();
                   bytes[16] = 14;  // 'fmt ' claims 14 bytes: the last two now read as a chunk header
                   return bytes;
               },
               "at least 16 expected"},
        BadWav{"NoData", [] { return With([](WavBytes& b) { b.dataChunk = false; }); }, "no 'data' chunk"},
        BadWav{"DataBeforeFmt", [] { return With([](WavBytes& b) { b.dataBeforeFmt = true; }); },
               "before the 'fmt ' chunk"},
        BadWav{"FloatSamples", [] { return With([](WavBytes& b) { b.format = 3; }); }, "sample format 3"},
        BadWav{"TwentyFourBits", [] { return With([](WavBytes& b) { b.bits = 24; }); }, "24 bits"},
        BadWav{"ThreeChannels", [] { return With([](WavBytes& b) { b.channels = 3; }); }, "3 channels"},
        BadWav{"ZeroRate", [] { return With([](WavBytes& b) { b.sampleRate = 0; }); }, "sample rate 0"},
        BadWav{"WrongBlockAlign", [] { return With([](WavBytes& b) { b.blockAlignDelta = 2; }); },
               "block align"},
        BadWav{"WrongByteRate", [] { return With([](WavBytes& b) { b.byteRateDelta = 1; }); }, "byte rate"}),
    [](const testing::TestParamInfo<BadWav>& param) { return std::string(param.param.name); });

TEST(WavWriteTest, RoundTripsEveryFormat) {
    struct Case {
        int channels;
        int bits;
        std::vector<int16_t> samples;
        // Differs from the samples where eight bits lose detail: 127 goes down to 0, 128 up to
        // 256, -200 to -256, and 32767 stops at 32512.
        std::vector<int16_t> expected;
    };
    const std::vector<Case> cases = {
        {1, 16, {0, -1, 32767, -32768, 12345}, {0, -1, 32767, -32768, 12345}},
        {2, 16, {1, 2, -3, -4}, {1, 2, -3, -4}},
        // Eight bits keep the nearest of 256 steps; the top step cannot reach 32767.
        {1, 8, {0, 127, 128, -32768, 32767, -200}, {0, 0, 256, -32768, 32512, -256}},
        {2, 8, {256, -256, 512, 0}, {256, -256, 512, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.channels << " channels, " << c.bits << " bits");
        const WavData written{22050, c.channels, c.bits, c.samples};
        const std::vector<uint8_t> bytes = EncodeWav(written);
        // The 44 is 12 bytes of RIFF header, 24 of 'fmt ' and 8 of 'data' header; five 16-bit
        // samples give 44 + 10 = 54.
        EXPECT_EQ(bytes.size(), 44 + c.samples.size() * static_cast<size_t>(c.bits / 8) +
                                    (c.bits == 8 && c.samples.size() % 2 ? 1 : 0));
        const WavData read = ReadWav(bytes, "round.wav");
        EXPECT_EQ(read.sampleRate, 22050);
        EXPECT_EQ(read.channels, c.channels);
        EXPECT_EQ(read.bitsPerSample, c.bits);
        EXPECT_EQ(read.samples, c.expected);
    }
}

TEST(WavWriteTest, OddEightBitDataIsPaddedAndStillReads) {
    // Multiples of 256 survive eight bits unchanged, so the samples can be compared directly. The
    // file takes 44 + 3 bytes and 1 pad byte, 48 in all.
    const WavData written{11025, 1, 8, {0, 256, 512}};
    const std::vector<uint8_t> bytes = EncodeWav(written);
    EXPECT_EQ(bytes.size() % 2, 0u);
    EXPECT_EQ(ReadWav(bytes, "odd.wav").samples, written.samples);
}

class WavFileTest : public testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("wav_file_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::filesystem::path folder;
};

TEST_F(WavFileTest, LoadsAClipNamedAfterItsFile) {
    const std::string path = (folder / "coin.wav").string();
    WriteWavFile(path, WavData{22050, 2, 16, {10, -10, 20, -20, 30, -30}});
    const auto clip = AudioClip::LoadWav(path);
    EXPECT_EQ(clip->GetName(), "coin");
    EXPECT_EQ(clip->Channels(), 2);
    // Six samples on two channels are three frames.
    EXPECT_EQ(clip->FrameCount(), 3);
    EXPECT_FLOAT_EQ(clip->Length(), 3.0f / 22050.0f);
    EXPECT_THAT(clip->Samples(), testing::ElementsAre(10, -10, 20, -20, 30, -30));
}

TEST_F(WavFileTest, MissingAndBrokenFilesNameThePath) {
    const std::string missing = (folder / "missing.wav").string();
    EXPECT_THAT([&] { (void)AudioClip::LoadWav(missing); },
                testing::ThrowsMessage<ContentError>(
                    testing::AllOf(testing::HasSubstr(missing), testing::HasSubstr("cannot be opened"))));
    const std::string broken = (folder / "broken.wav").string();
    std::vector<uint8_t> bytes = EncodeWav(WavData{22050, 1, 16, {1, 2, 3, 4}});
    // Cuts the file from 52 bytes to 49 while its header still declares the full size.
    bytes.resize(bytes.size() - 3);
    // Binary mode keeps the bytes as they are, and the temporary stream closes at the end of this
    // statement, before LoadWav opens the file.
    std::ofstream(broken, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    EXPECT_THAT([&] { (void)AudioClip::LoadWav(broken); },
                testing::ThrowsMessage<ContentError>(
                    testing::AllOf(testing::HasSubstr(broken), testing::HasSubstr("truncated"))));
}

}  // namespace
}  // namespace engine
