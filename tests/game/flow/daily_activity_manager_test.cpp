/*
 * Checks how DailyActivityManager compares the stored time of the last session with the clock, and
 * the date type used for it. A test puts a session text and a day count into Prefs, sets the
 * clock, adds the component and runs frames. The manager then raises DailyActivityDetected, which
 * a Recorder collects, and stores the new time and count. Preferences, clock and recorder
 * therefore have to be ready before the launch. The LocalDateTime tests need no scene.
 */
#include "game/flow/daily_activity_manager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/log.h"
#include "game/core/events/daily_activity_events.h"
#include "game/core/prefs.h"
#include "game/flow/local_date_time.h"
#include "tests/game/flow/flow_fixture.h"

namespace {

// A bad text is reported as a failure but still yields a default date, because ASSERT_TRUE cannot
// be used in a function that returns a value.
LocalDateTime At(const char* text) {
    std::optional<LocalDateTime> parsed = LocalDateTime::Parse(text);
    EXPECT_TRUE(parsed.has_value()) << text;
    return parsed.value_or(LocalDateTime{});
}

class DailyActivityTest : public FlowScene {
protected:
    void SetClock(const char* text) {
        now = At(text);
        // The clock reads the member at each call and refers to this fixture, so it can be used
        // only while the fixture lives.
        LocalDateTime::SetClockForTests([this] { return now; });
    }

    // Creates the component and runs frames until its detection has been raised.
    void Launch() {
        Create("Daily").AddComponent<DailyActivityManager>();
        // The first frame starts the component and the detection follows in the second, so a
        // single frame would raise nothing.
        Frames(2);
    }

    LocalDateTime now;
};

TEST_F(DailyActivityTest, DetectsTheFirstSessionOfTheDayAndTheStreak) {
    struct Case {
        const char* name;
        std::optional<std::string> lastSession;  // absent key when empty
        std::optional<int> storedCount;
        const char* now;
        bool firstDailySession;
        int count;
    };
    // The calendar date decides, not the hours passed. From 12/16 23:59:00 to 12/17 00:01:00 is
    // two minutes but one day, so 3 becomes 4. From 12/15 23:59:59 to 12/17 00:00:00 is a second
    // over 24 hours but two days, so the count falls to 0. The same day keeps the count; a clock
    // set back, an unreadable text or a missing session gives 0.
    const Case cases[] = {
        {"first launch ever", std::nullopt, std::nullopt, "12/17/2026 18:26:00", true, 0},
        {"again the same day", "12/17/2026 08:00:00", 3, "12/17/2026 23:59:59", false, 3},
        {"next day one minute after midnight", "12/16/2026 23:59:00", 3, "12/17/2026 00:01:00", true, 4},
        {"next day, earlier hour", "12/16/2026 22:00:00", 0, "12/17/2026 07:00:00", true, 1},
        {"across a year end", "12/31/2026 22:00:00", 6, "01/01/2027 09:00:00", true, 7},
        {"onto a leap day", "02/28/2028 10:00:00", 1, "02/29/2028 10:00:00", true, 2},
        {"over a missing leap day", "02/28/2027 10:00:00", 1, "03/01/2027 10:00:00", true, 2},
        {"two days later", "12/15/2026 23:59:59", 3, "12/17/2026 00:00:00", true, 0},
        {"clock set back a day", "12/18/2026 10:00:00", 3, "12/17/2026 10:00:00", true, 0},
        {"unreadable text", "yesterday", 5, "12/17/2026 10:00:00", true, 0},
        {"impossible date", "02/30/2026 10:00:00", 5, "03/01/2026 10:00:00", true, 0},
        {"count without a session", std::nullopt, 4, "12/17/2026 10:00:00", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The manager writes both keys, so each case needs an empty store. Otherwise values of the
        // case before would fill in for absent ones.
        engine::PreferenceStore::OpenInMemory();
        if (c.lastSession) {
            Prefs::SetString(DailyActivityManager::LastSessionKey, *c.lastSession);
        }
        if (c.storedCount) {
            Prefs::SetInt(DailyActivityManager::ConsecutiveDaysCountKey, *c.storedCount);
        }
        SetClock(c.now);
        // Managers of earlier cases are still in the scene but have already detected, so a new
        // recorder sees just this case's event.
        Recorder<DailyActivityDetected> detected;

        Launch();

        ASSERT_EQ(detected.Count(), 1u);
        EXPECT_EQ(detected.Last().IsFirstDailySession, c.firstDailySession);
        EXPECT_EQ(detected.Last().ConsecutiveDaysCount, c.count);
        // The session time is replaced on each launch, also when the day has not changed.
        EXPECT_EQ(Prefs::GetString(DailyActivityManager::LastSessionKey), c.now);
        EXPECT_EQ(Prefs::GetInt(DailyActivityManager::ConsecutiveDaysCountKey), c.count);
    }
}

TEST_F(DailyActivityTest, DetectsOneFrameAfterStartAndOncePerSceneLoad) {
    SetClock("12/17/2026 18:26:00");
    Recorder<DailyActivityDetected> detected;
    engine::GameObject& object = Create("Daily");
    object.AddComponent<DailyActivityManager>();

    Frames(1);
    EXPECT_EQ(detected.Count(), 0u);
    Frames(1);
    EXPECT_EQ(detected.Count(), 1u);
    Frames(5);
    EXPECT_EQ(detected.Count(), 1u);

    // A new component stands for the next scene load. It starts 34 minutes later on the same day
    // and finds what the first one stored, so it reports no first session and keeps the count of
    // 0.
    engine::DestroyImmediate(object);
    SetClock("12/17/2026 19:00:00");
    Launch();
    ASSERT_EQ(detected.Count(), 2u);
    EXPECT_FALSE(detected.Last().IsFirstDailySession);
    EXPECT_EQ(detected.Last().ConsecutiveDaysCount, 0);
}

TEST_F(DailyActivityTest, AnUnreadableStoredDateIsReportedAndReplaced) {
    // The same moment as the clock, but with the day first and dots between, which the parser does
    // not accept.
    Prefs::SetString(DailyActivityManager::LastSessionKey, "17.12.2026 18:26");
    SetClock("12/17/2026 18:26:00");
    engine::LogCapture log;

    Launch();

    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "17.12.2026 18:26"));
    EXPECT_EQ(Prefs::GetString(DailyActivityManager::LastSessionKey), "12/17/2026 18:26:00");
}

TEST(LocalDateTimeTest, WritesAndReadsTheInvariantForm) {
    EXPECT_EQ((LocalDateTime{2026, 12, 17, 18, 26, 0}.Format()), "12/17/2026 18:26:00");
    EXPECT_EQ(LocalDateTime::Earliest().Format(), "01/01/0001 00:00:00");
    EXPECT_EQ(LocalDateTime::Parse("01/01/0001 00:00:00"), LocalDateTime::Earliest());
    // The month comes first, so this is the fourth of March and not the third of April.
    EXPECT_EQ(LocalDateTime::Parse("03/04/2025 05:06:07"), (LocalDateTime{2025, 3, 4, 5, 6, 7}));

    // The form is strict: two digits for month and day, slashes, seconds present and nothing after
    // them. Values must be in range as well, so 24:00:00 is not taken as midnight and the year
    // 0000 is refused.
    for (const char* bad :
         {"", "12/17/2026", "12/17/2026 18:26", "12-17-2026 18:26:00", "1/17/2026 18:26:00",
          "12/17/2026 24:00:00", "12/17/2026 18:60:00", "00/17/2026 18:26:00", "12/32/2026 18:26:00",
          "12/17/0000 18:26:00", "12/17/2026 18:26:0x", "12/17/2026 18:26:00 "}) {
        EXPECT_FALSE(LocalDateTime::Parse(bad).has_value()) << bad;
    }
}

TEST(LocalDateTimeTest, CountsCalendarDaysIgnoringTheTimeOfDay) {
    EXPECT_EQ(At("12/16/2026 23:59:59").DaysUntil(At("12/17/2026 00:00:00")), 1);
    EXPECT_EQ(At("12/17/2026 00:00:00").DaysUntil(At("12/17/2026 23:59:59")), 0);
    // One second back across midnight counts as a full day, with a negative sign.
    EXPECT_EQ(At("12/18/2026 00:00:00").DaysUntil(At("12/17/2026 23:59:59")), -1);
    // Year 1 is not a leap year, so it has 365 days.
    EXPECT_EQ(LocalDateTime::Earliest().DaysUntil(At("01/01/0002 00:00:00")), 365);
}

}  // namespace
