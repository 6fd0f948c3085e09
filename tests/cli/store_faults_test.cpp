// The data folder under attack, through the real executable: a store the game may not read, odd
// files at the names of the store, the log and the outbox, a full disk, signals, torn records and
// a fault that repeats every frame. Each case names the outcome it expects: an exit status, what
// standard error says, and what the data folder holds afterwards.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/preference_file.h"
#include "tests/cli/child_process.h"

namespace {

namespace fs = std::filesystem;
using cli_testing::ReadFile;
using nlohmann::json;

constexpr int UnreadableStore = 6;
constexpr int UnsavedProgress = 7;
const fs::path Content = fs::path(SIZESHIFT_SOURCE_DIR) / "content";

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The entries of the store file as the game left it; fails the test when it is damaged.
engine::PreferenceEntries StoreOnDisk(const fs::path& data) {
    const engine::PreferenceParseResult parsed =
        engine::ParsePreferenceFile(ReadFile((data / "preferences.store").string()));
    EXPECT_FALSE(parsed.error) << *parsed.error;
    return parsed.entries;
}

int SavedLevelIndex(const engine::PreferenceEntries& entries) {
    const auto found = entries.find("DefaultGameState");
    if (found == entries.end()) {
        return 0;
    }
    for (const json& entry : json::parse(std::get<std::string>(found->second))) {
        if (entry.value("$type", "").rfind("LevelIndexSavable,", 0) == 0) {
            return entry.value("Value", 0);
        }
    }
    return 0;
}

std::string StoreWithLevel(int level) {
    engine::PreferenceEntries entries;
    entries["DefaultGameState"] = std::string(R"([
  {
    "$type": "PolicyAcceptedSavable, GameModule",
    "Value": true
  },
  {
    "$type": "LevelIndexSavable, GameModule",
    "Value": )") + std::to_string(level) +
                                  R"(
  }
])";
    return engine::FormatPreferenceFile(entries);
}

// Every line of a log or outbox is whole: the file ends with a line break and, for the outbox,
// each line is one JSON record.
void ExpectWholeLines(const fs::path& path, bool json) {
    if (!fs::exists(path)) {
        return;
    }
    const std::string text = ReadFile(path.string());
    if (!text.empty()) {
        EXPECT_EQ(text.back(), '\n') << path;
    }
    if (json) {
        for (const std::string& line : Lines(text)) {
            EXPECT_TRUE(json::accept(line)) << path << ": " << line;
        }
    }
}

struct RunOutput {
    int status = -1;
    std::string out;
    std::string err;
    bool timedOut = false;
};

class StoreFaults : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() /
               ("sizeshift-store-faults-" +
                std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(Data());
    }
    void TearDown() override {
        if (mounted) {
            ::umount2(Data().c_str(), MNT_DETACH);
        }
        if (!HasFailure()) {
            std::error_code ignored;
            fs::permissions(root, fs::perms::all, ignored);
            fs::remove_all(root, ignored);
        }
    }

    [[nodiscard]] fs::path Data() const { return root / "data"; }

    // A data folder of the given size on its own tmpfs; false (with the reason) where mounting is
    // not allowed.
    bool MountSmallDisk(const std::string& size, std::string& reason) {
        const std::string options = "size=" + size;
        if (::mount("tmpfs", Data().c_str(), "tmpfs", 0, options.c_str()) != 0) {
            reason = std::string("cannot mount a tmpfs here: ") + std::strerror(errno);
            return false;
        }
        mounted = true;
        return true;
    }

    RunOutput Run(std::vector<std::string> arguments,
                  std::chrono::seconds timeout = std::chrono::seconds(120),
                  std::vector<std::string> prefix = {}) {
        cli_testing::ChildOptions options;
        options.arguments = std::move(prefix);
        options.arguments.insert(options.arguments.end(), {SIZESHIFT_EXECUTABLE, "--headless", "--fast",
                                                           "--seed", "1", "--data-dir", Data().string()});
        options.arguments.insert(options.arguments.end(), arguments.begin(), arguments.end());
        options.environment = {{"SIZESHIFT_CONTENT", content.string()}};
        options.stdoutFile = (root / "stdout.txt").string();
        options.stderrFile = (root / "stderr.txt").string();
        RunOutput run;
        {
            cli_testing::ChildProcess child(options);
            run.status = child.Wait(timeout);
            run.timedOut = child.TimedOut();
        }
        run.out = ReadFile(options.stdoutFile);
        run.err = ReadFile(options.stderrFile);
        return run;
    }

    fs::path root;
    fs::path content = Content;
    bool mounted = false;
};

// Permissions keep an intact store out of reach: the game must not call it damaged and save over
// it. Root reads any file, so the game runs as "nobody" through setpriv when the test is root.
TEST_F(StoreFaults, AStoreThatCannotBeReadRefusesTheStartAndIsLeftIntact) {
    const fs::path store = Data() / "preferences.store";
    WriteFile(store, StoreWithLevel(7));
    const std::string before = ReadFile(store.string());
    fs::permissions(store, fs::perms::none);
    fs::permissions(Data(), fs::perms::all);
    fs::permissions(root, fs::perms::all);
    std::vector<std::string> prefix;
    if (::geteuid() == 0) {
        prefix = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
    }

    const RunOutput run = Run({"--autoplay", "--levels", "1"}, std::chrono::seconds(60), prefix);

    ASSERT_EQ(run.status, UnreadableStore) << run.err;
    const std::vector<std::string> lines = Lines(run.err);
    ASSERT_EQ(lines.size(), 1u) << run.err;
    EXPECT_NE(lines[0].find(store.string()), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("Permission denied"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("not starting"), std::string::npos) << lines[0];
    fs::permissions(store, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(ReadFile(store.string()), before);
    EXPECT_FALSE(fs::exists(Data() / "preferences.store.damaged-1"));
}

TEST_F(StoreFaults, AHugeSparseStoreIsSetAsideUnreadAndTheGamePlaysOn) {
    const fs::path store = Data() / "preferences.store";
    WriteFile(store, "");
    fs::resize_file(store, std::uintmax_t{64} << 30);

    const RunOutput run = Run({"--autoplay", "--levels", "1"});

    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("more than a store ever holds"), std::string::npos) << run.err;
    EXPECT_EQ(fs::file_size(Data() / "preferences.store.damaged-1"), std::uintmax_t{64} << 30);
    EXPECT_EQ(SavedLevelIndex(StoreOnDisk(Data())), 1);
}

// A FIFO blocks a plain open() until someone reads it; the game opens regular files only.
TEST_F(StoreFaults, AFifoAtTheStoreTheLogOrTheOutboxNameNeitherBlocksNorCostsTheProgress) {
    const std::pair<const char*, const char*> cases[] = {
        {"preferences.store", "not a regular file"},
        {"sizeshift.log", "The log file"},
        {"analytics_outbox.jsonl", "cannot write the outbox"},
    };
    for (const auto& [name, message] : cases) {
        SCOPED_TRACE(name);
        fs::remove_all(Data());
        fs::create_directories(Data());
        ASSERT_EQ(::mkfifo((Data() / name).c_str(), 0600), 0);

        const RunOutput run = Run({"--autoplay", "--levels", "1"}, std::chrono::seconds(60));

        ASSERT_FALSE(run.timedOut);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
        EXPECT_EQ(SavedLevelIndex(StoreOnDisk(Data())), 1);
    }
}

// SIGTERM and SIGINT end a running game at once, and what it earned is on disk.
TEST_F(StoreFaults, SigtermOrSigintEndsTheGameWithItsProgressSaved) {
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(strsignal(signal));
        fs::remove_all(Data());
        fs::create_directories(Data());
        ASSERT_EQ(::mkfifo((Data() / "analytics_outbox.jsonl").c_str(), 0600), 0);
        cli_testing::ChildOptions options;
        options.arguments = {SIZESHIFT_EXECUTABLE, "--headless", "--fast",
                             "--autoplay",         "--seconds",  "100000",
                             "--print-events",     "--data-dir", Data().string()};
        options.environment = {{"SIZESHIFT_CONTENT", content.string()}};
        options.stderrFile = (root / "stderr.txt").string();
        cli_testing::ChildProcess child(options);
        // The second level started: the first one's progress is in the store.
        int started = 0;
        while (started < 2) {
            const std::optional<std::string> line = child.ReadLine(std::chrono::seconds(60));
            ASSERT_TRUE(line) << ReadFile(options.stderrFile);
            if (line->rfind("{\"event\":\"LevelStarted\"", 0) == 0) {
                ++started;
            }
        }
        child.Signal(signal);
        const int status = child.Wait(std::chrono::seconds(10));
        ASSERT_FALSE(child.TimedOut()) << "the game went on after the signal";
        EXPECT_EQ(status, 0) << ReadFile(options.stderrFile);
        EXPECT_GE(SavedLevelIndex(StoreOnDisk(Data())), 1);
    }
}

TEST_F(StoreFaults, AFolderAtTheTemporaryNameIsClearedAndTheSavesGoOn) {
    fs::create_directories(Data() / "preferences.store.tmp" / "left-over");

    const RunOutput run = Run({"--autoplay", "--levels", "2"});

    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(SavedLevelIndex(StoreOnDisk(Data())), 2);
    EXPECT_TRUE(fs::is_directory(Data() / "preferences.store.tmp.damaged-1" / "left-over"));
    EXPECT_FALSE(fs::exists(Data() / "preferences.store.tmp"));
}

// On a 64 KiB data folder the log and the outbox give way, so that every level is saved; neither
// ends in a torn record.
TEST_F(StoreFaults, OnATinyDiskTheStoreKeepsSavingWhileTheLogAndTheOutboxGiveWay) {
    std::string reason;
    if (!MountSmallDisk("64k", reason)) {
        GTEST_SKIP() << reason;
    }
    const RunOutput run = Run({"--autoplay", "--levels", "30"}, std::chrono::seconds(400));

    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(SavedLevelIndex(StoreOnDisk(Data())), 30);
    EXPECT_NE(run.err.find("nearly full"), std::string::npos) << run.err;
    ExpectWholeLines(Data() / "analytics_outbox.jsonl", true);
    ExpectWholeLines(Data() / "sizeshift.log", false);
}

// A disk with no room at all: the game tells the player, tries again, and the run ends with the
// status of unsaved progress; the store on disk is the one from before.
TEST_F(StoreFaults, SavesThatKeepFailingShowANoticeAndEndTheRunWithStatusSeven) {
    std::string reason;
    if (!MountSmallDisk("64k", reason)) {
        GTEST_SKIP() << reason;
    }
    WriteFile(Data() / "preferences.store", StoreWithLevel(2));
    const std::string before = ReadFile((Data() / "preferences.store").string());
    {
        const int filler = ::open((Data() / "filler").c_str(), O_WRONLY | O_CREAT, 0600);
        ASSERT_GE(filler, 0);
        const std::string block(4096, 'f');
        while (::write(filler, block.data(), block.size()) > 0) {
        }
        ::close(filler);
    }
    const fs::path script = root / "play.txt";
    WriteFile(script,
              "until Canvas/HomePanel/Content/PlayButton 10\n"
              "wait 0.5\n"
              "click Canvas/HomePanel/Content/PlayButton\n"
              "until Canvas/SaveFailedToast/Content 20\n"
              "wait 1\n"
              "quit\n");

    const RunOutput run = Run({"--autoplay", "--script", script.string()});

    ASSERT_EQ(run.status, UnsavedProgress) << run.err;
    EXPECT_EQ(run.err.find("did not become active in time"), std::string::npos) << run.err;
    EXPECT_NE(
        run.err.find("sizeshift: progress could not be saved to " + (Data() / "preferences.store").string()),
        std::string::npos)
        << run.err;
    EXPECT_EQ(ReadFile((Data() / "preferences.store").string()), before);
}

// A save the disk refused is tried again: once there is room, the progress reaches the disk and
// the run ends normally.
TEST_F(StoreFaults, AFailedSaveIsTriedAgainAndLandsOnceTheDiskHasRoom) {
    std::string reason;
    if (!MountSmallDisk("64k", reason)) {
        GTEST_SKIP() << reason;
    }
    const fs::path filler = Data() / "filler";
    {
        const int file = ::open(filler.c_str(), O_WRONLY | O_CREAT, 0600);
        ASSERT_GE(file, 0);
        const std::string block(4096, 'f');
        while (::write(file, block.data(), block.size()) > 0) {
        }
        ::close(file);
    }
    const fs::path script = root / "accept.txt";
    WriteFile(script,
              "until Canvas/PolicyPanel/Content/Card/AcceptButton 10\n"
              "wait 0.5\n"
              "click Canvas/PolicyPanel/Content/Card/AcceptButton\n"
              "wait 9\n"
              "quit\n");
    cli_testing::ChildOptions options;
    // Paced in real time, so the run is still going when the disk gets its room back.
    options.arguments = {SIZESHIFT_EXECUTABLE, "--headless", "--script",     script.string(),
                         "--print-events",     "--data-dir", Data().string()};
    options.environment = {{"SIZESHIFT_CONTENT", content.string()}};
    options.stderrFile = (root / "stderr.txt").string();
    cli_testing::ChildProcess child(options);
    while (true) {
        const std::optional<std::string> line = child.ReadLine(std::chrono::seconds(60));
        ASSERT_TRUE(line) << ReadFile(options.stderrFile);
        if (line->find("\"Savable\":\"PolicyAcceptedSavable\"") != std::string::npos) {
            break;
        }
    }
    // Once the services have started (their first requests of savables write the set too), only
    // the retry can put the progress on the disk before the run ends: look while it still runs.
    std::this_thread::sleep_for(std::chrono::seconds(4));
    fs::remove(filler);
    bool landed = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (!landed && std::chrono::steady_clock::now() < deadline) {
        const engine::PreferenceParseResult parsed =
            engine::ParsePreferenceFile(ReadFile((Data() / "preferences.store").string()));
        const auto state = parsed.entries.find("DefaultGameState");
        landed = !parsed.error && state != parsed.entries.end() &&
                 std::get<std::string>(state->second).find("PolicyAcceptedSavable") != std::string::npos;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_TRUE(landed) << "no retry within 3 s";
    const int status = child.Wait(std::chrono::seconds(60));

    const std::string err = ReadFile(options.stderrFile);
    ASSERT_EQ(status, 0) << err;
    EXPECT_NE(err.find("could not be saved"), std::string::npos) << err;
    EXPECT_NE(err.find("saved again after a failed save"), std::string::npos) << err;
    const engine::PreferenceEntries store = StoreOnDisk(Data());
    ASSERT_TRUE(store.contains("DefaultGameState"));
    EXPECT_NE(std::get<std::string>(store.at("DefaultGameState")).find("PolicyAcceptedSavable"),
              std::string::npos);
}

TEST_F(StoreFaults, ATornOutboxLineAndAnOversizedLogAreMendedOnTheNextStart) {
    WriteFile(Data() / "analytics_outbox.jsonl",
              "{\"time\":\"2024-05-01T12:00:00.250Z\",\"event\":\"LevelStarted\",\"parameters\":{}}\n"
              "{\"time\":\"2024-05-01T12:00:01");
    std::string oldLog;
    while (oldLog.size() < 1100 * 1024) {
        oldLog += "an old line of an earlier run\n";
    }
    WriteFile(Data() / "sizeshift.log", oldLog);

    const RunOutput run = Run({"--autoplay", "--levels", "1"});

    ASSERT_EQ(run.status, 0) << run.err;
    ExpectWholeLines(Data() / "analytics_outbox.jsonl", true);
    EXPECT_GT(Lines(ReadFile((Data() / "analytics_outbox.jsonl").string())).size(), 1u);
    EXPECT_EQ(ReadFile((Data() / "sizeshift.log.1").string()), oldLog);
    EXPECT_LT(fs::file_size(Data() / "sizeshift.log"), 1024u * 1024u);
}

// Two Game components make the game's singleton lookup fail on every frame: the log names the
// fault once and counts it, instead of one line a frame.
TEST_F(StoreFaults, AnErrorOfEveryFrameIsWrittenOnceWithACount) {
    content = root / "content";
    fs::copy(Content, content, fs::copy_options::recursive);
    const fs::path scenePath = content / "scenes" / "main.scene.json";
    json scene = json::parse(ReadFile(scenePath.string()));
    for (json& object : scene.at("objects")) {
        if (object.value("name", "") == "Game") {
            object.at("components").push_back(object.at("components").at(0));
        }
    }
    fs::remove(scenePath);
    WriteFile(scenePath, scene.dump(2));

    const RunOutput run = Run({"--seconds", "6"});

    const std::vector<std::string> log = Lines(ReadFile((Data() / "sizeshift.log").string()));
    int errors = 0;
    bool counted = false;
    for (const std::string& line : log) {
        if (line.rfind("error: ", 0) == 0) {
            ++errors;
            counted = counted || line.find(" times in all]") != std::string::npos;
        }
    }
    EXPECT_GT(errors, 0) << run.err;
    EXPECT_LT(errors, 40) << ReadFile((Data() / "sizeshift.log").string()).substr(0, 4000);
    EXPECT_TRUE(counted) << ReadFile((Data() / "sizeshift.log").string()).substr(0, 4000);
}

}  // namespace
