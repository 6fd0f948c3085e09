/*
 * Checks the stream of reports that the audio code sends to a listener as sounds start, stop, fall
 * silent or change volume. The fixture turns each report into a short line and appends it to one
 * list, so a test can compare the whole sequence, order included. Sound runs on the null device,
 * which moves only when a test updates it.
 */
#include "engine/audio/sound_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_player.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_device.h"

namespace engine {
namespace {

// One report as a short line: "start coin 0.5", "stop coin ended", "mute true setting".
std::string Describe(const SoundReport& report) {
    // The result owns its text, so it can be kept after the report is gone. A kind outside the
    // listed ones falls through to the question mark.
    switch (report.kind) {
        case SoundReport::Kind::Start:
            return "start " + std::string(report.clip) +
                   (report.muted ? " muted " + std::string(report.why) : "");
        case SoundReport::Kind::Stop:
            return "stop " + std::string(report.clip) + " " + std::string(report.why);
        case SoundReport::Kind::Mute:
            return std::string("mute ") + (report.muted ? "true " + std::string(report.why) : "false");
        case SoundReport::Kind::Volume:
            // Shown as a whole percentage with the fraction cut off, so 0.5 reads "volume 50".
            return "volume " + std::to_string(static_cast<int>(report.volume * 100.0f));
    }
    return "?";
}

class SoundReportTest : public testing::Test {
protected:
    void SetUp() override {
        AudioSystem::Use(std::make_unique<NullAudioDevice>());
        SoundReports::SetListener([this](const SoundReport& report) { told.push_back(Describe(report)); });
    }
    void TearDown() override {
        // The listener captures the fixture, so it is removed before the fixture is destroyed, and
        // before Close so that closing adds nothing to the list.
        SoundReports::SetListener({});
        AudioSystem::Close();
    }
    static void Advance(float seconds) {
        // Adding 0.5 rounds to the nearest frame, so a product such as 59.9999 still gives 60
        // updates.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) {
            AudioSystem::Update(1.0f / 60.0f);
        }
    }
    static std::unique_ptr<AudioClip> MakeClip(const std::string& name, float seconds) {
        return std::make_unique<AudioClip>(name, 1000, 1,
                                           std::vector<int16_t>(static_cast<size_t>(seconds * 1000), 0));
    }

    std::vector<std::string> told;
    std::unique_ptr<AudioClip> music = MakeClip("music", 2.0f);
    std::unique_ptr<AudioClip> coin = MakeClip("coin", 0.5f);
};

TEST_F(SoundReportTest, TellsEachStartAndHowEachSoundStopped) {
    AudioPlayer player;
    player.SetClip(music.get());
    player.SetLoop(true);
    player.Play();
    player.PlayOneShot(*coin);
    Advance(1.0f);  // the coin ends on its own, the looping music goes on
    // Play on a sounding player ends the old voice before the new one starts, which is why the
    // expected list has "stop music stopped" ahead of the second "start music".
    player.Play();  // a restart stops the music's first voice
    player.Stop();
    EXPECT_EQ(told, (std::vector<std::string>{"start music", "start coin", "stop coin ended",
                                              "stop music stopped", "start music", "stop music stopped"}));
}

TEST_F(SoundReportTest, TellsWhenAPlayerFallsSilentAndWhyOnlyWhenThatChanges) {
    AudioPlayer player;
    player.SetClip(music.get());
    player.Play();
    player.SetMute(true, "setting");
    player.SetMute(true, "setting");  // no change: nothing told
    // Still muted, but the reason has changed, and that counts as a change worth telling.
    player.SetMute(true, "ad");
    // A pause is told as silence with the reason "pause", ahead of the "ad" mute still in force.
    // Lifting it therefore tells "ad" again and not "mute false".
    player.Pause();
    player.UnPause();
    player.SetMute(false);
    player.SetVolume(0.5f);
    player.SetVolume(0.5f);
    player.PlayOneShot(*coin);
    player.SetMute(true, "ad");
    // A one-shot begun under a mute is still told as a start, marked with the reason it can't be
    // heard.
    player.PlayOneShot(*coin);
    EXPECT_EQ(told, (std::vector<std::string>{"start music", "mute true setting", "mute true ad",
                                              "mute true pause", "mute true ad", "mute false", "volume 50",
                                              "start coin", "mute true ad", "start coin muted ad"}));
}

TEST_F(SoundReportTest, KeepsNothingWithoutAListener) {
    // An empty function takes the listener away. The coin then starts and has time to end with
    // nothing told.
    SoundReports::SetListener({});
    AudioPlayer player;
    player.PlayOneShot(*coin);
    Advance(1.0f);
    EXPECT_FALSE(SoundReports::Active());
    EXPECT_TRUE(told.empty());
}

}  // namespace
}  // namespace engine
