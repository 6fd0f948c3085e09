#include "game/flow/daily_activity_manager.h"

#include <optional>
#include <string>

#include "engine/core/log.h"
#include "game/core/events/daily_activity_events.h"
#include "game/core/prefs.h"
#include "game/flow/local_date_time.h"

namespace {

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
    int count = Prefs::GetInt(ConsecutiveDaysCountKey, 0);
    const LocalDateTime last = LastSession();
    const LocalDateTime now = LocalDateTime::Now();

    bool firstDailySession = true;
    switch (last.DaysUntil(now)) {
        case 0:
            firstDailySession = false;
            break;
        case 1:
            count += 1;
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
