/*
 * Tests the reading of sound files from either of two encodings, WAV and Ogg Vorbis. A small
 * recorded tone is decoded from memory and compared with the known properties of its source,
 * within tolerances because the packing is lossy. The same file name is then given first one
 * encoding and then the other, to show that content decides the decoder. Damaged and missing
 * inputs must end in a ContentError.
 */
#include "engine/audio/sound_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/content_error.h"

namespace engine {
namespace {

// A fifth of a second of a 440 Hz tone at 22,050 Hz, mono, packed as a package packs sounds.
std::vector<uint8_t> ToneOgg() {
    // Binary mode and stream buffer iterators keep the bytes as they are, with no newline
    // translation or skipped whitespace. A file that can't be opened gives an empty vector, not an
    // error.
    std::ifstream file(std::string(SIZESHIFT_SOURCE_DIR) + "/tests/engine/audio/data/tone.ogg", std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(SoundFileTest, AnOggVorbisStreamDecodesToTheSamplesOfItsSound) {
    const std::vector<uint8_t> bytes = ToneOgg();
    ASSERT_TRUE(IsOggStream(bytes));
    const WavData sound = ReadOggVorbis(bytes, "sounds/tone.wav");
    EXPECT_EQ(sound.sampleRate, 22050);
    EXPECT_EQ(sound.channels, 1);
    EXPECT_EQ(sound.bitsPerSample, 16);
    // A fifth of a second at 22050 Hz is 4410 samples. The decoded length may differ from that by
    // up to 64.
    EXPECT_NEAR(static_cast<double>(sound.samples.size()), 4410.0, 64.0);
    // The tone's peaks stay near its amplitude of 12,000 through the lossy packing.
    const auto [low, high] = std::minmax_element(sound.samples.begin(), sound.samples.end());
    EXPECT_NEAR(*high, 12000, 1500);
    EXPECT_NEAR(*low, -12000, 1500);
}

TEST(SoundFileTest, AFileIsReadByWhatItHoldsNotByItsName) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "sizeshift_sound_file_test";
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "coin.wav").string();
    const std::vector<uint8_t> ogg = ToneOgg();
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(ogg.data()),
                                                static_cast<std::streamsize>(ogg.size()));
    // The Ogg data sits under a .wav name, and the tone's own rate coming back shows it was
    // decoded as Ogg.
    EXPECT_EQ(ReadSoundFile(path).sampleRate, 22050);

    WavData wav;
    wav.sampleRate = 8000;
    wav.channels = 1;
    wav.samples = {1, -1, 2, -2};
    // Overwrites the same path with real WAV data. WAV stores the samples unpacked, so they must
    // come back exactly.
    WriteWavFile(path, wav);
    EXPECT_EQ(ReadSoundFile(path).samples, wav.samples);
    std::filesystem::remove_all(folder);
}

TEST(SoundFileTest, BrokenOggStreamsFailWithTheFileName) {
    std::vector<uint8_t> truncated = ToneOgg();
    // Both inputs still begin with the "OggS" marker of an Ogg stream but hold too little valid
    // data after it to decode.
    truncated.resize(200);
    std::vector<uint8_t> garbage = {'O', 'g', 'g', 'S', 0, 2, 7, 7, 7, 7};
    for (const std::vector<uint8_t>& bytes : {truncated, garbage}) {
        try {
            (void)ReadOggVorbis(bytes, "sounds/broken.wav");
            FAIL() << "accepted " << bytes.size() << " bytes";
        } catch (const ContentError& error) {
            EXPECT_EQ(error.File(), "sounds/broken.wav");
            EXPECT_THAT(error.Problem(), testing::HasSubstr("Ogg Vorbis"));
        }
    }
    // A file that doesn't exist raises the same error type as a broken one.
    EXPECT_THROW((void)ReadSoundFile("/nonexistent/sounds/none.wav"), ContentError);
}

}  // namespace
}  // namespace engine
