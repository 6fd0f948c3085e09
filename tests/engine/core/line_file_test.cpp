/*
 * Runs a line-appending file class against real files, in a fresh temporary folder for each test.
 * The fixture makes the folder and a path inside it, the tests open paths there through the class,
 * and the bytes are read back separately with ReadFile. Together they cover what opening does to
 * existing content, when the file moves to its ".1" name, and which kinds of path are refused.
 */
#include "engine/core/line_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

class LineFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "sizeshift-lines-XXXXXX").string();
        // mkdtemp overwrites the X's in place, so the string must be writable and is the folder's
        // real name only afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        path = folder / "lines.txt";
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    fs::path folder;
    fs::path path;
};

TEST_F(LineFileTest, AppendsWholeLinesAfterWhatIsThere) {
    std::ofstream(path, std::ios::binary) << "earlier\n";
    LineFile file;
    ASSERT_TRUE(file.Open(path.string()));
    EXPECT_EQ(file.Append("one"), LineFile::Outcome::Written);
    EXPECT_EQ(file.Append("two\n"), LineFile::Outcome::Written);
    EXPECT_EQ(ReadFile(path), "earlier\none\ntwo\n");
}

// The cut falls after the last line break: the first case keeps its 8 bytes of whole line, and a
// text without a break is dropped entirely.
TEST_F(LineFileTest, ATornLastLineOfAnEarlierRunIsCutOffWhenOpened) {
    const std::pair<const char*, const char*> cases[] = {
        {"{\"a\":1}\n{\"b\":", "{\"a\":1}\n"}, {"no line break at all", ""}, {"whole\n", "whole\n"}};
    for (const auto& [before, after] : cases) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << before;
        LineFile file;
        ASSERT_TRUE(file.Open(path.string()));
        EXPECT_EQ(ReadFile(path), after) << before;
    }
}

TEST_F(LineFileTest, MovesToTheOlderNameBeforePassingItsCap) {
    LineFile file;
    ASSERT_TRUE(file.Open(path.string(), 100));
    // With its line break each line takes 50 bytes, so two fill the cap of 100 exactly and stay;
    // "third" would make 106 and moves them first.
    const std::string line(49, 'x');
    EXPECT_EQ(file.Append(line), LineFile::Outcome::Written);
    EXPECT_EQ(file.Append(line), LineFile::Outcome::Written);
    EXPECT_EQ(file.Append("third"), LineFile::Outcome::Written);
    EXPECT_EQ(ReadFile(path.string() + ".1"), line + "\n" + line + "\n");
    EXPECT_EQ(ReadFile(path), "third\n");
    // A file already past its cap is set aside at once.
    file.Close();
    std::ofstream(path, std::ios::binary | std::ios::trunc) << std::string(150, 'y') << "\n";
    // The 151 bytes exceed the cap, so opening moves them over the earlier ".1" and starts empty.
    ASSERT_TRUE(file.Open(path.string(), 100));
    EXPECT_EQ(fs::file_size(path), 0u);
    EXPECT_EQ(fs::file_size(path.string() + ".1"), 151u);
}

TEST_F(LineFileTest, RefusesWhatIsNotARegularFileWithoutWaiting) {
    // Opening a FIFO for writing normally blocks until a reader appears, and none ever does here.
    ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
    LineFile file;
    EXPECT_FALSE(file.Open(path.string()));
    EXPECT_EQ(file.Problem(), "it is not a regular file");
    EXPECT_EQ(file.Append("x"), LineFile::Outcome::Failed);

    const fs::path folderPath = folder / "a-folder";
    fs::create_directory(folderPath);
    EXPECT_FALSE(file.Open(folderPath.string()));
    EXPECT_NE(file.Problem().find("cannot open it"), std::string::npos) << file.Problem();
}

}  // namespace
}  // namespace engine
