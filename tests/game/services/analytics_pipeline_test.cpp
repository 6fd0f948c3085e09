/*
 * Raises game events at a live GameAnalyticsManager and checks the records that come out, from the
 * event's own marked members to the global parameters added to them. The serializer and the
 * unlock-progress calculation are also called directly. Comparing whole parameter maps makes an
 * unexpected key fail a test just as a missing one does. Saved state has to be in place before the
 * raise, because the global values are read while the record is made.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/collection/collectible.h"
#include "game/core/events/collection_events.h"
#include "game/core/events/daily_activity_events.h"
#include "game/core/events/level_events.h"
#include "game/core/events/ad_events.h"
#include "game/services/analytics_serializer.h"
#include "game/core/events/rate_events.h"
#include "tests/game/services/analytics_fixture.h"

namespace {

using analytics_testing::Parameters;

class AnalyticsPipelineTest : public analytics_testing::AnalyticsTest {};

TEST_F(AnalyticsPipelineTest, AFinishedLevelReportsItsOwnThreeParametersAndTheTwoGlobalOnes) {
    // The "None" skin does not count towards progress, which leaves four. With Skin2 unlocked
    // below, that gives 1 / 4, reported as "0.25".
    WriteCollection({"Currency", "Currency", "RewardProgress", "RewardProgress", "None"});
    GameState::Default().Get<CurrencySavable>()->SetValue(50);
    // Differs from the 3 carried by the event, so the result shows which of the two reaches the
    // record.
    GameState::Default().Get<LevelIndexSavable>()->SetValue(7);
    GameState::Default().Get<CollectionSavable>()->Unlock("Skin2");
    MakePipeline();

    LevelFinished::Raise(3, LevelResult::Completed, 120);

    // Has to be fatal: with no record, the index below would read past the end of an empty vector.
    ASSERT_EQ(Records().size(), 1u);
    EXPECT_EQ(Records()[0].eventId, "LevelFinished");
    EXPECT_EQ(Records()[0].parameters, (Parameters{{"LevelIndex", "3"},
                                                   {"LevelResult", "Completed"},
                                                   {"TotalScore", "120"},
                                                   {"Currency", "50"},
                                                   {"UnlockProgress", "0.25"}}))
        << "the event's own LevelIndex wins over the saved one";
}

struct ReportedCase {
    // Used both as the expected event id and as the gtest case name, so it must equal the class
    // name, be unique and contain only characters gtest accepts.
    std::string name;
    // Each event class has its own Raise signature, so a case wraps its call in a function. It
    // runs inside the test body, once the pipeline is listening.
    std::function<void()> raise;
    Parameters parameters;
};

class ReportedEventsTest : public AnalyticsPipelineTest, public testing::WithParamInterface<ReportedCase> {};

TEST_P(ReportedEventsTest, EachMarkedClassReportsExactlyItsMarkedMembersAsText) {
    // The global parameters are left out, so the map holds the event's own members and nothing
    // else.
    MakePipeline(false);
    GetParam().raise();
    ASSERT_EQ(Records().size(), 1u) << "one record, and none for the record itself";
    EXPECT_EQ(Records()[0].eventId, GetParam().name);
    EXPECT_EQ(Records()[0].parameters, GetParam().parameters);
}

// Arguments missing from an expected map belong to unreported members: LevelStarted::Raise(2, 5,
// 1.5f) gives LevelIndex "2" alone. Numbers and booleans become plain text and enumerations their
// names. An event without reported members, such as ReviveUsed, still makes a record, with an
// empty map.
INSTANTIATE_TEST_SUITE_P(
    Catalogue, ReportedEventsTest,
    testing::Values(
        ReportedCase{"LevelStarted", [] { LevelStarted::Raise(2, 5, 1.5f); }, {{"LevelIndex", "2"}}},
        ReportedCase{"LevelFinished",
                     [] { LevelFinished::Raise(0, LevelResult::Exited, 0); },
                     {{"LevelIndex", "0"}, {"LevelResult", "Exited"}, {"TotalScore", "0"}}},
        ReportedCase{
            "ComboMultiplierChanged", [] { ComboMultiplierChanged::Raise(3); }, {{"ComboMultiplier", "3"}}},
        ReportedCase{"ReviveUsed", [] { ReviveUsed::Raise(); }, {}},
        ReportedCase{"ReviveDeclined", [] { ReviveDeclined::Raise(); }, {}},
        ReportedCase{"DailyActivityDetected",
                     [] { DailyActivityDetected::Raise(true, 4); },
                     {{"IsFirstDailySession", "true"}, {"ConsecutiveDaysCount", "4"}}},
        ReportedCase{"RatingSubmitted", [] { RatingSubmitted::Raise(4); }, {{"Rating", "4"}}},
        ReportedCase{"CollectionPanelRequested", [] { CollectionPanelRequested::Raise(); }, {}},
        ReportedCase{"AdRequested",
                     [] { AdRequested::Raise(AdType::Rewarded, "Revive", true); },
                     {{"AdType", "Rewarded"}, {"SourceId", "Revive"}}},
        ReportedCase{"AdFinished",
                     [] { AdFinished::Raise(AdType::Interstitial, AdResult::NotReady, "LevelTransition"); },
                     {{"AdType", "Interstitial"}, {"AdResult", "NotReady"}, {"SourceId", "LevelTransition"}}},
        ReportedCase{
            "AdLureShown", [] { AdLureShown::Raise("GainCurrency"); }, {{"SourceId", "GainCurrency"}}},
        ReportedCase{"NoAdsPurchaseRequested", [] { NoAdsPurchaseRequested::Raise(); }, {}},
        ReportedCase{"NoAdsPurchaseCompleted", [] { NoAdsPurchaseCompleted::Raise(); }, {}}),
    [](const testing::TestParamInfo<ReportedCase>& param) { return param.param.name; });

TEST_F(AnalyticsPipelineTest, AnUnlockReportsTheSkinsIdAndTypeButNotTheSkinItself) {
    MakePipeline(false);
    // The id comes from the object's name without the "(Clone)" suffix, so this skin is reported
    // as "BigKing".
    Collectible* skin = Create("BigKing(Clone)").AddComponent<Collectible>();
    skin->type = CollectibleType::Currency;
    CollectibleUnlocked::Raise(engine::Ref<Collectible>(skin));
    ASSERT_EQ(Records().size(), 1u);
    EXPECT_EQ(Records()[0].parameters,
              (Parameters{{"CollectibleId", "BigKing"}, {"CollectibleType", "Currency"}}));
}

TEST_F(AnalyticsPipelineTest, UnmarkedClassesAndTheRecordsThemselvesAreNeverReported) {
    MakePipeline();
    LevelStartRequested::Raise(1);
    LevelProgressAdded::Raise(1, 2, 3);
    ScoreAdded::Raise(5, 10, engine::Vector3(0.0f));
    PauseToggled::Raise(true);
    AdStarted::Raise();
    LevelSummaryStarted::Raise();
    CollectionElementFeatured::Raise(engine::Ref<Collectible>());
    GameState::Default().Get<CurrencySavable>()->SetValue(9);  // a SavableChanged
    AnalyticsParameterRegistered::Raise("Extra", [] { return std::string("x"); });
    EXPECT_TRUE(Records().empty());

    // A record raised by hand reaches the recorder directly. A count of one therefore shows that
    // the manager did not answer it with a record of its own, which could otherwise go on without
    // end.
    AnalyticsEventInvoked::Raise("Custom", Parameters{{"a", "b"}});
    EXPECT_EQ(Records().size(), 1u) << "the raised record only, nothing made of it";
}

// An unmarked class gives an empty optional, which differs from the empty map of a marked class
// without reported members. The events are wrapped by hand here, so neither the bus nor a manager
// takes part.
TEST_F(AnalyticsPipelineTest, TheSerializerGivesNothingForAnUnmarkedClass) {
    using Analytics::Internal::AnalyticsEventSerializer;
    const auto unmarked = std::make_shared<const LevelStartRequested>(4);
    EXPECT_FALSE(AnalyticsEventSerializer::Serialize(Cindrel::EventProcessed(unmarked)).has_value());
    const auto marked = std::make_shared<const LevelStarted>(4, 0, 1.0f);
    const auto serialized = AnalyticsEventSerializer::Serialize(Cindrel::EventProcessed(marked));
    ASSERT_TRUE(serialized.has_value());
    EXPECT_EQ(serialized->EventId, "LevelStarted");
    EXPECT_EQ(serialized->Parameters, (Parameters{{"LevelIndex", "4"}}));
}

TEST_F(AnalyticsPipelineTest, AParameterRegisteredTwiceIsAddedOnceWithTheFirstValue) {
    GameAnalyticsManager& manager = MakePipeline(false);
    AnalyticsParameterRegistered::Raise("Mode", [] { return std::string("first"); });
    AnalyticsParameterRegistered::Raise("Mode", [] { return std::string("second"); });
    // Both registrations stay in the list; the duplicate name is settled when a record is built,
    // where the first value wins.
    EXPECT_EQ(manager.RegisteredParameters().size(), 2u);
    ReviveUsed::Raise();
    ASSERT_EQ(Records().size(), 1u);
    EXPECT_EQ(Records()[0].parameters, (Parameters{{"Mode", "first"}}));
}

TEST_F(AnalyticsPipelineTest, GlobalValuesAreReadAfterTheEventsOwnListenersHadTheirEffect) {
    MakePipeline();
    struct Payout {
        void operator()(const AdFinished&) const {
            GameState::Default().Get<CurrencySavable>()->SetValue(200);
        }
    } payout;
    // This listener joins after the manager was started, yet the record below holds its 200. The
    // manager must therefore read the global values once the event's listeners are done, not in
    // order of registration.
    AdFinished::AddListener(payout);
    AdFinished::Raise(AdType::Rewarded, AdResult::Watched, "MultiplyCurrency");
    AdFinished::RemoveListener(payout);
    ASSERT_EQ(Records().size(), 1u);
    EXPECT_EQ(Records()[0].parameters.at("Currency"), "200");
    // AdFinished has no LevelIndex of its own, so the saved one fills in, and nothing has been
    // saved in this test.
    EXPECT_EQ(Records()[0].parameters.at("LevelIndex"), "0");
    EXPECT_FALSE(Records()[0].parameters.contains("UnlockProgress")) << "no collection in this content";
}

TEST_F(AnalyticsPipelineTest, UnlockProgressFollowsTheCollectionAndIsNaNForNoneSkinsOnly) {
    struct Case {
        std::vector<std::string> types;
        std::vector<std::string> unlocked;
        std::string progress;
    };
    // Progress is the number of unlocked skins over the number whose type is not None, with two
    // decimals. One of three gives "0.33"; in the third case the None skin is left out, so two of
    // two give "1.00".
    const Case cases[] = {
        {{"None", "None"}, {}, "NaN"},
        {{"Currency", "RewardProgress", "Currency"}, {"Skin0"}, "0.33"},
        {{"Currency", "None", "RewardProgress"}, {"Skin0", "Skin2"}, "1.00"},
        {{"Currency", "RewardProgress"}, {}, "0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        // Each round writes another collection to the same path, so the loaded one must be dropped
        // or the calculation would still see the previous round's skins.
        engine::AssetDatabase::UnloadAllForTesting();
        std::filesystem::remove_all(root / "content");
        WriteCollection(c.types);
        TemplateAnalyticsParameters* parameters =
            Create("Parameters").AddComponent<TemplateAnalyticsParameters>();
        for (const std::string& id : c.unlocked) {
            GameState::Default().Get<CollectionSavable>()->Unlock(id);
        }
        EXPECT_EQ(parameters->CalculateUnlockProgress(), c.progress);
        engine::DestroyImmediate(parameters->GetGameObject());
        // Clears the unlocks along with the cached game state. Otherwise Skin0 from an earlier
        // round would still be unlocked in the last one and turn its "0.00" into "0.50".
        engine::PreferenceStore::OpenInMemory();
        GameState::ResetForTests();
    }
}

TEST_F(AnalyticsPipelineTest, ADestroyedManagerReportsNothingMore) {
    GameAnalyticsManager& manager = MakePipeline();
    // The fixture's recorder is still on the bus after this, so an empty list means that no record
    // was raised at all.
    engine::DestroyImmediate(manager.GetGameObject());
    LevelStarted::Raise(0, 0, 1.0f);
    EXPECT_TRUE(Records().empty());
}

}  // namespace
