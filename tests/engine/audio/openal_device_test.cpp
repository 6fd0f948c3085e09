/*
 * Runs the audio system and AudioPlayer on the OpenAL backend, using a driver that mixes but
 * produces no output. Playback there advances on the mixer's own thread, so tests that need
 * progress poll with a time limit instead of stepping frames. Each test opens the device itself
 * and teardown closes it, so no voices carry over. The last two tests ask for an output that
 * doesn't exist, once through the audio system, which falls back to the null device, and once
 * directly, which returns an error text.
 */
#include "engine/audio/openal_audio_device.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/audio/audio_player.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// OpenAL Soft reads its driver list once, at its first call: its null driver opens a real
// device with a mixer but no output, on any machine and without ever making a sound.
const bool nullDriver = [] { return setenv("ALSOFT_DRIVERS", "null", 1) == 0; }();

// Builds an interleaved sine tone. The frame count is truncated before it is multiplied by the
// channels: 0.15 s at 22050 Hz gives 3307 frames, so 6614 samples in stereo. Dividing the index by
// the channel count gives both samples of a stereo frame the same value. A step of 0.06 radians
// per frame is a pitch of about 211 Hz.
std::unique_ptr<AudioClip> Tone(const std::string& name, float seconds, int channels) {
    const int rate = 22050;
    std::vector<int16_t> samples(static_cast<size_t>(seconds * rate) * static_cast<size_t>(channels));
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = static_cast<int16_t>(
            8000.0 * std::sin(static_cast<double>(i / static_cast<size_t>(channels)) * 0.06));
    }
    return std::make_unique<AudioClip>(name, rate, channels, std::move(samples));
}

// The OpenAL mixer runs in real time on its own thread: wait for it, with a generous limit.
template <class Condition>
bool WaitFor(Condition condition, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    // Polls about every 5 ms and updates the audio system before each check, so the condition sees
    // the state after that update. Returns false once the limit has passed, which the callers turn
    // into a test failure instead of a hang.
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        AudioSystem::Update(0.01f);
        if (condition()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

class OpenALDeviceTest : public testing::Test {
protected:
    // The variable was set during static initialization, before a test could make the first OpenAL
    // call. If setting it failed, the test stops here.
    void SetUp() override { ASSERT_TRUE(nullDriver); }
    void TearDown() override { AudioSystem::Close(); }
};

TEST_F(OpenALDeviceTest, OpensThroughTheNullDriverAndPlaysClipsToTheirEnd) {
    // The capture has to exist before Open, or the line that announces the output would be missed.
    LogCapture log;
    AudioSystem::Open();
    ASSERT_EQ(AudioSystem::Device().BackendName(), "OpenAL");
    EXPECT_TRUE(log.Contains("OpenAL output"));
    EXPECT_EQ(AudioSystem::Device().VoiceCapacity(), AudioDevice::DefaultVoiceCount);

    auto mono = Tone("mono", 0.15f, 1);
    auto stereo = Tone("stereo", 0.15f, 2);
    AudioPlayer player;
    player.SetClip(mono.get());
    player.SetVolume(0.5f);
    player.Play();
    player.PlayOneShot(*stereo);
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_EQ(player.SoundingClips().size(), 2u);
    EXPECT_TRUE(WaitFor([&] { return !player.IsPlaying(); }));
    EXPECT_TRUE(player.SoundingClips().empty());
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "OpenAL error"));
}

TEST_F(OpenALDeviceTest, PauseHoldsThePositionAndStopEndsAtOnce) {
    AudioSystem::Open();
    ASSERT_EQ(AudioSystem::Device().BackendName(), "OpenAL");
    auto clip = Tone("long", 5.0f, 1);
    AudioPlayer player;
    player.SetClip(clip.get());
    player.SetLoop(true);
    player.Play();
    // Time stays at 0 until the mixer has taken up some of the clip, so the pause below is tested
    // on a voice that has really started.
    ASSERT_TRUE(WaitFor([&] { return player.Time() > 0.0f; }));
    player.Pause();
    const float held = player.Time();
    // Real time passes here, so a voice that was still running would show a different position in
    // the exact comparison below.
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    EXPECT_EQ(player.Time(), held);
    EXPECT_FALSE(player.IsPlaying());
    player.UnPause();
    EXPECT_TRUE(player.IsPlaying());
    player.SetTime(4.0f);
    // The voice keeps running between the seek and the read, hence the tolerance of 0.1 s.
    EXPECT_NEAR(player.Time(), 4.0f, 0.1f);
    player.Stop();
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_TRUE(AudioSystem::Device().Voices().empty());
}

TEST_F(OpenALDeviceTest, ADestroyedClipReleasesItsVoice) {
    AudioSystem::Open();
    ASSERT_EQ(AudioSystem::Device().BackendName(), "OpenAL");
    auto clip = Tone("doomed", 5.0f, 1);
    AudioPlayer player;
    player.SetClip(clip.get());
    player.Play();
    // The clip goes while its voice is sounding and the player still has it set. One update later
    // the voice must be gone, long before the 5 s tone would have ended.
    clip.reset();
    AudioSystem::Update(0.01f);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_TRUE(AudioSystem::Device().Voices().empty());
}

TEST_F(OpenALDeviceTest, FallsBackToTheNullDeviceWhenNoOutputOpens) {
    struct Case {
        AudioOptions options;
        bool warns;
    };
    // Automatic tries the named output, fails and warns. Asking for the null backend is a choice,
    // so it must stay quiet.
    const std::vector<Case> cases = {
        {{AudioBackend::Automatic, "no such sound card"}, true},
        {{AudioBackend::Null, ""}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options.deviceName);
        LogCapture log;
        AudioSystem::Open(c.options);
        EXPECT_EQ(AudioSystem::Device().BackendName(), "Null");
        EXPECT_EQ(log.Contains(LogLevel::Warning, "the game runs without sound"), c.warns);
        if (c.warns) {
            EXPECT_TRUE(log.Contains("no such sound card"));
        }
        // The fallback still plays, as far as anyone can tell.
        auto clip = Tone("blip", 0.1f, 1);
        AudioPlayer player;
        player.SetClip(clip.get());
        player.Play();
        EXPECT_TRUE(player.IsPlaying());
        // The null device moves by the time it is handed, so 0.11 s ends the 0.1 s clip without
        // waiting.
        AudioSystem::Update(0.11f);
        EXPECT_FALSE(player.IsPlaying());
    }
}

TEST_F(OpenALDeviceTest, OpeningDirectlyReportsWhyItFailed) {
    std::string error;
    // Failure comes back as a null pointer, with the reason written to the string argument.
    EXPECT_EQ(OpenOpenALDevice("no such sound card", 4, error), nullptr);
    EXPECT_THAT(error, testing::HasSubstr("'no such sound card' could not be opened"));
}

}  // namespace
}  // namespace engine
