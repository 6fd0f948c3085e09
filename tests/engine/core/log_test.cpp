/*
 * Checks how the log thins out repeated errors and warnings in its file, and how it treats a path
 * it cannot log to. The log is driven through static calls, so the fixture points it at a file in
 * a fresh folder, and turns its echo to stderr off before each test and on again after. Messages
 * are observed two ways, through a LogCapture and by reading the file back, because the two differ
 * on repeats.
 */
#include "engine/core/log.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> FileLines(const fs::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

class LogFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "sizeshift-log-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        path = folder / "sizeshift.log";
        Log::SetEchoToStderr(false);
        Log::SetFile(path.string());
    }
    void TearDown() override {
        Log::SetFile("");
        Log::SetEchoToStderr(true);
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    fs::path folder;
    fs::path path;
};

// A fault raised every frame, here two of them taking turns, is written once and then counted.
TEST_F(LogFileTest, ARepeatedErrorIsWrittenOnceWithItsCount) {
    LogCapture capture;
    // 1234 lies between powers of ten, so the closing total differs from the last count written,
    // 1000.
    for (int frame = 0; frame < 1234; ++frame) {
        Log::Error("Exception in Update of 'Game': two Game components");
        Log::Warning("Level 'x' has no finish");
    }
    // Info lines are not folded: both copies land in the file, without a count.
    Log::Info("A new level");
    Log::Info("A new level");
    Log::WriteRepeatCounts();

    // The capture sees each raise, while the file holds the first, the 10th, 100th and 1000th, and
    // the total.
    EXPECT_EQ(capture.Count("two Game components"), 1234);
    const std::vector<std::string> expected = {
        "error: Exception in Update of 'Game': two Game components",
        "warning: Level 'x' has no finish",
        "error: Exception in Update of 'Game': two Game components [seen 10 times so far]",
        "warning: Level 'x' has no finish [seen 10 times so far]",
        "error: Exception in Update of 'Game': two Game components [seen 100 times so far]",
        "warning: Level 'x' has no finish [seen 100 times so far]",
        "error: Exception in Update of 'Game': two Game components [seen 1000 times so far]",
        "warning: Level 'x' has no finish [seen 1000 times so far]",
        "A new level",
        "A new level",
        "error: Exception in Update of 'Game': two Game components [seen 1234 times in all]",
        "warning: Level 'x' has no finish [seen 1234 times in all]",
    };
    EXPECT_EQ(FileLines(path), expected);
}

TEST_F(LogFileTest, AFilePathThatIsNoRegularFileIsRefusedWithAWarning) {
    const fs::path fifo = folder / "fifo.log";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    LogCapture capture;
    Log::SetFile(fifo.string());  // must not wait for a reader
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "not a regular file"));
    // A refused file must not silence the log for its other listeners.
    Log::Error("still logged");
    EXPECT_TRUE(capture.Contains("still logged"));
}

}  // namespace
}  // namespace engine
