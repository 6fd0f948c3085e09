/*
 * Runs AmbientSound loops on simulated time and counts the voices the audio device reports. A loop
 * starts its clip again after the clip's length minus the transition, so two plays overlap for the
 * transition. Each test adds an ambience, moves time on with Frames or Seconds, and reads how many
 * voices sound or how far into the clip they are.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/time/time.h"
#include "game/audio/ambient_sound.h"
#include "tests/game/audio/sound_fixture.h"

namespace {

class SoundAmbientTest : public sound_testing::SoundTest {
protected:
    AmbientSound* AddAmbience(engine::AudioClip* clip, float transition = 2.0f) {
        // Inactive until the clip and the transition are set, so the component does not start with
        // empty fields.
        engine::GameObject& object = CreateInactive("Ambience");
        object.AddComponent<engine::AudioSource>()->SetPlayOnAwake(false);
        AmbientSound* ambient = object.AddComponent<AmbientSound>();
        ambient->audioClip = clip;
        ambient->transitionDuration = transition;
        object.SetActive(true);
        return ambient;
    }
    // Seconds into the clip of each voice that sounds, oldest first.
    static std::vector<float> VoiceTimes() {
        std::vector<float> times;
        for (const engine::VoiceInfo& voice : engine::AudioSystem::Device().Voices()) {
            times.push_back(voice.time);
        }
        return times;
    }
};

constexpr float Frame = 1.0f / 60.0f;

TEST_F(SoundAmbientTest, ATenSecondClipStartsAgainEveryEightSecondsOverlappingForTwo) {
    AddAmbience(Clip("wind", 10.0f));
    Frames(1);
    ASSERT_EQ(VoiceTimes().size(), 1u);

    Seconds(7.9f);
    EXPECT_EQ(VoiceTimes().size(), 1u) << "no new play before eight seconds";
    Seconds(0.2f);
    ASSERT_EQ(VoiceTimes().size(), 2u) << "the next play overlaps the last one";
    EXPECT_LT(VoiceTimes().back(), 0.2f + Frame);
    Seconds(2.0f);
    EXPECT_EQ(VoiceTimes().size(), 1u) << "the first play has ended at ten seconds";

    // Many rounds later the plays still start on the eight-second grid.
    Seconds(8.0f * 9.0f + 0.1f - engine::Time::GameTime());
    // At 72.1 s the play from 64 s is 8.1 s in and the one from 72 s is 0.1 s in. Counting eight
    // seconds from each late frame would let the delays add up.
    const std::vector<float> times = VoiceTimes();
    ASSERT_EQ(times.size(), 2u);
    EXPECT_NEAR(times.front() - times.back(), 8.0f, 2.0f * Frame);
    EXPECT_LT(times.back(), 0.1f + 2.0f * Frame);
}

TEST_F(SoundAmbientTest, MutingSilencesTheLoopWithoutStoppingIt) {
    AmbientSound* ambient = AddAmbience(Clip("wind", 4.0f), 1.0f);
    Frames(1);
    SetSound(false);
    // The interval is 4 - 1 = 3 s, so just after 3 s the second play has joined the first.
    Seconds(3.1f);
    EXPECT_TRUE(ambient->Source()->Mute());
    EXPECT_EQ(VoiceTimes().size(), 2u) << "the loop goes on while muted";
    SetSound(true);
    EXPECT_FALSE(ambient->Source()->Mute());
}

TEST_F(SoundAmbientTest, WithoutAClipTheLoopEndsAndATooLongTransitionWaitsForTheClipsEnd) {
    AddAmbience(nullptr);
    Seconds(1.0f);
    EXPECT_TRUE(VoiceTimes().empty());

    engine::LogCapture log;
    AmbientSound* ambient = AddAmbience(Clip("hum", 1.0f), 3.0f);
    Frames(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "not shorter than the clip 'hum'"));
    // 1 - 3 would be negative, so the interval is the clip's full length instead.
    EXPECT_FLOAT_EQ(ambient->Interval(), 1.0f);
    Seconds(2.5f);
    EXPECT_EQ(VoiceTimes().size(), 1u) << "one play after the other, never one per frame";
}

}  // namespace
