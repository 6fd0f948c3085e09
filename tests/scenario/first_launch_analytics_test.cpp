// A first launch owns the two default skins before anything is reported, so the unlock progress
// that every analytics record carries counts them from the very first record on.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "game/collection/collection.h"
#include "tests/scenario/levels_session.h"

namespace {

class FirstLaunchAnalytics : public ::testing::Test {
protected:
    void SetUp() override { dataDir = scenario::FreshDataDir("first-launch-analytics"); }
    void TearDown() override { std::filesystem::remove_all(dataDir); }

    std::filesystem::path dataDir;
};

TEST_F(FirstLaunchAnalytics, EveryRecordCountsTheDefaultSkinsAsUnlocked) {
    scenario::Session session(dataDir);
    std::string error;
    ASSERT_TRUE(session.Start({0, autoplay::Settings{}}, &error)) << error;
    ASSERT_TRUE(session.RunUntil([&] { return !session.Delivered("LevelStarted").empty(); }, 15.0));

    const Collection* collection = Collection::Instance();
    ASSERT_NE(collection, nullptr);
    const size_t skins = collection->Collectibles().size();
    ASSERT_GT(skins, 2u);
    char expected[16];
    std::snprintf(expected, sizeof expected, "%.2f", 2.0 / static_cast<double>(skins));

    const auto records = session.Delivered("AnalyticsEventInvoked");
    ASSERT_GE(records.size(), 2u) << "the daily activity and the level start are reported";
    for (const auto& record : records) {
        ASSERT_TRUE(record["Parameters"].contains("UnlockProgress")) << record.dump();
        EXPECT_EQ(record["Parameters"]["UnlockProgress"], expected) << record.dump();
    }
}

}  // namespace
