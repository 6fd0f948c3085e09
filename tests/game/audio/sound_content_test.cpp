/*
 * Instantiates the shipped audio template and checks that its components hold their clips and
 * react to events and to the sound setting. SetUp loads the template and runs one frame, after
 * which music and ambience must already sound; the tests then look up components below the root by
 * type.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/assets.h"
#include "engine/scene/template.h"
#include "game/audio/ambient_sound.h"
#include "game/audio/event_sounds.h"
#include "game/audio/music.h"
#include "game/audio/sfx.h"
#include "game/core/events/level_events.h"
#include "tests/game/audio/sound_fixture.h"

namespace {

// The shipped sound objects, as the main scene holds them.
class SoundContentTest : public sound_testing::SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        engine::AssetDatabase::UnloadAllForTesting();
        auto* source = engine::AssetDatabase::Load<engine::Template>("templates/audio/Audio.template.json");
        // A fatal failure in SetUp makes the test framework skip the test body, which would
        // otherwise use a null root.
        ASSERT_NE(source, nullptr);
        root = &engine::Instantiate(*source);
        Frames(1);
    }
    void TearDown() override {
        // The scene goes before the assets its objects may still use.
        SoundTest::TearDown();
        engine::AssetDatabase::UnloadAllForTesting();
    }
    template <class T>
    T* Find() const {
        // Null when the template lacks the component, hence the ASSERTs in the first test.
        return root->GetComponentInChildren<T>();
    }

    engine::GameObject* root = nullptr;
};

TEST_F(SoundContentTest, EveryMomentHasItsClipAndTheMusicAndAmbienceStartAtOnce) {
    const std::pair<Audio*, const char*> moments[] = {
        {Find<CollectibleUnlockedAudio>(), "unlock"},
        {Find<CollectionElementFeaturedAudio>(), "featured"},
        {Find<CurrencyChangedAudio>(), "currency_changed"},
        {Find<LevelCompletedAudio>(), "level_win"},
        {Find<LevelSummaryStartedAudio>(), "summary"},
        {Find<RewardPanelRequestedAudio>(), "reward"},
    };
    for (const auto& [sound, clip] : moments) {
        ASSERT_NE(sound, nullptr) << clip;
        // Checked before the element is read, as indexing an empty vector is undefined.
        ASSERT_EQ(sound->audioClips.size(), 1u) << clip;
        ASSERT_NE(sound->audioClips[0], nullptr) << clip;
        EXPECT_EQ(sound->audioClips[0]->GetName(), clip);
    }

    Music* music = Find<Music>();
    ASSERT_NE(music, nullptr);
    EXPECT_THAT(Sounding(music->Source()), testing::ElementsAre("music"));
    EXPECT_TRUE(music->Source()->Loop());

    AmbientSound* ambient = Find<AmbientSound>();
    ASSERT_NE(ambient, nullptr);
    EXPECT_THAT(Sounding(ambient->Source()), testing::ElementsAre("ambient"));
    // An interval near zero would start new plays in quick succession and pile them up.
    EXPECT_GT(ambient->Interval(), 1.0f) << "the ambience overlaps itself only for the transition";

    SFX* sfx = SFX::Instance();
    ASSERT_NE(sfx, nullptr);
    for (engine::AudioClip* slot :
         {sfx->itemLand1st, sfx->itemLand2ndOK, sfx->itemLand2ndFAIL, sfx->boxMoveOut, sfx->bonusMode,
          sfx->goldClick, sfx->goldLand, sfx->victory, sfx->defeat, sfx->uiButton}) {
        EXPECT_NE(slot, nullptr);
    }
}

TEST_F(SoundContentTest, TheSummaryPlaysItsSoundAndSoundOffSilencesItButNotTheMusic) {
    LevelSummaryStarted::Raise();
    // No frame runs after Raise, so the sound has to start within that call.
    EXPECT_THAT(Sounding(Find<LevelSummaryStartedAudio>()->Source()), testing::ElementsAre("summary"));
    SetSound(false);
    EXPECT_TRUE(Find<LevelSummaryStartedAudio>()->Source()->Mute());
    EXPECT_FALSE(Find<Music>()->Source()->Mute());
}

}  // namespace
