/*
 * Drives AudioSource components the way the game does, from JSON templates loaded out of a scratch
 * content folder, with a null audio device in place of real output. The fixture writes two silent
 * clips, and each test that needs a source writes its own template, instantiates it, steps frames
 * and reads playback back from the component or from the device's voices. The audio device and the
 * content root are reached through static calls and outlive a test, so setup replaces them and
 * teardown puts the previous content root back. The last tests cover the errors bad clips raise
 * and the listener's master volume.
 */
#include "engine/audio/audio_source.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "engine/audio/audio_system.h"
#include "engine/audio/audio_module.h"
#include "engine/audio/null_audio_device.h"
#include "engine/audio/wav_file.h"
#include "engine/core/content_error.h"
#include "engine/scene/assets.h"
#include "engine/scene/template.h"
#include "engine/time/time.h"
#include "tests/support/headless_scene.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A content folder with two short clips, and templates built from JSON as the game's are.
class AudioSourceTest : public testing_support::HeadlessScene {
protected:
    void SetUp() override {
        HeadlessScene::SetUp();
        RegisterAudioTypes();
        AudioSystem::Use(std::make_unique<NullAudioDevice>());
        // The process id and the test name keep test programs running side by side out of each
        // other's folders.
        root = fs::temp_directory_path() / ("sizeshift-audio-" + std::to_string(::getpid()) + "-" +
                                            testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "sounds");
        // Clip paths are relative to the content root, so anything loaded under the old root is
        // dropped before the same relative paths come to mean files in this folder.
        AssetDatabase::UnloadAllForTesting();
        previousRoot = AssetDatabase::ContentRoot();
        AssetDatabase::SetContentRoot(root.string());
        // Length is samples divided by rate: 500 samples at 1000 Hz make beep 0.5 s long, and the
        // 2000 samples below make hum 2 s. The timing checks in the tests depend on these two
        // lengths.
        WriteWavFile((root / "sounds/beep.wav").string(), WavData{1000, 1, 16, std::vector<int16_t>(500, 0)});
        WriteWavFile((root / "sounds/hum.wav").string(), WavData{1000, 1, 8, std::vector<int16_t>(2000, 0)});
    }
    void TearDown() override {
        // The scene goes down first, while the clips its sources point to are still loaded.
        HeadlessScene::TearDown();
        AssetDatabase::UnloadAllForTesting();
        // The next test of this program reads the shipped content again, not this scratch folder.
        AssetDatabase::SetContentRoot(previousRoot);
        fs::remove_all(root);
    }

    // Takes a raw fragment of JSON fields and puts a comma before it only if it isn't empty, so
    // the component object stays valid either way. The counter gives each call a new path, so a
    // second call cannot get the first template back from the asset database. The stream is a
    // temporary that closes at the end of its statement, which puts the whole file on disk before
    // Load reads it.
    AudioSource& Spawn(const std::string& fields) {
        const std::string path = "source" + std::to_string(++spawned) + ".template.json";
        std::ofstream(root / path) << R"({"name": "Speaker", "components": [{"type": "AudioSource")" +
                                          (fields.empty() ? "" : ", " + fields) + "}]}";
        GameObject& object = Instantiate(*AssetDatabase::Load<Template>(path));
        return *object.GetComponent<AudioSource>();
    }
    static std::vector<std::string> Sounding(const AudioSource& source) {
        std::vector<std::string> names;
        for (const AudioClip* clip : source.SoundingClips()) {
            names.push_back(clip->GetName());
        }
        return names;
    }

    fs::path root;
    std::string previousRoot;
    int spawned = 0;
};

TEST_F(AudioSourceTest, ReadsItsFieldsAndPlaysOnAwake) {
    AudioSource& source =
        Spawn(R"("clip": "sounds/hum.wav", "volume": 0.25, "pitch": 2, "loop": true, "mute": false)");
    // An assertion rather than an expectation, because the next lines dereference the clip.
    ASSERT_NE(source.Clip(), nullptr);
    EXPECT_EQ(source.Clip()->GetName(), "hum");
    EXPECT_EQ(source.Clip()->Length(), 2.0f);
    EXPECT_EQ(source.Volume(), 0.25f);
    EXPECT_EQ(source.Pitch(), 2.0f);
    EXPECT_TRUE(source.Loop());
    // The JSON above doesn't set playOnAwake, so this checks that it is on by default.
    EXPECT_TRUE(source.PlayOnAwake());
    EXPECT_THAT(Sounding(source), testing::ElementsAre("hum"));
    const auto voices = AudioSystem::Device().Voices();
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_EQ(voices[0].params.gain, 0.25f);
    EXPECT_TRUE(voices[0].params.loop);
}

TEST_F(AudioSourceTest, TheFrameLoopAdvancesSoundInRealTime) {
    AudioSource& source = Spawn(R"("clip": "sounds/beep.wav")");
    // Game time stopped (a paused game) does not stop sound.
    Time::SetTimeScale(0.0f);
    // 29 frames of 1/60 s come to about 0.483 s, just short of beep's 0.5 s. The two further
    // frames bring it to about 0.517 s, past the end.
    Frames(29);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), 29.0f / 60.0f, 1e-3f);
    Frames(2);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, WithoutPlayOnAwakeItWaitsForPlay) {
    AudioSource& source = Spawn(R"("clip": "sounds/beep.wav", "playOnAwake": false)");
    EXPECT_FALSE(source.IsPlaying());
    source.PlayOneShot(AssetDatabase::Load<AudioClip>("sounds/hum.wav"), 0.5f);
    // A null clip is accepted and adds no voice, as the list below shows.
    source.PlayOneShot(nullptr);
    EXPECT_THAT(Sounding(source), testing::ElementsAre("hum"));
    source.Play();
    // ElementsAre also checks the order: the source's own clip is listed before the one-shot,
    // although the one-shot began first.
    EXPECT_THAT(Sounding(source), testing::ElementsAre("beep", "hum"));
}

TEST_F(AudioSourceTest, DisablingStopsAndEnablingStartsAgain) {
    AudioSource& source = Spawn(R"("clip": "sounds/hum.wav")");
    // Half a second of play makes the later check for time 0 meaningful: it tells a restart from a
    // resume.
    Frames(30);
    source.GetGameObject().SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
    source.GetGameObject().SetActive(true);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(source.Time(), 0.0f);
    source.SetEnabled(false);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, DestroyingTheObjectSilencesIt) {
    AudioSource& source = Spawn(R"("clip": "sounds/hum.wav")");
    GetScene().Destroy(source.GetGameObject());
    Frames(1);
    EXPECT_TRUE(AudioSystem::Device().Voices().empty());
}

TEST_F(AudioSourceTest, ApplicationPauseHoldsOnlyWhatWasPlaying) {
    AudioSource& playing = Spawn(R"("clip": "sounds/hum.wav")");
    AudioSource& pausedByGame = Spawn(R"("clip": "sounds/hum.wav")");
    // Paused by the game before the application pause, so the resume below must leave this source
    // alone.
    pausedByGame.Pause();
    GetScene().SendApplicationPause(true);
    EXPECT_FALSE(playing.IsPlaying());
    Frames(30);
    GetScene().SendApplicationPause(false);
    EXPECT_TRUE(playing.IsPlaying());
    // No frame ran before the pause, so the position was still 0, and the 30 frames in between
    // must not have moved it.
    EXPECT_EQ(playing.Time(), 0.0f);
    EXPECT_FALSE(pausedByGame.IsPlaying());
}

TEST_F(AudioSourceTest, BadClipsFailNamingTheFileAndField) {
    std::ofstream(root / "sounds/broken.wav") << "RIFF nonsense";
    struct Case {
        const char* fields;
        const char* problem;
    };
    for (const Case& c :
         {Case{R"("clip": "sounds/broken.wav")", "not a WAV file"},
          Case{R"("clip": "sounds/missing.wav")", "does not exist"}, Case{R"("clip": 3)", "content path"}}) {
        SCOPED_TRACE(c.fields);
        try {
            (void)Spawn(c.fields);
            FAIL() << "accepted";
        } catch (const ContentError& error) {
            // The error names the component and field that asked for the clip, and its text names
            // the template file, whichever way the clip was bad.
            EXPECT_EQ(error.Field(), "AudioSource.clip");
            EXPECT_THAT(error.what(), testing::HasSubstr(c.problem));
            EXPECT_THAT(error.what(), testing::HasSubstr(".template.json"));
        }
    }
    // Loaded directly, with no template involved, the same broken clip is reported under its own
    // path.
    try {
        (void)AssetDatabase::Load<AudioClip>("sounds/broken.wav");
        FAIL() << "accepted";
    } catch (const ContentError& error) {
        EXPECT_EQ(error.File(), "sounds/broken.wav");
    }
}

TEST_F(AudioSourceTest, TheListenerCarriesTheMasterVolume) {
    Create("Camera").AddComponent<AudioListener>();
    AudioListener::SetVolume(0.4f);
    EXPECT_FLOAT_EQ(AudioSystem::Device().ListenerVolume(), 0.4f);
    testing_support::ResetEngine();
    EXPECT_EQ(AudioListener::Volume(), 1.0f) << "engine reset between tests restores full volume";
}

}  // namespace
}  // namespace engine
