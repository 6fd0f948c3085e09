/*
 * Checks how AudioPlayer starts, mixes and ends voices, using a NullAudioDevice whose time moves
 * with AudioSystem::Update and not with the real clock. The fixture gives the device to
 * AudioSystem and keeps a raw pointer to it. A test drives a player, steps time with Advance, and
 * reads the outcome from the player and from the device's voice list. AudioSystem is global state,
 * so SetUp installs a fresh device and TearDown closes the system. The shared clips last 2 s, 0.5
 * s and 0.1 s, and the expected times follow from that.
 */
#include "engine/audio/audio_player.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_device.h"

namespace engine {
namespace {

// Clips at 1000 frames per second, so lengths read directly in seconds.
std::unique_ptr<AudioClip> MakeClip(const std::string& name, float seconds) {
    return std::make_unique<AudioClip>(name, 1000, 1,
                                       std::vector<int16_t>(static_cast<size_t>(seconds * 1000), 0));
}

class AudioPlayerTest : public testing::Test {
protected:
    void SetUp() override { Install(AudioDevice::DefaultVoiceCount); }
    // The listener volume outlives a device swap, so it is put back to 1 here; otherwise one
    // test's value could carry over into the next.
    void TearDown() override {
        AudioSystem::SetListenerVolume(1.0f);
        AudioSystem::Close();
    }

    // The raw pointer is taken before the move, because AudioSystem owns the device afterwards. A
    // second call within a test replaces the device and leaves the fixture pointing at the new
    // one.
    void Install(int voices) {
        auto owned = std::make_unique<NullAudioDevice>(voices);
        device = owned.get();
        AudioSystem::Use(std::move(owned));
    }
    // Advances in frames of 1/60 s, like the main loop.
    static void Advance(float seconds) {
        // Rounding to the nearest frame keeps float error from dropping one: 2.05f - 1.9f is not
        // exactly 0.15, yet it gives 9 frames.
        const int frames = static_cast<int>(std::lround(seconds * 60.0f));
        for (int i = 0; i < frames; ++i) {
            AudioSystem::Update(1.0f / 60.0f);
        }
    }
    [[nodiscard]] std::vector<float> Gains() const {
        std::vector<float> gains;
        for (const VoiceInfo& voice : device->Voices()) {
            gains.push_back(voice.params.gain);
        }
        return gains;
    }

    NullAudioDevice* device = nullptr;
    std::unique_ptr<AudioClip> music = MakeClip("music", 2.0f);
    std::unique_ptr<AudioClip> coin = MakeClip("coin", 0.5f);
    std::unique_ptr<AudioClip> click = MakeClip("click", 0.1f);
};

TEST_F(AudioPlayerTest, PlaysForTheClipLengthDividedByPitch) {
    // Each case looks just before and just after the 2 s clip should end: 2 / 1 = 2 s, 2 / 2 = 1
    // s, 2 / 0.5 = 4 s.
    struct Case {
        float pitch;
        float stillPlayingAt;
        float endedAt;
    };
    for (const Case c : {Case{1.0f, 1.9f, 2.05f}, Case{2.0f, 0.95f, 1.05f}, Case{0.5f, 3.9f, 4.05f}}) {
        SCOPED_TRACE(testing::Message() << "pitch " << c.pitch);
        AudioPlayer player;
        player.SetClip(music.get());
        player.SetPitch(c.pitch);
        player.Play();
        EXPECT_TRUE(player.IsPlaying());
        Advance(c.stillPlayingAt);
        EXPECT_TRUE(player.IsPlaying());
        // Time is the position in the clip, not elapsed seconds: 0.95 s at pitch 2 is 1.9 s into
        // the clip.
        EXPECT_NEAR(player.Time(), c.stillPlayingAt * c.pitch, 0.02f);
        Advance(c.endedAt - c.stillPlayingAt);
        EXPECT_FALSE(player.IsPlaying());
        EXPECT_EQ(player.Time(), 0.0f);
    }
}

TEST_F(AudioPlayerTest, LoopingClipWrapsAndStopEndsIt) {
    AudioPlayer player;
    player.SetClip(coin.get());
    player.SetLoop(true);
    player.Play();
    // Two full passes of the 0.5 s clip take 1 s, which leaves 0.25 s into the third.
    Advance(1.25f);
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_NEAR(player.Time(), 0.25f, 0.02f);
    player.Stop();
    EXPECT_FALSE(player.IsPlaying());
    // No Update runs between Stop and this check, so Stop itself has to give the voice back.
    EXPECT_TRUE(device->Voices().empty());
}

TEST_F(AudioPlayerTest, PauseFreezesTimeAndUnPauseResumes) {
    AudioPlayer player;
    player.SetClip(music.get());
    player.Play();
    player.PlayOneShot(*coin);
    Advance(0.25f);
    player.Pause();
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_TRUE(player.IsPaused());
    EXPECT_TRUE(player.SoundingClips().empty());
    Advance(3.0f);
    player.UnPause();
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_NEAR(player.Time(), 0.25f, 0.02f);
    // The paused one-shot kept its place too: 0.25 s of its 0.5 s remain.
    Advance(0.2f);
    EXPECT_THAT(player.SoundingClips(), testing::ElementsAre(music.get(), coin.get()));
    // 15 + 12 frames put the one-shot at 0.45 s; these 6 bring it to 0.55 s, past its end.
    Advance(0.1f);
    EXPECT_THAT(player.SoundingClips(), testing::ElementsAre(music.get()));
}

TEST_F(AudioPlayerTest, PlayRestartsTheMainVoiceButLeavesOneShotsSounding) {
    AudioPlayer player;
    player.SetClip(music.get());
    player.Play();
    player.PlayOneShot(*coin);
    player.PlayOneShot(*coin);
    Advance(0.25f);
    player.PlayOneShot(*click);
    EXPECT_THAT(player.SoundingClips(),
                testing::ElementsAre(music.get(), coin.get(), coin.get(), click.get()));
    player.Play();
    EXPECT_NEAR(player.Time(), 0.0f, 1e-6f);
    // Four and not five: the restarted main voice replaces the old one instead of sounding beside
    // it.
    EXPECT_EQ(device->Voices().size(), 4u);
    // One-shots end on their own lengths, the first two together.
    Advance(0.15f);
    EXPECT_THAT(player.SoundingClips(), testing::ElementsAre(music.get(), coin.get(), coin.get()));
    Advance(0.15f);
    EXPECT_THAT(player.SoundingClips(), testing::ElementsAre(music.get()));
    player.Stop();
    player.PlayOneShot(*coin);
    EXPECT_TRUE(player.IsPlaying()) << "a one-shot alone counts as playing";
}

TEST_F(AudioPlayerTest, MuteSilencesEveryVoiceWhileTimeGoesOn) {
    AudioPlayer player;
    player.SetClip(music.get());
    player.SetVolume(0.8f);
    player.Play();
    player.PlayOneShot(*coin, 0.5f);
    // A one-shot's gain is the player's volume times its own scale: 0.8 * 0.5 = 0.4.
    EXPECT_THAT(Gains(), testing::ElementsAre(testing::FloatEq(0.8f), testing::FloatEq(0.4f)));
    player.SetMute(true);
    EXPECT_THAT(Gains(), testing::ElementsAre(0.0f, 0.0f));
    player.PlayOneShot(*click);
    EXPECT_THAT(Gains(), testing::ElementsAre(0.0f, 0.0f, 0.0f));
    // Both one-shots run out during this second, unheard, so a single gain is left after unmuting.
    Advance(1.0f);
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_NEAR(player.Time(), 1.0f, 0.02f);
    player.SetMute(false);
    EXPECT_THAT(Gains(), testing::ElementsAre(testing::FloatEq(0.8f)));
    player.SetVolume(0.25f);
    EXPECT_THAT(Gains(), testing::ElementsAre(testing::FloatEq(0.25f)));
}

TEST_F(AudioPlayerTest, SettingsAreKeptInRangeAndReachSoundingVoices) {
    AudioPlayer player;
    player.SetVolume(3.0f);
    EXPECT_EQ(player.Volume(), 1.0f);
    player.SetVolume(-1.0f);
    EXPECT_EQ(player.Volume(), 0.0f);
    // Duration is length divided by pitch, so a pitch of 0 would leave a clip without an end; it
    // is raised to MinPitch.
    player.SetPitch(0.0f);
    EXPECT_EQ(player.Pitch(), AudioDevice::MinPitch);
    player.SetVolume(0.5f);
    player.SetPitch(1.5f);
    player.PlayOneShot(*coin, 4.0f);
    ASSERT_EQ(device->Voices().size(), 1u);
    EXPECT_EQ(device->Voices()[0].params.gain, 1.0f) << "a scaled one-shot is still capped at full volume";
    EXPECT_EQ(device->Voices()[0].params.pitch, 1.5f);
    EXPECT_FALSE(device->Voices()[0].params.loop);
}

TEST_F(AudioPlayerTest, NothingPlaysWithoutAClip) {
    AudioPlayer player;
    player.Play();
    EXPECT_FALSE(player.IsPlaying());
    AudioClip empty("empty", 1000, 1, {});
    player.SetClip(&empty);
    player.Play();
    player.PlayOneShot(empty);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_TRUE(device->Voices().empty());
}

TEST_F(AudioPlayerTest, ChangingTheClipStopsOnlyTheMainVoice) {
    AudioPlayer player;
    player.SetClip(music.get());
    player.Play();
    player.PlayOneShot(*coin);
    player.SetClip(click.get());
    EXPECT_THAT(player.SoundingClips(), testing::ElementsAre(coin.get()));
    player.Play();
    // The main voice is still listed first, although coin started before it.
    EXPECT_THAT(player.SoundingClips(), testing::ElementsAre(click.get(), coin.get()));
}

TEST_F(AudioPlayerTest, ManyOneShotsCutTheOldestOfTheSamePlayer) {
    AudioPlayer ticks;
    AudioPlayer other;
    other.PlayOneShot(*music);
    std::vector<std::unique_ptr<AudioClip>> clips;
    // The loop starts one more than the limit, so clips[0] is cut. A separate clip per tick shows
    // which one went.
    for (int i = 0; i <= AudioPlayer::MaxOneShots; ++i) {
        clips.push_back(MakeClip("tick" + std::to_string(i), 0.5f));
        ticks.PlayOneShot(*clips.back());
    }
    const auto sounding = ticks.SoundingClips();
    ASSERT_EQ(sounding.size(), static_cast<size_t>(AudioPlayer::MaxOneShots));
    EXPECT_EQ(sounding.front(), clips[1].get());
    EXPECT_EQ(sounding.back(), clips.back().get());
    // This voice is older than the ticks, so its survival shows that the limit is counted per
    // player, not over the device.
    EXPECT_THAT(other.SoundingClips(), testing::ElementsAre(music.get()));
}

TEST_F(AudioPlayerTest, AFullDeviceCutsTheOldestVoiceThatDoesNotLoop) {
    // Three voices hold the music, coin and the first click. The second click needs room: the
    // music is oldest but loops, so coin is cut.
    Install(3);
    AudioPlayer background;
    background.SetClip(music.get());
    background.SetLoop(true);
    background.Play();
    AudioPlayer effects;
    effects.PlayOneShot(*coin);
    effects.PlayOneShot(*click);
    effects.PlayOneShot(*click);
    EXPECT_TRUE(background.IsPlaying()) << "the looping music keeps its voice";
    EXPECT_THAT(effects.SoundingClips(), testing::ElementsAre(click.get(), click.get()));
}

TEST_F(AudioPlayerTest, DestroyedClipStopsAtTheNextUpdate) {
    AudioPlayer player;
    auto doomed = MakeClip("doomed", 1.0f);
    player.SetClip(doomed.get());
    player.SetLoop(true);
    player.Play();
    // The player doesn't own its clip. Clip() turns null at once, while the voice ends at the next
    // Update; being looped, it couldn't have run out by itself.
    doomed.reset();
    EXPECT_EQ(player.Clip(), nullptr);
    AudioSystem::Update(1.0f / 60.0f);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_TRUE(device->Voices().empty());
}

TEST_F(AudioPlayerTest, APlayerThatGoesAwayStopsItsVoices) {
    {
        AudioPlayer player;
        player.SetClip(music.get());
        player.Play();
        player.PlayOneShot(*coin);
        EXPECT_EQ(device->Voices().size(), 2u);
    }
    EXPECT_TRUE(device->Voices().empty());
}

TEST_F(AudioPlayerTest, SetTimeSeeksWithinTheClip) {
    AudioPlayer player;
    player.SetClip(music.get());
    player.Play();
    player.SetTime(1.5f);
    Advance(0.4f);
    EXPECT_TRUE(player.IsPlaying());
    Advance(0.2f);
    EXPECT_FALSE(player.IsPlaying());
    player.Play();
    // Past the end, so the position is held at the clip's length.
    player.SetTime(10.0f);
    EXPECT_NEAR(player.Time(), 2.0f, 1e-6f);
}

TEST_F(AudioPlayerTest, AReplacedDeviceLeavesOldVoicesEndedAndKeepsTheListenerVolume) {
    AudioSystem::SetListenerVolume(0.3f);
    AudioPlayer player;
    player.SetClip(music.get());
    player.Play();
    // The fixture now points at the second device, so the volume read below must have been passed
    // on by AudioSystem. The old voice reads as ended without an Update.
    Install(4);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_FLOAT_EQ(device->ListenerVolume(), 0.3f);
    player.Play();
    EXPECT_TRUE(player.IsPlaying());
    AudioSystem::SetListenerVolume(2.0f);
    EXPECT_EQ(AudioSystem::ListenerVolume(), 1.0f);
}

}  // namespace
}  // namespace engine
