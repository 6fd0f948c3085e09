// test-libraries: game_collection
// (it raises the collection events, whose members that read a Collectible live with the model)
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/audio/event_sounds.h"
#include "game/collection/collectible.h"
#include "game/core/events/collection_events.h"
#include "game/core/events/level_events.h"
#include "game/core/events/reward_panel_requested.h"
#include "tests/game/audio/sound_fixture.h"

namespace {

using testing::ElementsAre;

class SoundEventsTest : public sound_testing::SoundTest {
protected:
    template <class T>
    T* AddSound(const std::string& clipName) {
        // The object stays inactive until its clip is set, so Awake already finds the component
        // configured, as it would in a loaded scene.
        engine::GameObject& object = CreateInactive(std::string(T::StaticClassName));
        T* sound = object.AddComponent<T>();
        sound->audioClips = {Clip(clipName)};
        object.SetActive(true);
        return sound;
    }
};

TEST_F(SoundEventsTest, EachMomentPlaysItsOwnSoundOnlyUnderItsCondition) {
    // Set before the sounds exist, so this change is not heard. It is the starting point for the
    // two currency cases, which run in order: 100 falls to 60, then rises to 90.
    GameState::Default().Get<CurrencySavable>()->SetValue(100);
    // The sounds heard are collected in this order.
    Audio* const sounds[] = {
        AddSound<CollectibleUnlockedAudio>("unlock"),  AddSound<CollectionElementFeaturedAudio>("featured"),
        AddSound<CurrencyChangedAudio>("currency"),    AddSound<LevelCompletedAudio>("win"),
        AddSound<LevelSummaryStartedAudio>("summary"), AddSound<RewardPanelRequestedAudio>("reward"),
    };
    struct Case {
        std::string name;
        std::function<void()> raise;
        std::vector<std::string> heard;
    };
    // For level progress, the win sound depends on the last two numbers being equal: 10 of 10
    // plays, while 12 of 10 and 8 of 10 stay silent. Reaching the amount counts, being beyond it
    // does not.
    const Case cases[] = {
        {"an unlock", [] { CollectibleUnlocked::Raise(engine::Ref<Collectible>()); }, {"unlock"}},
        {"a featured skin",
         [] { CollectionElementFeatured::Raise(engine::Ref<Collectible>()); },
         {"featured"}},
        {"a purchase lowers the currency",
         [] { GameState::Default().Get<CurrencySavable>()->SetValue(60); },
         {"currency"}},
        {"a reward raises it",
         [] { GameState::Default().Get<CurrencySavable>()->SetValue(90); },
         {"currency"}},
        {"another savable is not the currency",
         [] { GameState::Default().Get<RewardProgressSavable>()->SetValue(30); },
         {}},
        {"progress just complete", [] { LevelProgressAdded::Raise(4, 10, 10); }, {"win"}},
        {"progress that jumps past the required amount", [] { LevelProgressAdded::Raise(6, 12, 10); }, {}},
        {"progress short of it", [] { LevelProgressAdded::Raise(2, 8, 10); }, {}},
        {"the summary", [] { LevelSummaryStarted::Raise(); }, {"summary"}},
        {"the reward panel", [] { RewardPanelRequested::Raise(); }, {"reward"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (Audio* sound : sounds) {
            // No time passes between the cases, so a clip from the case before would still be
            // sounding.
            sound->Source()->Stop();
        }
        c.raise();
        std::vector<std::string> heard;
        // Every source is read, not just the expected one, so a component that reacts to somebody
        // else's event fails the case too.
        for (Audio* sound : sounds) {
            for (const std::string& name : Sounding(sound->Source())) {
                heard.push_back(name);
            }
        }
        EXPECT_EQ(heard, c.heard);
    }
}

TEST_F(SoundEventsTest, APlayOverlapsTheLastOneAtTheConfiguredVolumeAndVariedPitch) {
    engine::GameObject& object = CreateInactive("Sound");
    Audio* sound = object.AddComponent<Audio>();
    sound->audioClips = {Clip("a"), Clip("b"), Clip("c")};
    sound->volume = 0.4f;
    // The variation is applied around a pitch of 1, so 0.2 allows 0.8 to 1.2.
    sound->pitchVariation = 0.2f;
    object.SetActive(true);

    std::set<std::string> picked;
    // With three equally likely clips, the chance that 40 plays miss one of them is about 3 in 10
    // million.
    for (int i = 0; i < 40; ++i) {
        // Plays overlap, so without this stop the count checked below would grow with each round.
        sound->Source()->Stop();
        sound->Play();
        ASSERT_EQ(Sounding(sound->Source()).size(), 1u);
        picked.insert(Sounding(sound->Source()).front());
        EXPECT_FLOAT_EQ(sound->Source()->Volume(), 0.4f);
        EXPECT_GE(sound->Source()->Pitch(), 0.8f);
        EXPECT_LE(sound->Source()->Pitch(), 1.2f);
    }
    EXPECT_EQ(picked, (std::set<std::string>{"a", "b", "c"})) << "a random clip each time";

    sound->Source()->Stop();
    // An index picks the clip instead of chance: 2 is "c" and 0 is "a", listed in the order they
    // were started.
    sound->Play(2);
    sound->Play(0);
    EXPECT_THAT(Sounding(sound->Source()), ElementsAre("c", "a")) << "a new play does not cut the last";
}

TEST_F(SoundEventsTest, AnEmptyListOrAnEmptySlotPlaysAndReportsNothing) {
    engine::GameObject& object = CreateInactive("Sound");
    Audio* sound = object.AddComponent<Audio>();
    object.SetActive(true);
    // Capturing starts after activation, so only what the plays log is checked.
    engine::LogCapture log;
    sound->Play();
    // Two empty slots: a random pick and index 1 both land on null, while index 7 lies past the
    // end of the list.
    sound->audioClips = {nullptr, nullptr};
    sound->Play();
    sound->Play(1);
    sound->Play(7);
    EXPECT_TRUE(Sounding(sound->Source()).empty());
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FLOAT_EQ(sound->Source()->Pitch(), 1.0f) << "nothing was prepared for a play";
}

TEST_F(SoundEventsTest, AnEventSoundAddsItsOwnQuietSource) {
    // AddSound adds no audio source, so the one found below was added by the component itself.
    CurrencyChangedAudio* sound = AddSound<CurrencyChangedAudio>("coin");
    ASSERT_NE(sound->Source(), nullptr);
    EXPECT_EQ(sound->GetComponent<engine::AudioSource>(), sound->Source());
    EXPECT_FALSE(sound->Source()->PlayOnAwake());
    // The object is already active with a clip assigned, so silence here shows that waking up
    // alone starts nothing.
    EXPECT_TRUE(Sounding(sound->Source()).empty());
}

}  // namespace
