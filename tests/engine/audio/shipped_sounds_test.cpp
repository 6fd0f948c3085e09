/*
 * Checks the sound files that ship with the game rather than any engine behaviour. One
 * parameterized test runs over the table of sounds and measures format, length, peak, average and
 * the two end samples, with looser end limits for loops. Two further tests look at the length of
 * the music and the size of the whole folder. The files come from the content folder named in the
 * environment, or else from the source tree.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/audio/wav_file.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// An unset and an empty variable both select the source tree.
fs::path SoundsFolder() {
    const char* content = std::getenv("SIZESHIFT_CONTENT");
    return fs::path(content != nullptr && *content != '\0' ? content : SIZESHIFT_SOURCE_DIR "/content") /
           "sounds";
}

struct Shipped {
    const char* name;
    bool loop;
};

// GoogleTest finds this by argument-dependent lookup and prints the sound's name in its messages
// instead of the struct's raw bytes.
void PrintTo(const Shipped& sound, std::ostream* out) {
    *out << sound.name;
}

// Every moment of the game that has a sound, and the loops.
constexpr Shipped Sounds[] = {
    {"ui_button", false},
    {"grow", false},
    {"shrink", false},
    {"transform_cloud", false},
    {"wall_break", false},
    {"wall_hit", false},
    {"collect", false},
    {"collect_wrong", false},
    {"crush", false},
    {"coin", false},
    {"coins_many", false},
    {"level_win", false},
    {"level_fail", false},
    {"summary", false},
    {"reward", false},
    {"unlock", false},
    {"featured", false},
    {"swipe", false},
    {"firework", false},
    {"revive", false},
    {"currency_changed", false},
    {"fan", true},
    {"music", true},
    {"ambient", true},
};

class ShippedSoundTest : public testing::TestWithParam<Shipped> {};

TEST_P(ShippedSoundTest, IsMonoUnclippedCentredAndEndsCleanly) {
    const Shipped& sound = GetParam();
    const WavData wav = ReadWavFile((SoundsFolder() / (std::string(sound.name) + ".wav")).string());
    EXPECT_EQ(wav.channels, 1);
    EXPECT_LE(wav.sampleRate, 22050);
    if (!sound.loop) {
        EXPECT_EQ(wav.sampleRate, 22050);
        EXPECT_EQ(wav.bitsPerSample, 16);
        // At 22050 Hz the limit is 27562 samples, 1.25 s rounded down.
        EXPECT_LE(wav.samples.size(), static_cast<size_t>(1.25 * wav.sampleRate)) << "effects stay short";
    }
    float peak = 0.0f;
    double sum = 0.0;
    for (int16_t sample : wav.samples) {
        // Dividing by 32768 maps samples to the range from -1 up to just below 1. The peak limit
        // of 0.95 then falls at a sample value of about 31,129.
        peak = std::max(peak, std::abs(sample / 32768.0f));
        sum += sample / 32768.0;
    }
    EXPECT_LT(peak, 0.95f);
    EXPECT_LT(std::abs(sum / static_cast<double>(wav.samples.size())), 0.01) << "DC offset";
    const float first = wav.samples.front() / 32768.0f;
    const float last = wav.samples.back() / 32768.0f;
    // A one-shot fades to silence; a loop starts and ends near zero and meets itself smoothly.
    const float limit = sound.loop ? 0.05f : 0.01f;
    // In sample values the limits are about 327 for a one-shot and 1638 for a loop.
    EXPECT_LE(std::abs(first), limit);
    EXPECT_LE(std::abs(last), limit);
    if (sound.loop) {
        // Two ends within 0.05 of zero could still be 0.1 apart if their signs differ, which would
        // click at the seam, so the step itself is limited too.
        EXPECT_LE(std::abs(last - first), limit);
    }
}

INSTANTIATE_TEST_SUITE_P(Content, ShippedSoundTest, testing::ValuesIn(Sounds),
                         [](const testing::TestParamInfo<Shipped>& param) {
                             // Parameterized test names may hold only letters, digits and
                             // underscores and must be unique, so new table entries have to keep
                             // to that.
                             return std::string(param.param.name);
                         });

// A player hears the music come round no sooner than after a minute of play.
TEST(ShippedSoundsTest, TheMusicRunsLongerThanAMinuteBeforeItRepeats) {
    const WavData wav = ReadWavFile((SoundsFolder() / "music.wav").string());
    // Guards the division below. The sample count equals the frame count because the music is
    // mono.
    ASSERT_GT(wav.sampleRate, 0);
    EXPECT_GT(static_cast<double>(wav.samples.size()) / wav.sampleRate, 60.0);
}

TEST(ShippedSoundsTest, FitTheSoundBudgetTogether) {
    uintmax_t total = 0;
    for (const auto& entry : fs::directory_iterator(SoundsFolder())) {
        // Counts each file in the folder, listed in the table or not, against a budget of
        // 2,097,152 bytes.
        total += entry.file_size();
    }
    EXPECT_LE(total, 2048u * 1024u);
}

}  // namespace
}  // namespace engine
