/*
 * Runs the static analytics front end against a real folder on disk: each test sets it up through
 * the builder, logs events, then reads back the outbox or the captured log. Analytics and the data
 * folder are process-wide, so the fixture resets both around each test. The folder is set before
 * any build or event, because the tests look for the outbox inside it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "sdk/analytics/analytics.h"

namespace {

// Tests search for this text as a substring, so it must not resemble an event name, parameter or
// version that may rightly appear.
constexpr const char* Key = "k3y-that-must-never-show";

// A data folder of its own for each test.
class AnalyticsOutboxTest : public testing::Test {
protected:
    void SetUp() override {
        sdk::Analytics::Reset();
        // The process id keeps test programs running side by side apart, and the test name keeps
        // tests within one program apart.
        folder = std::filesystem::temp_directory_path() /
                 ("sizeshift_analytics_" + std::to_string(::getpid()) + "_" +
                  testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run with the same process id may have left. A missing folder
        // is no error here.
        std::filesystem::remove_all(folder);
        engine::Application::SetDataFolder(folder.string());
    }
    void TearDown() override {
        sdk::Analytics::Reset();
        engine::Application::Reset();
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path Outbox() const { return folder / "analytics_outbox.jsonl"; }
    // A missing file gives an empty list, since the first getline on an unopened stream already
    // fails.
    std::vector<std::string> Lines() const {
        std::ifstream file(Outbox());
        std::vector<std::string> lines;
        for (std::string line; std::getline(file, line);) {
            lines.push_back(line);
        }
        return lines;
    }
    std::string Text() const {
        std::ifstream file(Outbox());
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    std::filesystem::path folder;
};

TEST_F(AnalyticsOutboxTest, EveryLoggedEventIsOneJsonLineInTheOutboxAtOnce) {
    sdk::Analytics::SetVersionName("1.0.0");
    sdk::AnalyticsBuilder().WithLogEnabled(true).Build(Key);
    ASSERT_TRUE(sdk::Analytics::IsStarted());

    sdk::Analytics::LogEvent("LevelFinished", {{"LevelIndex", "3"}, {"LevelResult", "Completed"}});
    ASSERT_EQ(Lines().size(), 1u) << "readable before anything is closed or flushed by hand";
    sdk::Analytics::LogEvent("ReviveUsed", {});
    // The quotes and the newline must be escaped. A raw newline would split this record, and
    // Lines() would return four entries instead of three.
    sdk::Analytics::LogEvent("AdLureShown", {{"SourceId", "Say \"hi\"\nthen go"}});

    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(sdk::Analytics::LoggedCount(), 3);
    const auto first = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(first["event"], "LevelFinished");
    EXPECT_EQ(first["version"], "1.0.0");
    EXPECT_EQ(first["parameters"], (nlohmann::json{{"LevelIndex", "3"}, {"LevelResult", "Completed"}}));
    // regex_match has to cover the whole string, so the time needs exactly three fraction digits
    // and a closing Z.
    EXPECT_TRUE(std::regex_match(first["time"].get<std::string>(),
                                 std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)")))
        << first["time"];
    // No parameters must still be written as an empty object. A missing key would read as null
    // here and fail the comparison.
    EXPECT_EQ(nlohmann::json::parse(lines[1])["parameters"], nlohmann::json::object());
    EXPECT_EQ(nlohmann::json::parse(lines[2])["parameters"]["SourceId"], "Say \"hi\"\nthen go");
}

TEST_F(AnalyticsOutboxTest, TheKeyIsNeverWrittenNorLogged) {
    // Capturing starts before the build, so messages logged during the start are searched for the
    // key too.
    engine::LogCapture log;
    sdk::AnalyticsBuilder()
        .WithCrashReporting(true)
        .WithLogEnabled(true)
        .WithLogLevel(sdk::AnalyticsLogLevel::Verbose)
        .WithMessaging(true)
        .WithIncludeBackgroundSessionsInMetrics(true)
        .Build(Key);
    sdk::Analytics::LogEvent("LevelStarted", {{"LevelIndex", "0"}});

    EXPECT_EQ(Text().find(Key), std::string::npos);
    for (const engine::LogLine& line : log.Lines()) {
        EXPECT_EQ(line.text.find(Key), std::string::npos) << line.text;
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "LevelStarted logged")) << "verbose logging is on";
    const sdk::AnalyticsOptions& options = sdk::Analytics::Options();
    EXPECT_TRUE(options.crashReporting && options.logEnabled && options.messaging &&
                options.includeBackgroundSessionsInMetrics);
    EXPECT_EQ(options.logLevel, sdk::AnalyticsLogLevel::Verbose);
}

TEST_F(AnalyticsOutboxTest, WithoutAKeyOrBeforeTheStartEventsAreDropped) {
    sdk::Analytics::LogEvent("LevelStarted", {{"LevelIndex", "0"}});
    engine::LogCapture log;
    sdk::AnalyticsBuilder().Build("");
    EXPECT_FALSE(sdk::Analytics::IsStarted());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "without an API key"));
    sdk::Analytics::LogEvent("LevelStarted", {{"LevelIndex", "0"}});
    EXPECT_FALSE(std::filesystem::exists(Outbox()));
    EXPECT_EQ(sdk::Analytics::LoggedCount(), 0);
}

TEST_F(AnalyticsOutboxTest, AnOutboxThatCannotBeWrittenIsReportedOnceAndLosesNothingElse) {
    std::filesystem::create_directories(folder);
    // Opening a directory for writing fails even for a user whom file permissions would not stop.
    std::filesystem::create_directories(Outbox());  // a folder where the file should be
    engine::LogCapture log;
    sdk::AnalyticsBuilder().Build(Key);
    sdk::Analytics::LogEvent("LevelStarted", {});
    sdk::Analytics::LogEvent("LevelFinished", {});
    // Two events fail but one report is expected, and neither event is counted as logged.
    EXPECT_EQ(log.Count("cannot write the outbox"), 1);
    EXPECT_EQ(sdk::Analytics::LoggedCount(), 0);
}

TEST_F(AnalyticsOutboxTest, ALaterRunAppendsToTheOutbox) {
    sdk::AnalyticsBuilder().Build(Key);
    sdk::Analytics::LogEvent("LevelStarted", {});
    // Plays the part of a program exit: the static state goes while the file stays on disk. If the
    // second start truncated the file, one line would be left instead of two.
    sdk::Analytics::Reset();
    engine::Application::SetDataFolder(folder.string());
    sdk::AnalyticsBuilder().Build(Key);
    sdk::Analytics::LogEvent("LevelStarted", {});
    EXPECT_EQ(Lines().size(), 2u);
}

}  // namespace
