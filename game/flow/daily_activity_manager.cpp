#include "game/flow/daily_activity_manager.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/scene/reflection.h"
#include "game/core/events/daily_activity_events.h"
#include "game/core/prefs.h"
#include "game/core/saved_counts.h"
#include "game/flow/local_date_time.h"

namespace {

// Far beyond any streak of days, and room to count one more.
constexpr int MaxConsecutiveDays = 1'000'000;

LocalDateTime LastSession() {
    if (!Prefs::HasKey(DailyActivityManager::LastSessionKey)) {
        return LocalDateTime::Earliest();
    }
    const std::string stored = Prefs::GetString(DailyActivityManager::LastSessionKey);
    if (std::optional<LocalDateTime> parsed = LocalDateTime::Parse(stored)) {
        return *parsed;
    }
    // Detection must go on; an unreadable date counts as no earlier session at all.
    engine::Log::Warning("DailyActivityManager: the stored " +
                         std::string(DailyActivityManager::LastSessionKey) + " '" + stored +
                         "' is not a date in the form MM/dd/yyyy HH:mm:ss; treated as a first launch.");
    return LocalDateTime::Earliest();
}

}  // namespace

void DailyActivityManager::Start() {
    StartCoroutine(DetectNextFrame());
}

engine::Routine DailyActivityManager::DetectNextFrame() {
    co_await engine::NextFrame();
    Detect();
}

void DailyActivityManager::Detect() {
    // A damaged store may hold any int.
    int count = std::clamp(Prefs::GetInt(ConsecutiveDaysCountKey, 0), 0, MaxConsecutiveDays);
    const LocalDateTime last = LastSession();
    const LocalDateTime now = LocalDateTime::Now();

    bool firstDailySession = true;
    switch (last.DaysUntil(now)) {
        case 0:
            firstDailySession = false;
            break;
        case 1:
            count = BoundedSum(count, 1, 0, MaxConsecutiveDays);
            break;
        default:  // a longer gap, the first launch ever, or a clock set back
            count = 0;
            break;
    }

    DailyActivityDetected::Raise(firstDailySession, count);
    // Flushed with the next savable write or when the application ends.
    Prefs::SetString(LastSessionKey, now.Format());
    Prefs::SetInt(ConsecutiveDaysCountKey, count);
}

void DailyActivityManager::Reflect(engine::TypeBuilder<DailyActivityManager>& type) {
    (void)type;
}
