#pragma once
// The analytics SDK the game reports to: a version name, a start with an API key and options, and
// events logged by name with a map of text parameters. This build carries a stand-in that appends
// every logged event to an outbox in the data folder (Application::DataFolder(), file
// analytics_outbox.jsonl), one JSON line each, written through at once so that a killed game
// loses nothing it logged. The outbox is an engine::LineFile: capped and rotated to
// "analytics_outbox.jsonl.1", never left with a torn line, and it drops events rather than take
// the room the preference store needs on a nearly full disk:
//
//   {"time":"2024-05-01T12:00:00.250Z","version":"1.0.0","event":"LevelStarted","parameters":{...}}
//
// The API key is never written or logged; without one nothing starts and events are dropped.
//
//   sdk::AnalyticsBuilder().WithCrashReporting(true).WithLogLevel(sdk::AnalyticsLogLevel::Verbose).Build(key);

#include <map>
#include <string>

namespace sdk {

enum class AnalyticsLogLevel { Verbose, Debug, Info, Warning, Error };

struct AnalyticsOptions {
    bool crashReporting = false;
    bool logEnabled = false;
    AnalyticsLogLevel logLevel = AnalyticsLogLevel::Warning;
    bool messaging = false;
    // Whether time spent in the background counts as a session in the metrics.
    bool includeBackgroundSessionsInMetrics = false;
};

using AnalyticsParameters = std::map<std::string, std::string>;

class Analytics {
public:
    static constexpr const char* OutboxFileName = "analytics_outbox.jsonl";

    static void SetVersionName(const std::string& versionName);
    // Starts with the key and the options; the outbox is the one of the data folder at this moment.
    // An empty key starts nothing.
    static void Start(const std::string& apiKey, const AnalyticsOptions& options);
    // Appends the event to the outbox once started; drops it before.
    static void LogEvent(const std::string& eventName, const AnalyticsParameters& parameters);

    [[nodiscard]] static bool IsStarted();
    [[nodiscard]] static const std::string& VersionName();
    [[nodiscard]] static const AnalyticsOptions& Options();
    // Events appended to the outbox since the start.
    [[nodiscard]] static int LoggedCount();
    // Where the outbox of the current data folder is.
    [[nodiscard]] static std::string OutboxPath();

    // Not started, no version, outbox closed (tests).
    static void Reset();
};

// The SDK's start-up: options first, the key last.
class AnalyticsBuilder {
public:
    AnalyticsBuilder& WithCrashReporting(bool on);
    AnalyticsBuilder& WithLogEnabled(bool on);
    AnalyticsBuilder& WithLogLevel(AnalyticsLogLevel level);
    AnalyticsBuilder& WithMessaging(bool on);
    AnalyticsBuilder& WithIncludeBackgroundSessionsInMetrics(bool on);
    // Starts the SDK with the options so far.
    void Build(const std::string& apiKey) const;

private:
    AnalyticsOptions options;
};

}  // namespace sdk
