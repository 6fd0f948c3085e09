/*
 * Turns each logged event into one JSON line and appends it to an outbox file in the data folder.
 * All calls share one static State reached through S(). Start takes effect once, with a non-empty
 * key, and fixes the options and the path; the file itself is opened by the first Append. The
 * version name is set apart from Start and read for each event, so it has to be set before the
 * events that should carry it. Write problems go to the engine log and are not returned to the
 * caller.
 */
#include "sdk/analytics/analytics.h"

#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/core/line_file.h"
#include "engine/core/log.h"
#include "engine/core/state_reset.h"
#include "engine/platform/application.h"

namespace sdk {
namespace {

struct State {
    bool started = false;
    std::string versionName;
    AnalyticsOptions options;
    std::string outboxPath;
    engine::LineFile outbox;
    int logged = 0;
    // Set by the first failure to open or write, and cleared by Reset. While it is set, no second
    // warning is logged and a closed outbox is not opened again.
    bool writeFailed = false;
    // Kept apart from writeFailed because a nearly full disk may recover: each later event still
    // tries the outbox.
    bool diskFull = false;
};

State& S() {
    static State state;
    // A static initializer runs once, so the reset hook is added on the first use of the state and
    // not again on later calls.
    static const bool registered = [] {
        engine::StateReset::Add("sdk.Analytics", &Analytics::Reset);
        return true;
    }();
    (void)registered;
    return state;
}

// UTC with milliseconds: "2024-05-01T12:00:00.250Z".
std::string TimeStamp() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // The remainder keeps only the part below a second: 1714564800250 ms since the epoch leaves
    // 250, printed as ".250Z".
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[40];
    const size_t length = std::strftime(text, sizeof(text), "%Y-%m-%dT%H:%M:%S", &utc);
    // strftime returns the length without the terminator, 19 for a four-digit year, so the suffix
    // overwrites that terminator and continues the same text.
    std::snprintf(text + length, sizeof(text) - length, ".%03dZ", static_cast<int>(millis));
    return text;
}

void ReportWriteFailure(const std::string& what) {
    State& s = S();
    if (!s.writeFailed) {
        s.writeFailed = true;
        engine::Log::Warning("Analytics: cannot write the outbox '" + s.outboxPath + "' (" + what +
                             "); events are dropped.");
    }
}

// One write of the whole line: appends of one write never interleave, a line is never left torn,
// and the text is in the system's hands before LogEvent returns.
void Append(const std::string& line) {
    State& s = S();
    if (!s.outbox.IsOpen()) {
        if (s.writeFailed) {
            return;
        }
        if (!s.outbox.Open(s.outboxPath)) {
            ReportWriteFailure(s.outbox.Problem());
            return;
        }
    }
    switch (s.outbox.Append(line)) {
        case engine::LineFile::Outcome::Written:
            // The first line written after a full spell ends it with a single message. Three
            // events dropped in a row and then one written give one warning and one info line, and
            // raise the count by 1.
            if (s.diskFull) {
                s.diskFull = false;
                engine::Log::Info("Analytics: the outbox '" + s.outboxPath + "' takes events again.");
            }
            ++s.logged;
            return;
        case engine::LineFile::Outcome::DiskNearlyFull:
            if (!s.diskFull) {
                s.diskFull = true;
                engine::Log::Warning("Analytics: the disk of the outbox '" + s.outboxPath +
                                     "' is nearly full; events are dropped so that the saves keep their room.");
            }
            return;
        case engine::LineFile::Outcome::Failed:
            ReportWriteFailure(s.outbox.Problem());
            return;
    }
}

}  // namespace

void Analytics::SetVersionName(const std::string& versionName) {
    S().versionName = versionName;
}

void Analytics::Start(const std::string& apiKey, const AnalyticsOptions& options) {
    State& s = S();
    if (apiKey.empty()) {
        engine::Log::Warning("Analytics: started without an API key; events are dropped.");
        return;
    }
    // A second Start changes nothing: the first options and path stay until Reset.
    if (s.started) {
        return;
    }
    s.started = true;
    s.options = options;
    // Stored rather than looked up for each event, so a later change of the data folder doesn't
    // move an outbox already in use.
    s.outboxPath = OutboxPath();
    s.writeFailed = false;
    engine::Log::Info("Analytics: started, version " + (s.versionName.empty() ? "unset" : s.versionName) +
                      ", outbox " + s.outboxPath);
}

void Analytics::LogEvent(const std::string& eventName, const AnalyticsParameters& parameters) {
    State& s = S();
    if (!s.started) {
        return;
    }
    // The ordered variant keeps the insertion order, so each line reads time, version, event,
    // parameters. The parameters come from a std::map and are therefore sorted by name.
    nlohmann::ordered_json record = nlohmann::ordered_json::object();
    record["time"] = TimeStamp();
    record["version"] = s.versionName;
    record["event"] = eventName;
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    for (const auto& [name, value] : parameters) {
        values[name] = value;
    }
    record["parameters"] = std::move(values);
    // An indent of -1 puts the whole record on one line, and line breaks inside values are
    // escaped, so one event stays one line. The replace handler swaps invalid UTF-8 for the
    // replacement character; the default handler would throw.
    Append(record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n");
    // Both options are needed: Verbose alone stays silent because logEnabled defaults to false.
    // Only the name and the number of parameters are logged, not their values.
    if (s.options.logEnabled && s.options.logLevel == AnalyticsLogLevel::Verbose) {
        engine::Log::Info("Analytics: " + eventName + " logged with " + std::to_string(parameters.size()) +
                          " parameters");
    }
}

bool Analytics::IsStarted() {
    return S().started;
}

const std::string& Analytics::VersionName() {
    return S().versionName;
}

const AnalyticsOptions& Analytics::Options() {
    return S().options;
}

int Analytics::LoggedCount() {
    return S().logged;
}

std::string Analytics::OutboxPath() {
    return (std::filesystem::path(engine::Application::DataFolder()) / OutboxFileName).string();
}

void Analytics::Reset() {
    State& s = S();
    // Closing comes first so that the next started session opens its own path instead of appending
    // to the old file.
    s.outbox.Close();
    s.versionName.clear();
    s.options = AnalyticsOptions{};
    s.outboxPath.clear();
    s.started = false;
    s.logged = 0;
    s.writeFailed = false;
    s.diskFull = false;
}

AnalyticsBuilder& AnalyticsBuilder::WithCrashReporting(bool on) {
    options.crashReporting = on;
    return *this;
}

AnalyticsBuilder& AnalyticsBuilder::WithLogEnabled(bool on) {
    options.logEnabled = on;
    return *this;
}

AnalyticsBuilder& AnalyticsBuilder::WithLogLevel(AnalyticsLogLevel level) {
    options.logLevel = level;
    return *this;
}

AnalyticsBuilder& AnalyticsBuilder::WithMessaging(bool on) {
    options.messaging = on;
    return *this;
}

AnalyticsBuilder& AnalyticsBuilder::WithIncludeBackgroundSessionsInMetrics(bool on) {
    options.includeBackgroundSessionsInMetrics = on;
    return *this;
}

void AnalyticsBuilder::Build(const std::string& apiKey) const {
    Analytics::Start(apiKey, options);
}

}  // namespace sdk
