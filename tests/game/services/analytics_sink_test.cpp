/*
 * Runs level events through the analytics pipeline and checks whether they come out as lines of
 * JSON in an outbox file on disk. Each test sets the platform and the Android key, builds the sink
 * and the pipeline with MakeSink, raises events and then looks at the outbox. Platform and key
 * come first because the sink is expected to have decided whether to start by the time MakeSink
 * returns. Without a key for the current platform the records are still made, but the outbox file
 * must not appear.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/application.h"
#include "game/core/events/level_events.h"
#include "game/services/analytics_flurry.h"
#include "tests/game/services/analytics_fixture.h"

namespace {

constexpr const char* AndroidKey = "test-analytics-key-android";

// The sink on a phone or a desktop, with a key store that has an analytics key for Android.
class AnalyticsSinkTest : public analytics_testing::AnalyticsTest {
protected:
    void SetUp() override {
        AnalyticsTest::SetUp();
        keys.Slot("flurry.android")->SetValue(AndroidKey);
    }
    FlurryAnalytics& MakeSink() {
        FlurryAnalytics* sink = Create("Analytics Sink").AddComponent<FlurryAnalytics>();
        MakePipeline();
        return *sink;
    }
    std::filesystem::path Outbox() const { return root / "data" / "analytics_outbox.jsonl"; }
    // Parses each line as a JSON document of its own, in file order. A missing outbox gives an
    // empty list, because the first getline fails; a line that is not JSON throws and fails the
    // test.
    std::vector<nlohmann::json> OutboxRecords() const {
        std::ifstream file(Outbox());
        std::vector<nlohmann::json> lines;
        for (std::string line; std::getline(file, line);) {
            lines.push_back(nlohmann::json::parse(line));
        }
        return lines;
    }
};

TEST_F(AnalyticsSinkTest, OnAPhoneWithAKeyEveryRecordReachesTheOutbox) {
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    FlurryAnalytics& sink = MakeSink();
    ASSERT_TRUE(sink.IsInitialized());
    EXPECT_EQ(sdk::Analytics::VersionName(), engine::Application::Version());
    const sdk::AnalyticsOptions& options = sdk::Analytics::Options();
    EXPECT_TRUE(options.crashReporting && options.logEnabled && options.messaging &&
                options.includeBackgroundSessionsInMetrics);
    EXPECT_EQ(options.logLevel, sdk::AnalyticsLogLevel::Verbose);

    LevelStarted::Raise(1, 0, 1.0f);
    LevelFinished::Raise(1, LevelResult::Failed, 12);
    const std::vector<nlohmann::json> records = OutboxRecords();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]["event"], "LevelStarted");
    // Compares the whole object, so an extra parameter would fail as well. Numbers arrive as text:
    // level 1 and currency 0 become "1" and "0".
    EXPECT_EQ(records[0]["parameters"], (nlohmann::json{{"LevelIndex", "1"}, {"Currency", "0"}}));
    EXPECT_EQ(records[1]["event"], "LevelFinished");
    EXPECT_EQ(records[1]["parameters"]["LevelResult"], "Failed");

    std::ifstream file(Outbox());
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_EQ(text.str().find(AndroidKey), std::string::npos);
}

TEST_F(AnalyticsSinkTest, WithoutAKeyNothingStartsAndRecordsAreDropped) {
    struct Case {
        const char* name;
        engine::RuntimePlatform platform;
        const char* androidKey;
    };
    for (const Case& c :
         {Case{"a desktop has no mobile key", engine::RuntimePlatform::LinuxDesktop, AndroidKey},
          Case{"an empty key on the phone", engine::RuntimePlatform::Android, ""},
          Case{"an iPhone without its own key", engine::RuntimePlatform::IPhone, AndroidKey}}) {
        SCOPED_TRACE(c.name);
        // Set in each round, because the second case empties the key and the third needs it back,
        // to show that an iPhone does not fall back on the Android one.
        keys.Slot("flurry.android")->SetValue(c.androidKey);
        engine::Application::SetPlatform(c.platform);
        FlurryAnalytics& sink = MakeSink();
        LevelStarted::Raise(0, 0, 1.0f);
        EXPECT_FALSE(sink.IsInitialized());
        EXPECT_FALSE(sdk::Analytics::IsStarted());
        EXPECT_FALSE(Records().empty()) << "the pipeline still makes its records";
        EXPECT_FALSE(std::filesystem::exists(Outbox()));
        engine::SceneManager::Reset("Next case");
    }
}

}  // namespace
