/*
 * Checks which audio sources are muted after settings change and ads come and go, and that muting
 * leaves playback running. SetUp builds one object per component. The tests then act through
 * SetSound, SetMusic and the ad events on the bus, and read the outcome back from each component's
 * AudioSource: its mute flag, its pitch and the clips it is sounding. The named effects follow
 * other rules than the rest: an ad leaves them alone, and with the sound off they start no clip.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/audio/ambient_sound.h"
#include "game/audio/event_sounds.h"
#include "game/audio/music.h"
#include "game/audio/sfx.h"
#include "game/core/events/ad_events.h"
#include "tests/game/audio/sound_fixture.h"

namespace {

using testing::ElementsAre;

// One of each muting component: an event sound, the music with its looping source, the ambience
// and the named effects.
class SoundMuteTest : public sound_testing::SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        // Created inactive so that the clips are in place before the component first becomes
        // active; the music and the ambience are built the same way.
        engine::GameObject& sound = CreateInactive("Currency Sound");
        currency = sound.AddComponent<CurrencyChangedAudio>();
        currency->audioClips = {Clip("coin")};
        sound.SetActive(true);

        engine::GameObject& musicObject = CreateInactive("Music");
        musicSource = musicObject.AddComponent<engine::AudioSource>();
        musicSource->SetClip(Clip("tune", 30.0f));
        musicSource->SetLoop(true);
        music = musicObject.AddComponent<Music>();
        musicObject.SetActive(true);

        engine::GameObject& ambientObject = CreateInactive("Ambience");
        // Keeps the source from starting by itself on activation; what it plays is left to
        // AmbientSound.
        ambientObject.AddComponent<engine::AudioSource>()->SetPlayOnAwake(false);
        ambient = ambientObject.AddComponent<AmbientSound>();
        ambient->audioClip = Clip("wind", 10.0f);
        ambientObject.SetActive(true);

        engine::GameObject& sfxObject = Create("SFX");
        sfx = sfxObject.AddComponent<SFX>();
        sfx->uiButton = Clip("click");
        Frames(1);
    }

    // Borrowed pointers: the scene's objects own the components, so a pointer dangles once its
    // object is destroyed, as three of them do in the last test.
    CurrencyChangedAudio* currency = nullptr;
    engine::AudioSource* musicSource = nullptr;
    Music* music = nullptr;
    AmbientSound* ambient = nullptr;
    SFX* sfx = nullptr;
};

TEST_F(SoundMuteTest, SettingsAndAdsDecideWhichSourcesAreMuted) {
    struct Case {
        std::string name;
        std::function<void()> act;
        bool soundMuted, musicMuted;
    };
    const Case cases[] = {
        {"both settings on", [] {}, false, false},
        {"sound off silences sounds and ambience, the music plays", [] { SetSound(false); }, true, false},
        {"music off silences only the music", [] { SetMusic(false); }, false, true},
        {"an ad silences everything", [] { AdStarted::Raise(); }, true, true},
        {"the ad's end goes back to the settings",
         [] {
             // With the music off before the ad, its end must give back the sounds but not the
             // music: hence false for sound and true for music.
             SetMusic(false);
             AdStarted::Raise();
             AdFinished::Raise(AdType::Rewarded, AdResult::Watched, "Revive");
         },
         false, true},
        {"a savable change during the ad lifts its mute early",
         [] {
             // No AdFinished follows: the changed currency value alone puts the mutes back to what
             // the settings say.
             AdStarted::Raise();
             GameState::Default().Get<CurrencySavable>()->SetValue(40);
         },
         false, false},
        {"turning the sound back on takes effect at once",
         [] {
             SetSound(false);
             SetSound(true);
         },
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same components serve all cases, so each case starts with both settings on and an
        // ad's end. Otherwise the ad that one case starts and never finishes would still mute the
        // next.
        SetSound(true);
        SetMusic(true);
        AdFinished::Raise(AdType::Interstitial, AdResult::Skipped, "LevelTransition");
        c.act();
        EXPECT_EQ(currency->Source()->Mute(), c.soundMuted) << "event sound";
        EXPECT_EQ(ambient->Source()->Mute(), c.soundMuted) << "ambience";
        EXPECT_EQ(musicSource->Mute(), c.musicMuted) << "music";
    }
}

TEST_F(SoundMuteTest, MutedMusicGoesOnPlayingSilently) {
    EXPECT_THAT(Sounding(musicSource), ElementsAre("tune"));
    SetMusic(false);
    Seconds(1.0f);
    EXPECT_TRUE(musicSource->IsPlaying()) << "unmuting resumes where the music has got to";
    SetMusic(true);
    EXPECT_FALSE(musicSource->Mute());
    // A source that had stopped or started over would read close to 0; 0.9 leaves a margin below
    // the second that passed.
    EXPECT_GT(musicSource->Time(), 0.9f);
}

TEST_F(SoundMuteTest, NamedEffectsFollowTheSoundSettingButNotAds) {
    AdStarted::Raise();
    sfx->PlayUIButton();
    EXPECT_THAT(Sounding(sfx->Source()), ElementsAre("click"));
    EXPECT_FALSE(sfx->Source()->Mute());

    // Silences the click from above, so that an empty result below can't be confused with a clip
    // still running.
    sfx->Source()->Stop();
    SetSound(false);
    sfx->PlayUIButton();
    sfx->ItemLand1st(1.5f);
    EXPECT_TRUE(Sounding(sfx->Source()).empty());

    SetSound(true);
    sfx->itemLand1st = Clip("thump");
    sfx->ItemLand1st(1.5f);
    EXPECT_FLOAT_EQ(sfx->Source()->Pitch(), 1.5f);
    sfx->PlayVictory();  // an empty slot plays nothing
    EXPECT_THAT(Sounding(sfx->Source()), ElementsAre("thump"));
    EXPECT_FLOAT_EQ(sfx->Source()->Pitch(), 1.5f) << "nothing played, the pitch stays";
}

TEST_F(SoundMuteTest, AnotherSourceCanBeGivenToTheNamedEffects) {
    engine::AudioSource* other = Create("Other").AddComponent<engine::AudioSource>();
    sfx->PlaySound(Clip("pop"), 0.5f, other);
    EXPECT_THAT(Sounding(other), ElementsAre("pop"));
    EXPECT_FLOAT_EQ(other->Pitch(), 0.5f);
    EXPECT_TRUE(Sounding(sfx->Source()).empty());
    EXPECT_EQ(SFX::Instance(), sfx);
}

TEST_F(SoundMuteTest, DestroyedComponentsLetGoOfTheBus) {
    engine::DestroyImmediate(currency->GetGameObject());
    engine::DestroyImmediate(music->GetGameObject());
    engine::DestroyImmediate(ambient->GetGameObject());
    // The SFX component is still alive here, so a count of zero also shows that it doesn't listen
    // to the ad events.
    EXPECT_EQ(AdStarted::ListenerCount(), 0u);
    EXPECT_EQ(AdFinished::ListenerCount(), 0u);
    SetSound(false);  // nothing left to adjust
}

}  // namespace
