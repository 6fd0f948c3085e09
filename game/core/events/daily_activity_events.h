#pragma once
// The once-per-launch report of the player's daily activity.

#include <string_view>

#include "game/core/event.h"

class DailyActivityDetected final : public Cindrel::Event<DailyActivityDetected> {
public:
    static constexpr std::string_view TypeName = "DailyActivityDetected";
    static constexpr bool AnalyticsEvent = true;
    DailyActivityDetected(bool isFirstDailySession, int consecutiveDaysCount)
        : IsFirstDailySession(isFirstDailySession), ConsecutiveDaysCount(consecutiveDaysCount) {}

    const bool IsFirstDailySession;
    // Consecutive days played before today: 0 on the first day of a streak.
    const int ConsecutiveDaysCount;

    static void ListFields(const DailyActivityDetected& e, Cindrel::EventFields& fields) {
        fields.Parameter("IsFirstDailySession", e.IsFirstDailySession)
            .Parameter("ConsecutiveDaysCount", e.ConsecutiveDaysCount);
    }
};
