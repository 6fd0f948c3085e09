/*
 * Checks that a feedback moment turns into haptic calls and sounding clips, and that the table
 * behind it loads from JSON under strict rules. PlayFeedback picks the table entries of a moment;
 * each vibration travels as a VibrationRequested event to the VibrationsManager and on to the
 * haptics device, while clips go to the audio source beside the manager. The tests read both ends,
 * through Haptics and Sounding. The content fixture keeps this scene and points the asset database
 * at the shipped content or at a scratch file. The event, the device and the content root are
 * static, so tests that change them put them back.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/audio_module.h"
#include "engine/audio/null_audio_device.h"
#include "engine/core/content_error.h"
#include "engine/core/log.h"
#include "engine/core/state_reset.h"
#include "engine/platform/preference_store.h"
#include "engine/scene/assets.h"
#include "game/audio/feedback_event_manager.h"
#include "game/audio/feedback_placement_data.h"
#include "game/audio/audio_module.h"
#include "game/core/events/vibration_requested.h"
#include "game/audio/vibrations_manager.h"
#include "game/core/core_module.h"
#include "game/core/savable_set.h"
#include "game/core/savables.h"
#include "sdk/haptics/desktop_haptics.h"
#include "tests/support/headless_scene.h"

namespace {

using Type = FeedbackEventData::FeedbackEventType;
using Call = sdk::DesktopHaptics::Call;
using testing::ElementsAre;

class FeedbackTest : public testing_support::HeadlessScene {
protected:
    void SetUp() override {
        HeadlessScene::SetUp();
        // Settings live in memory, so a test that switches vibrations off leaves nothing on disk
        // for the next run.
        engine::PreferenceStore::OpenInMemory();
        engine::RegisterAudioTypes();
        RegisterCoreTypes();
        RegisterGameAudioTypes();
        engine::StateReset::RunAll();
        engine::AudioSystem::Use(std::make_unique<engine::NullAudioDevice>());
        for (const char* name : {"thud", "crack", "tick"}) {
            // 500 zero samples at 1000 per second make half a second of silence. No test runs a
            // frame between playing and checking, so a started clip is still sounding when it is
            // read.
            clips.push_back(std::make_unique<engine::AudioClip>(name, 1000, 1, std::vector<int16_t>(500, 0)));
        }
        // WallHit appears twice with another moment in between, so a lookup that stops at the
        // first match, or expects matches side by side, fails the tests. The last entry has no
        // clip.
        table.feedbacks = {
            {Type::WallHit, VibrationType::HeavyImpact, Clip("thud")},
            {Type::Collect, VibrationType::None, Clip("tick")},
            {Type::WallHit, VibrationType::Failure, Clip("crack")},
            {Type::UiButtonClicked, VibrationType::Selection, nullptr},
        };
        engine::GameObject& object = Create("Feedback");
        source = object.AddComponent<engine::AudioSource>();
        manager = object.AddComponent<FeedbackEventManager>();
        manager->feedbackPlacementData = &table;
        // Sits on its own object so that a test can destroy it and keep the feedback manager.
        Create("Vibrations").AddComponent<VibrationsManager>();
    }

    // Returns null for an unknown name. The pointers stay valid while the vector grows, because it
    // holds the clips through unique_ptr.
    engine::AudioClip* Clip(const std::string& name) {
        for (const auto& clip : clips) {
            if (clip->GetName() == name) {
                return clip.get();
            }
        }
        return nullptr;
    }
    std::vector<std::string> Sounding() const {
        std::vector<std::string> names;
        for (const engine::AudioClip* clip : source->SoundingClips()) {
            names.push_back(clip->GetName());
        }
        return names;
    }
    // Refers to the desktop device's live call list, not to a copy, so a later call shows what has
    // been added since.
    static const std::vector<Call>& Haptics() { return sdk::Haptics::Desktop().Calls(); }

    std::vector<std::unique_ptr<engine::AudioClip>> clips;
    FeedbackPlacementData table;
    engine::AudioSource* source = nullptr;
    FeedbackEventManager* manager = nullptr;
};

TEST_F(FeedbackTest, EveryEntryOfTheMomentVibratesAndPlaysItsClipInTableOrder) {
    struct Case {
        const char* name;
        Type type;
        std::vector<Call> haptics;
        std::vector<std::string> clips;
    };
    const Case cases[] = {
        {"two entries for one moment",
         Type::WallHit,
         {{sdk::HapticType::HeavyImpact, false}, {sdk::HapticType::Failure, false}},
         {"thud", "crack"}},
        {"no vibration still calls the library with its no-haptic type",
         Type::Collect,
         {{sdk::HapticType::None, false}},
         {"tick"}},
        {"an entry without a clip only vibrates",
         Type::UiButtonClicked,
         {{sdk::HapticType::Selection, false}},
         {}},
        {"a moment without entries does nothing", Type::Placement1, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one scene, so clips and haptic calls of the case before are cleared
        // first; otherwise "crack" from the first case would show up in the second.
        source->Stop();
        sdk::Haptics::Desktop().Clear();
        // An assertion rather than an expectation, because the next line plays through this
        // instance.
        ASSERT_EQ(FeedbackEventManager::instance.Get(), manager);
        FeedbackEventManager::instance->PlayFeedback(c.type);
        EXPECT_EQ(Haptics(), c.haptics);
        EXPECT_EQ(Sounding(), c.clips);
    }
}

TEST_F(FeedbackTest, WithVibrationsOffTheClipsStillPlay) {
    GameSettings::Default().Get<VibrationsSettingSavable>()->SetValue(false);
    manager->PlayFeedback(Type::WallHit);
    EXPECT_TRUE(Haptics().empty());
    EXPECT_THAT(Sounding(), ElementsAre("thud", "crack"));

    // Raising the event directly shows that the listener still works once the setting is back on.
    // The list holds LightImpact alone, so the two requests made while it was off were dropped and
    // not kept for later.
    GameSettings::Default().Get<VibrationsSettingSavable>()->SetValue(true);
    VibrationRequested::Raise(VibrationType::LightImpact);
    EXPECT_THAT(Haptics(), ElementsAre(Call{sdk::HapticType::LightImpact, false}));
}

TEST_F(FeedbackTest, AVibrationRequestedInsideADeliveryFollowsIt) {
    // Starts at -1, a value no list size can have, so a listener that never ran is told apart from
    // one that saw no calls.
    int requestsWhenClipStarted = -1;
    struct Raiser {
        FeedbackEventManager* feedback;
        int* seen;
        void operator()(const VibrationRequested& request) const {
            // The nested request also reaches this listener. Reacting to Success alone keeps it
            // from calling PlayFeedback again without end.
            if (request.VibrationType == VibrationType::Success) {
                feedback->PlayFeedback(Type::Collect);
                *seen = static_cast<int>(Haptics().size());
            }
        }
    } raiser{manager, &requestsWhenClipStarted};
    // Added after the VibrationsManager of SetUp, so Success is already in the call list when this
    // listener runs. The nested None request has to wait, which makes the count 1; delivered at
    // once, it would make 2.
    VibrationRequested::AddListener(raiser);

    VibrationRequested::Raise(VibrationType::Success);

    EXPECT_EQ(requestsWhenClipStarted, 1) << "the nested request waits for the running delivery";
    EXPECT_THAT(Haptics(),
                ElementsAre(Call{sdk::HapticType::Success, false}, Call{sdk::HapticType::None, false}));
    EXPECT_THAT(Sounding(), ElementsAre("tick"));
    // The listener holds a pointer to a local variable and the event outlives the test, so it has
    // to be taken off before returning.
    VibrationRequested::RemoveListener(raiser);
}

TEST_F(FeedbackTest, ADeviceInstalledForThePhoneReceivesTheHaptics) {
    struct Phone : sdk::HapticsDevice {
        std::vector<Call> calls;
        void Play(sdk::HapticType type, bool allowFallback) override {
            calls.push_back({type, allowFallback});
        }
    } phone;
    // Takes the place of the desktop device, whose call list therefore stays empty below.
    sdk::Haptics::SetDevice(&phone);

    manager->PlayFeedback(Type::UiButtonClicked);

    EXPECT_THAT(phone.calls, ElementsAre(Call{sdk::HapticType::Selection, false}));
    EXPECT_TRUE(Haptics().empty());
    // The device is a local variable, so it must be uninstalled before it goes out of scope. The
    // checks above are expectations, which carry on after a failure, so this line is still
    // reached.
    sdk::Haptics::SetDevice(nullptr);
}

TEST_F(FeedbackTest, DestroyedComponentsLetGo) {
    engine::DestroyImmediate(GetScene().FindObjectOfType<VibrationsManager>()->GetGameObject());
    // Zero also shows that the VibrationsManager was the only listener and that the feedback
    // manager, still alive here, does not listen.
    EXPECT_EQ(VibrationRequested::ListenerCount(), 0u);
    engine::DestroyImmediate(manager->GetGameObject());
    EXPECT_FALSE(FeedbackEventManager::instance);
}

TEST_F(FeedbackTest, AManagerWithoutTableOrSourceStaysQuiet) {
    // Capturing starts before the component is added, because the warning is logged during
    // AddComponent.
    engine::LogCapture log;
    engine::GameObject& bare = Create("Bare");
    FeedbackEventManager* quiet = bare.AddComponent<FeedbackEventManager>();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "has no AudioSource"));
    EXPECT_EQ(FeedbackEventManager::instance.Get(), quiet) << "the last one created wins";

    quiet->PlayFeedback(Type::WallHit);
    quiet->feedbackPlacementData = &table;
    quiet->PlayFeedback(Type::WallHit);
    // The first call had no table and added nothing; the second found the two WallHit entries. A
    // total of 2 therefore covers both calls.
    EXPECT_EQ(Haptics().size(), 2u) << "vibrations need no audio source";
    EXPECT_TRUE(Sounding().empty());
}

// The shipped table and the rules its file must follow.
class FeedbackContentTest : public FeedbackTest {
protected:
    void SetUp() override {
        FeedbackTest::SetUp();
        engine::AssetDatabase::UnloadAllForTesting();
    }
    void TearDown() override {
        FeedbackTest::TearDown();
        engine::AssetDatabase::UnloadAllForTesting();
        // The content root is shared by the whole process, so it goes back to the shipped content
        // before the scratch folder is deleted.
        engine::AssetDatabase::SetContentRoot(std::string(SIZESHIFT_SOURCE_DIR) + "/content");
        // Empty when the test never called LoadScratch; then there is nothing to remove.
        if (!scratch.empty()) {
            std::filesystem::remove_all(scratch);
        }
    }
    // Wraps a JSON array in a complete table asset and loads it. The path is the same on every
    // call, so a test that loads twice has to unload in between. Content errors pass through to
    // the caller.
    FeedbackPlacementData* LoadScratch(const std::string& feedbacks) {
        scratch = std::filesystem::temp_directory_path() /
                  ("sizeshift-feedback-" + std::to_string(::getpid()) + "-" +
                   testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(scratch / "feedback");
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before it is loaded.
        std::ofstream(scratch / "feedback/table.asset.json")
            << R"({"$class": "FeedbackPlacementData", "feedbacks": )" << feedbacks << "}";
        engine::AssetDatabase::SetContentRoot(scratch.string());
        return engine::AssetDatabase::Load<FeedbackPlacementData>("feedback/table.asset.json");
    }
    std::filesystem::path scratch;
};

TEST_F(FeedbackContentTest, TheShippedTableGivesEveryRequestedMomentAVibrationAndASound) {
    engine::AssetDatabase::SetContentRoot(std::string(SIZESHIFT_SOURCE_DIR) + "/content");
    const auto tables = engine::AssetDatabase::LoadAll<FeedbackPlacementData>();
    // Stops the test here if the count is wrong, since front() on an empty list is undefined.
    ASSERT_EQ(tables.size(), 1u);
    std::set<Type> covered;
    for (const FeedbackEventData& entry : tables.front()->feedbacks) {
        EXPECT_NE(entry.vibrationType, VibrationType::None) << engine::EnumName(entry.feedbackEventType);
        EXPECT_NE(entry.audioClip, nullptr) << engine::EnumName(entry.feedbackEventType);
        covered.insert(entry.feedbackEventType);
    }
    // A moment outside this list may lack an entry without failing the test; one that gets
    // requested in the game has to be added here to be checked.
    for (Type requested : {Type::UiButtonClicked, Type::RewardClaim, Type::Transform, Type::Collect,
                           Type::WallDestroy, Type::WallHit, Type::TransformCloud, Type::OrganCrush,
                           Type::PraiseSmash, Type::PraiseLastMoment, Type::PraiseStreak, Type::FinishBonusStep,
                           Type::FinishBonusScore}) {
        EXPECT_TRUE(covered.contains(requested)) << engine::EnumName(requested);
    }
}

TEST_F(FeedbackContentTest, ReadsEntriesByNameWithAnOptionalClip) {
    // The first entry leaves the clip key out and the second sets it to null; both forms have to
    // load.
    const FeedbackPlacementData* loaded = LoadScratch(R"([
        {"feedbackEventType": "OrganCrush", "vibrationType": "LightImpact"},
        {"feedbackEventType": "Transform", "vibrationType": "MediumImpact", "audioClip": null}
    ])");
    ASSERT_EQ(loaded->feedbacks.size(), 2u);
    EXPECT_EQ(loaded->feedbacks[0].feedbackEventType, Type::OrganCrush);
    EXPECT_EQ(loaded->feedbacks[0].vibrationType, VibrationType::LightImpact);
    EXPECT_EQ(loaded->feedbacks[1].feedbackEventType, Type::Transform);
    EXPECT_EQ(loaded->feedbacks[1].audioClip, nullptr);
}

TEST_F(FeedbackContentTest, BadEntriesNameTheFieldAndWhatWasExpected) {
    struct Case {
        const char* feedbacks;
        const char* field;
        const char* problem;
    };
    // The error points at the key when a value or key is wrong, and at the whole entry when the
    // moment is missing or the entry is no object. For a misspelt name the message has to contain
    // a valid one: "WallBump" brings up "WallHit".
    const Case cases[] = {
        {R"([{"feedbackEventType": "WallBump"}])", "feedbacks[0].feedbackEventType", "WallHit"},
        {R"([{"feedbackEventType": "WallHit", "vibration": "Success"}])", "feedbacks[0].vibration",
         "vibrationType"},
        {R"([{"vibrationType": "Success"}])", "feedbacks[0]", "feedbackEventType"},
        {R"(["WallHit"])", "feedbacks[0]", "feedback entry"},
        {R"([{"feedbackEventType": "WallHit", "audioClip": "sounds/missing.wav"}])", "feedbacks[0].audioClip",
         "missing.wav"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.feedbacks);
        // Each case rewrites the same file, so the database must forget the last one before it
        // reads the new text.
        engine::AssetDatabase::UnloadAllForTesting();
        try {
            (void)LoadScratch(c.feedbacks);
            // Reached only when the load did not throw.
            ADD_FAILURE() << "loaded";
        } catch (const engine::ContentError& error) {
            EXPECT_EQ(error.Field(), c.field);
            EXPECT_THAT(std::string(error.what()), testing::HasSubstr(c.problem));
            EXPECT_THAT(error.File(), testing::HasSubstr("table.asset.json"));
        }
    }
}

}  // namespace
