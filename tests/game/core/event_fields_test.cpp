/*
 * Pins down how events turn into text: the JSON line for printing, the parameters for analytics
 * and the flag that marks an event for analytics. A table holds one event per row with its
 * expected texts, and a single loop runs all three checks on it. Two shorter tests cover the level
 * number shown to players and the integers behind LevelResult.
 */
#include "game/core/event_fields.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "game/core/events/daily_activity_events.h"
#include "game/core/events/level_events.h"
#include "game/core/events/save_events.h"
#include "game/core/savables.h"

namespace {

using Cindrel::Internal::AbstractEvent;

struct PrintCase {
    std::string label;
    // Builds the event when the loop reaches its row, so a row holds a recipe and not a live
    // event.
    std::function<std::shared_ptr<const AbstractEvent>()> make;
    std::string line;        // as --print-events writes it
    // May hold fewer fields than the line: LevelStarted prints three but reports LevelIndex alone.
    std::string parameters;  // what analytics reports
    // Cannot be told from the parameters, because ReviveUsed and ReviveDeclined are analytics
    // events with an empty object.
    bool analytics;
};

TEST(EventFieldsTest, EveryEventClassListsItsPayloadInConstructorOrder) {
    // The rows also fix how values are written. An enum appears by name, a vector as an array of
    // three numbers, and a savable or an inner event by its class name alone. A float keeps its
    // short form: 0.1f must print as 0.1, although widening it to double and printing that would
    // give 0.10000000149011612.
    const PrintCase cases[] = {
        {"level start request", [] { return std::make_shared<const LevelStartRequested>(3); },
         R"({"event":"LevelStartRequested","Index":3})", "{}", false},
        {"level started", [] { return std::make_shared<const LevelStarted>(0, 0, 1.0f); },
         R"({"event":"LevelStarted","LevelIndex":0,"RequiredProgress":0,"Difficulty":1.0})",
         R"({"LevelIndex":0})", true},
        {"level finished",
         [] { return std::make_shared<const LevelFinished>(3, LevelResult::Completed, 120); },
         R"({"event":"LevelFinished","LevelIndex":3,"LevelResult":"Completed","TotalScore":120})",
         R"({"LevelIndex":3,"LevelResult":"Completed","TotalScore":120})", true},
        {"progress", [] { return std::make_shared<const LevelProgressAdded>(5, 15, 100); },
         R"({"event":"LevelProgressAdded","Progress":5,"TotalProgress":15,"RequiredProgress":100})", "{}",
         false},
        {"score",
         [] { return std::make_shared<const ScoreAdded>(-10, 20, engine::Vector3(1.5f, 0.1f, -2.0f)); },
         R"({"event":"ScoreAdded","Score":-10,"TotalScore":20,"SourcePosition":[1.5,0.1,-2.0]})", "{}",
         false},
        {"combo", [] { return std::make_shared<const ComboMultiplierChanged>(4); },
         R"({"event":"ComboMultiplierChanged","ComboMultiplier":4})", R"({"ComboMultiplier":4})", true},
        {"pause", [] { return std::make_shared<const PauseToggled>(true); },
         R"({"event":"PauseToggled","IsPaused":true})", "{}", false},
        {"daily", [] { return std::make_shared<const DailyActivityDetected>(true, 2); },
         R"({"event":"DailyActivityDetected","IsFirstDailySession":true,"ConsecutiveDaysCount":2})",
         R"({"IsFirstDailySession":true,"ConsecutiveDaysCount":2})", true},
        {"revive used", [] { return std::make_shared<const ReviveUsed>(); }, R"({"event":"ReviveUsed"})",
         "{}", true},
        {"revive declined", [] { return std::make_shared<const ReviveDeclined>(); },
         R"({"event":"ReviveDeclined"})", "{}", true},
        {"summary started", [] { return std::make_shared<const LevelSummaryStarted>(); },
         R"({"event":"LevelSummaryStarted"})", "{}", false},
        {"summary finished", [] { return std::make_shared<const LevelSummaryFinished>(); },
         R"({"event":"LevelSummaryFinished"})", "{}", false},
        {"transition started", [] { return std::make_shared<const LevelTransitionStarted>(); },
         R"({"event":"LevelTransitionStarted"})", "{}", false},
        {"transition finished", [] { return std::make_shared<const LevelTransitionFinished>(); },
         R"({"event":"LevelTransitionFinished"})", "{}", false},
        {"prefs changed", [] { return std::make_shared<const PrefsChanged>(); },
         R"({"event":"PrefsChanged"})", "{}", false},
        {"savable changed",
         [] { return std::make_shared<const SavableChanged>(std::make_shared<CurrencySavable>()); },
         R"({"event":"SavableChanged","Savable":"CurrencySavable"})", "{}", false},
        {"processed",
         [] { return std::make_shared<const Cindrel::EventProcessed>(std::make_shared<const ReviveUsed>()); },
         R"({"event":"EventProcessed","InnerEvent":"ReviveUsed"})", "{}", false},
    };
    for (const PrintCase& c : cases) {
        SCOPED_TRACE(c.label);
        const auto event = c.make();
        // Compared as text, so the order of the fields counts as well as their values, with
        // "event" in front.
        EXPECT_EQ(Cindrel::EventToJsonLine(*event), c.line);
        // Order matters here too: an object with sorted keys would put ConsecutiveDaysCount before
        // IsFirstDailySession and fail the daily row.
        EXPECT_EQ(Cindrel::EventAnalyticsParameters(*event).dump(), c.parameters);
        EXPECT_EQ(event->IsAnalyticsEvent(), c.analytics);
    }
}

// The payload keeps counting from zero, as the "LevelIndex":0 of the table shows; DisplayIndex
// adds one, so index 4 is shown as 5.
TEST(EventFieldsTest, LevelEventsDisplayTheIndexFromOne) {
    EXPECT_EQ(LevelStarted(0, 0, 1.0f).DisplayIndex(), 1);
    EXPECT_EQ(LevelFinished(4, LevelResult::Failed, 0).DisplayIndex(), 5);
}

// The printed lines use the names, so the table would not notice if the enumerators were
// reordered; this test does.
TEST(EventFieldsTest, LevelResultKeepsItsIntegerValues) {
    EXPECT_EQ(static_cast<int>(LevelResult::Failed), 0);
    EXPECT_EQ(static_cast<int>(LevelResult::Completed), 1);
    EXPECT_EQ(static_cast<int>(LevelResult::Exited), 2);
}

}  // namespace
