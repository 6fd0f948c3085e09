/*
 * Exercises a process-wide store of int, float and string preferences, both in memory and backed
 * by a file. Fixtures put the store back to an empty in-memory state before and after a test, and
 * the file fixture adds a temporary folder of its own. File tests open a path, set values, save
 * and open the path again, so that what they check came from disk. Damage is made by rewriting the
 * saved file between two opens, while lost permissions, a full disk and sudden kills are played
 * out in forked children, judged by their exit status or by the file they leave.
 */
#include "engine/platform/preference_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>
#include <thread>

#include "engine/core/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Entries = std::vector<std::pair<std::string, PreferenceStore::Value>>;

// Binary mode keeps every byte as it is on disk. A file that cannot be opened reads as an empty
// string, the same as an empty file.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Replaces the whole content in place. The stream closes when the function returns, so a following
// Open sees all the bytes.
void WriteFile(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Values compare bit for bit so that -0.0 and NaN payloads count too.
bool SameEntries(const Entries& a, const Entries& b) {
    // Equal sizes are what make b[i] valid throughout the loop below.
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The held types must match before the values are compared, or std::get<float> on b would
        // throw for an entry of another type.
        if (a[i].first != b[i].first || a[i].second.index() != b[i].second.index()) {
            return false;
        }
        if (const float* f = std::get_if<float>(&a[i].second)) {
            // With plain ==, 0.0f would equal -0.0f, and a NaN would differ from an identical NaN.
            if (std::bit_cast<std::uint32_t>(*f) !=
                std::bit_cast<std::uint32_t>(std::get<float>(b[i].second))) {
                return false;
            }
        } else if (a[i].second != b[i].second) {
            return false;
        }
    }
    return true;
}

// Replaces the whole store with the given entries, picking the setter by the type each value
// holds. Only memory changes here; the caller has to Save to reach the disk.
void Load(const Entries& entries) {
    PreferenceStore::DeleteAll();
    for (const auto& [key, value] : entries) {
        if (const int* i = std::get_if<int>(&value)) {
            PreferenceStore::SetInt(key, *i);
        } else if (const float* f = std::get_if<float>(&value)) {
            PreferenceStore::SetFloat(key, *f);
        } else {
            PreferenceStore::SetString(key, std::get<std::string>(value));
        }
    }
}

class PreferenceStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Many tests provoke error lines on purpose. LogCapture still receives them with the echo
        // off.
        Log::SetEchoToStderr(false);
        PreferenceStore::OpenInMemory();
    }
    void TearDown() override {
        // Drops the test's values and its file path, so the next test cannot read or save through
        // them.
        PreferenceStore::OpenInMemory();
        Log::SetEchoToStderr(true);
    }
};

// Adds a fresh folder per test. The store starts in memory here too, so a test has to call Open
// itself before a Save can reach path.
class PreferenceStoreFileTest : public PreferenceStoreTest {
protected:
    void SetUp() override {
        PreferenceStoreTest::SetUp();
        // mkdtemp overwrites the X characters in place with a unique suffix, so the pattern has to
        // be a writable string, and the folder name is valid only after the call.
        std::string pattern = (fs::temp_directory_path() / "sizeshift-prefs-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        path = folder / "prefs.txt";
    }
    void TearDown() override {
        // The store goes back to memory first, so it no longer points into the folder when that is
        // removed.
        PreferenceStoreTest::TearDown();
        // The error code overload keeps a failed cleanup from throwing out of the teardown.
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    // Lists only the top level of the folder. Directory iteration has no fixed order, so the names
    // are sorted to compare with a literal list.
    [[nodiscard]] std::vector<std::string> FolderListing() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path folder;
    fs::path path;
};

TEST_F(PreferenceStoreTest, MissingKeysReturnTheGivenOrZeroDefault) {
    EXPECT_FALSE(PreferenceStore::HasKey("absent"));
    EXPECT_EQ(PreferenceStore::GetInt("absent"), 0);
    EXPECT_EQ(PreferenceStore::GetInt("absent", -7), -7);
    EXPECT_EQ(PreferenceStore::GetFloat("absent"), 0.0f);
    EXPECT_EQ(PreferenceStore::GetFloat("absent", 2.5f), 2.5f);
    EXPECT_EQ(PreferenceStore::GetString("absent"), "");
    EXPECT_EQ(PreferenceStore::GetString("absent", "fallback"), "fallback");
    // Reading an absent key, with or without a default, must not have created an entry.
    EXPECT_TRUE(PreferenceStore::Entries().empty());
}

TEST_F(PreferenceStoreTest, GetterOfAnotherTypeReturnsItsDefault) {
    PreferenceStore::SetInt("int", 5);
    PreferenceStore::SetFloat("float", 1.5f);
    // The text looks like a number on purpose: GetInt and GetFloat must still give their defaults
    // and not parse it. Likewise the int 5 is not handed out as 5.0f.
    PreferenceStore::SetString("string", "12");

    EXPECT_EQ(PreferenceStore::GetInt("int", -1), 5);
    EXPECT_EQ(PreferenceStore::GetFloat("int", -1.0f), -1.0f);
    EXPECT_EQ(PreferenceStore::GetString("int", "d"), "d");

    EXPECT_EQ(PreferenceStore::GetFloat("float", -1.0f), 1.5f);
    EXPECT_EQ(PreferenceStore::GetInt("float", -1), -1);
    EXPECT_EQ(PreferenceStore::GetString("float", "d"), "d");

    EXPECT_EQ(PreferenceStore::GetString("string", "d"), "12");
    EXPECT_EQ(PreferenceStore::GetInt("string", -1), -1);
    EXPECT_EQ(PreferenceStore::GetFloat("string", -1.0f), -1.0f);
}

TEST_F(PreferenceStoreTest, SettingAKeyAgainReplacesItsValueAndType) {
    PreferenceStore::SetInt("key", 1);
    PreferenceStore::SetString("key", "text");
    EXPECT_EQ(PreferenceStore::GetInt("key", -1), -1);
    EXPECT_EQ(PreferenceStore::GetString("key"), "text");
    // A key has one slot whatever the type, so the string took the place of the int and was not
    // stored beside it.
    EXPECT_EQ(PreferenceStore::Entries().size(), 1u);
}

TEST_F(PreferenceStoreTest, DeleteKeyRemovesOnlyThatKeyAndDeleteAllEmptiesTheStore) {
    PreferenceStore::SetInt("a", 1);
    PreferenceStore::SetInt("b", 2);
    PreferenceStore::DeleteKey("a");
    // Deleting an absent key has to be harmless and leave "b" alone.
    PreferenceStore::DeleteKey("never there");
    EXPECT_FALSE(PreferenceStore::HasKey("a"));
    EXPECT_EQ(PreferenceStore::GetInt("b"), 2);

    PreferenceStore::SetString("c", "x");
    PreferenceStore::DeleteAll();
    EXPECT_TRUE(PreferenceStore::Entries().empty());
    EXPECT_FALSE(PreferenceStore::HasKey("b"));
}

TEST_F(PreferenceStoreTest, EntriesAreListedInKeyOrder) {
    PreferenceStore::SetInt("b", 2);
    PreferenceStore::SetString("a", "1");
    PreferenceStore::SetFloat("c", 3.0f);
    // The keys were set in the order b, a, c, so this order can only come from the store's
    // sorting.
    Entries expected{{"a", std::string("1")}, {"b", 2}, {"c", 3.0f}};
    EXPECT_TRUE(SameEntries(PreferenceStore::Entries(), expected));
}

TEST_F(PreferenceStoreTest, InMemoryStoreSavesWithoutTouchingTheDisk) {
    PreferenceStore::SetInt("a", 1);
    // With no path there is nothing to write, yet Save reports success, so callers need no special
    // case for a store held in memory.
    EXPECT_TRUE(PreferenceStore::Save());
    EXPECT_TRUE(PreferenceStore::Path().empty());
    EXPECT_EQ(PreferenceStore::GetInt("a"), 1);
}

TEST_F(PreferenceStoreFileTest, SavedValuesOfEveryKindSurviveAReopen) {
    // Holds all 256 byte values, including NUL, newline and carriage return, so a format that ends
    // a string at one of them would fail.
    std::string everyByte;
    for (int b = 0; b < 256; ++b) {
        everyByte += static_cast<char>(b);
    }
    std::string huge(8 << 20, 'x');
    // The stride spreads non-text bytes through the 8 MiB. As 4099 % 256 is 3, the bytes written
    // run 0, 3, 6 and so on, and since 3 shares no factor with 256 they pass through all byte
    // values.
    for (std::size_t i = 0; i < huge.size(); i += 4099) {
        huge[i] = static_cast<char>(i % 256);
    }
    // Covers the edges of each type: the int limits, the smallest denormal, a fraction with no
    // short decimal form, an empty key and an empty value. The "lines" text holds real line breaks
    // as well as a backslash followed by n, which must not be confused, and it ends in a space
    // that must not be trimmed.
    Entries values{
        {"", std::string("empty key")},
        {"empty value", std::string()},
        {"every byte", everyByte},
        {"huge", huge},
        {"int max", std::numeric_limits<int>::max()},
        {"int min", std::numeric_limits<int>::min()},
        {"float max", std::numeric_limits<float>::max()},
        {"float tiny", std::numeric_limits<float>::denorm_min()},
        {"float negative zero", -0.0f},
        {"float infinity", -std::numeric_limits<float>::infinity()},
        {"float third", 1.0f / 3.0f},
        {"lines", std::string("one\ntwo\r\nthree\\n four\t five ")},
        {"schl\xC3\xBCssel \xE2\x9C\x93",
         std::string("\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E \xF0\x9F\x98\x80")},
        {"spaces in  key ", 42},
    };
    PreferenceStore::Open(path.string());
    Load(values);
    ASSERT_TRUE(PreferenceStore::Save());

    // Created after the save, so it holds only what the reopening logs.
    LogCapture capture;
    // Leaving the file in between empties the memory, so the entries checked below must have been
    // read from disk.
    PreferenceStore::OpenInMemory();
    PreferenceStore::Open(path.string());
    EXPECT_TRUE(capture.Lines().empty());
    EXPECT_EQ(PreferenceStore::Path(), path.string());
    // The list above is grouped by theme, while Entries gives key order.
    Entries sorted = values;
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    EXPECT_TRUE(SameEntries(PreferenceStore::Entries(), sorted));
}

TEST_F(PreferenceStoreFileTest, NotANumberSurvivesAReopen) {
    PreferenceStore::Open(path.string());
    PreferenceStore::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    ASSERT_TRUE(PreferenceStore::Save());
    PreferenceStore::Open(path.string());
    // The default is an ordinary number, so a lost or unreadable value would fail here. Only being
    // NaN is checked, not the payload bits.
    EXPECT_TRUE(std::isnan(PreferenceStore::GetFloat("nan", 1.0f)));
}

TEST_F(PreferenceStoreFileTest, WritesStayInMemoryUntilSave) {
    PreferenceStore::Open(path.string());
    PreferenceStore::SetInt("saved", 1);
    ASSERT_TRUE(PreferenceStore::Save());
    PreferenceStore::SetInt("unsaved", 2);
    PreferenceStore::DeleteKey("saved");

    // Opening the same path again reads the file afresh and drops both unsaved changes, the added
    // key and the deletion.
    PreferenceStore::Open(path.string());
    EXPECT_EQ(PreferenceStore::GetInt("saved"), 1);
    EXPECT_FALSE(PreferenceStore::HasKey("unsaved"));
}

TEST_F(PreferenceStoreFileTest, DeleteAllThenSaveLeavesAnEmptyStoreOnDisk) {
    PreferenceStore::Open(path.string());
    PreferenceStore::SetInt("a", 1);
    ASSERT_TRUE(PreferenceStore::Save());
    // The emptiness must reach the disk as well. If Save skipped an empty store, "a" would come
    // back at the next Open.
    PreferenceStore::DeleteAll();
    ASSERT_TRUE(PreferenceStore::Save());
    PreferenceStore::Open(path.string());
    EXPECT_TRUE(PreferenceStore::Entries().empty());
}

TEST_F(PreferenceStoreFileTest, MissingFileOpensEmptyWithoutAnyLogLine) {
    LogCapture capture;
    // A first start has no file yet, so this counts as normal and not as damage. Open must not
    // create the file either, which the empty listing shows.
    PreferenceStore::Open((folder / "none.txt").string());
    EXPECT_TRUE(PreferenceStore::Entries().empty());
    EXPECT_TRUE(capture.Lines().empty());
    EXPECT_TRUE(FolderListing().empty());
}

TEST_F(PreferenceStoreFileTest, SaveCreatesAMissingFolderAndLeavesNoTemporaryFile) {
    // Two folder levels are missing, so creating only the direct parent would not be enough.
    fs::path nested = folder / "a" / "b" / "prefs.txt";
    PreferenceStore::Open(nested.string());
    PreferenceStore::SetString("k", "v");
    ASSERT_TRUE(PreferenceStore::Save());
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(nested.parent_path())) {
        names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(names, std::vector<std::string>{"prefs.txt"});
}

// One way to spoil a saved file: damage turns the good bytes into bad ones, and problem is a text
// the log line must contain. The name becomes part of the test's name, so it has to be unique.
struct DamageCase {
    const char* name;
    std::string (*damage)(const std::string& good);
    const char* problem;
};

// The cases rely on the saved form: a first line as header, which carries the version between
// spaces, and content after it.
const DamageCase damageCases[] = {
    {"empty", [](const std::string&) { return std::string(); }, "empty file"},
    {"garbage", [](const std::string&) { return std::string("{\"not\": \"ours\"}\n"); }, "bad header"},
    {"truncated", [](const std::string& good) { return good.substr(0, good.size() - 5); }, "truncated"},
    {"header only", [](const std::string& good) { return good.substr(0, good.find('\n') + 1); }, "truncated"},
    {"flipped byte",
     [](const std::string& good) {
         // Flipping one bit keeps the length and the header line as they were, so the expected
         // complaint is about the checksum and not about truncation.
         std::string bad = good;
         bad[bad.size() - 3] ^= 0x01;
         return bad;
     },
     "checksum"},
    {"newer version",
     [](const std::string& good) {
         // The replacement has the same length, so only the version changes. If the header stops
         // containing " 1 ", find returns npos and replace throws, so a change of format version
         // has to be followed here.
         std::string bad = good;
         bad.replace(bad.find(" 1 "), 3, " 9 ");
         return bad;
     },
     "unsupported version 9"},
    {"appended", [](const std::string& good) { return good + "i extra 1\n"; }, "trailing bytes"},
};

class PreferenceStoreDamageTest : public PreferenceStoreFileTest,
                                  public ::testing::WithParamInterface<DamageCase> {};

TEST_P(PreferenceStoreDamageTest, DamagedFileIsLoggedMovedAsideAndTheStoreStartsEmpty) {
    PreferenceStore::Open(path.string());
    PreferenceStore::SetString("progress", "level 12");
    PreferenceStore::SetInt("coins", 340);
    ASSERT_TRUE(PreferenceStore::Save());
    // The damage starts from a file the store has just written, so each case differs from a valid
    // file only by its own change.
    const std::string damaged = GetParam().damage(ReadFile(path));
    WriteFile(path, damaged);

    LogCapture capture;
    PreferenceStore::Open(path.string());
    EXPECT_TRUE(PreferenceStore::Entries().empty());
    // One damaged file gives exactly one log line, which must name the path, the problem and the
    // new name. The assertion is fatal because the lines below index the first entry.
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].level, LogLevel::Error);
    EXPECT_TRUE(capture.Contains(path.string())) << capture.Lines()[0].text;
    EXPECT_TRUE(capture.Contains(GetParam().problem)) << capture.Lines()[0].text;
    EXPECT_TRUE(capture.Contains("prefs.txt.damaged-1")) << capture.Lines()[0].text;
    // The file is moved and not copied, which frees the name for the next save, and the bytes stay
    // as they were for a later rescue.
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(ReadFile(folder / "prefs.txt.damaged-1"), damaged);

    // The store works on afresh, and a second damage does not overwrite the first one kept.
    PreferenceStore::SetInt("fresh", 1);
    ASSERT_TRUE(PreferenceStore::Save());
    PreferenceStore::Open(path.string());
    EXPECT_EQ(PreferenceStore::GetInt("fresh"), 1);
    // The name ending in 1 is taken by now, so the second damaged file has to get the number 2.
    WriteFile(path, damaged);
    PreferenceStore::Open(path.string());
    EXPECT_EQ(ReadFile(folder / "prefs.txt.damaged-1"), damaged);
    EXPECT_EQ(ReadFile(folder / "prefs.txt.damaged-2"), damaged);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PreferenceStoreDamageTest, ::testing::ValuesIn(damageCases),
                         [](const auto& test) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so "flipped byte" becomes "flipped_byte".
                             std::string name = test.param.name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

TEST_F(PreferenceStoreFileTest, AFolderInPlaceOfTheFileIsMovedAside) {
    fs::create_directory(path);
    LogCapture capture;
    PreferenceStore::Open(path.string());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "not a regular file"));
    EXPECT_TRUE(fs::is_directory(folder / "prefs.txt.damaged-1"));
    // With the folder out of the way, a normal save to the same path must work again.
    PreferenceStore::SetInt("a", 1);
    EXPECT_TRUE(PreferenceStore::Save());
}

// Odd things at the store's name are set aside unread, without waiting (a FIFO) and without
// reading gigabytes (a sparse file far beyond any store).
TEST_F(PreferenceStoreFileTest, AFifoOrAnOversizedFileAtTheStoreNameIsSetAsideUnread) {
    struct Case {
        const char* label;
        void (*make)(const fs::path& path);
        const char* problem;
    };
    // The lambdas capture nothing, so they convert to plain function pointers. A failed ASSERT in
    // one of them returns from that lambda only, not from the test.
    const Case cases[] = {
        {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "not a regular file"},
        {"a 64 GB sparse file",
         [](const fs::path& p) {
             // resize_file needs an existing file. Growing an empty one leaves a hole, so on file
             // systems with sparse files the 64 GB take almost no space.
             WriteFile(p, "");
             fs::resize_file(p, std::uintmax_t{64} << 30);
         },
         "more than a store ever holds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A fresh folder for each case means the file set aside is numbered 1 both times.
        fs::remove_all(folder);
        fs::create_directory(folder);
        c.make(path);
        LogCapture capture;
        // Open reports success here, unlike for a store it may not read: the name is free again
        // and the store can be used.
        EXPECT_TRUE(PreferenceStore::Open(path.string()));
        EXPECT_TRUE(capture.Contains(LogLevel::Error, c.problem));
        // Looks at the name only. Opening a FIFO for reading would block until a writer came.
        EXPECT_TRUE(fs::exists(fs::symlink_status(folder / "prefs.txt.damaged-1")));
        PreferenceStore::SetInt("level", 3);
        EXPECT_TRUE(PreferenceStore::Save());
        EXPECT_TRUE(fs::is_regular_file(path));
    }
}

TEST_F(PreferenceStoreFileTest, WhateverStandsAtTheTemporaryNameIsClearedBeforeASave) {
    const fs::path temporary = folder / "prefs.txt.tmp";
    // A folder with something in it cannot simply be removed as an empty one can, and its content
    // might matter to someone, so it has to survive under another name.
    fs::create_directories(temporary / "inside");
    PreferenceStore::Open(path.string());
    PreferenceStore::SetInt("level", 1);
    EXPECT_TRUE(PreferenceStore::Save());
    EXPECT_TRUE(fs::is_directory(folder / "prefs.txt.tmp.damaged-1" / "inside"));

    fs::create_directory(temporary);
    PreferenceStore::SetInt("level", 2);
    EXPECT_TRUE(PreferenceStore::Save());
    // mkfifo fails if the name exists, so its success also shows that the second save cleared the
    // empty folder.
    ASSERT_EQ(::mkfifo(temporary.c_str(), 0600), 0);
    PreferenceStore::SetInt("level", 3);
    EXPECT_TRUE(PreferenceStore::Save());
    PreferenceStore::Open(path.string());
    EXPECT_EQ(PreferenceStore::GetInt("level"), 3);
    // symlink_status does not follow links, so even a dangling link at this name would count as a
    // leftover.
    EXPECT_FALSE(fs::exists(fs::symlink_status(temporary)));
}

// A store the process may not read holds progress all the same: it is never moved or written
// over. As root, permissions do not stop reads, so the check runs as "nobody" in a child.
TEST_F(PreferenceStoreFileTest, AStoreThatCannotBeReadIsLeftAsItIsAndNeverSavedOver) {
    PreferenceStore::Open(path.string());
    PreferenceStore::SetInt("level", 7);
    ASSERT_TRUE(PreferenceStore::Save());
    const std::string before = ReadFile(path);
    fs::permissions(path, fs::perms::none);
    // The folder is opened to everyone so that only the file's own mode stands in the way. The
    // child could move or replace the file, and the test shows that the store does not.
    fs::permissions(folder, fs::perms::all);

    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child must end through _exit. Returning would run the teardown, which deletes the folder
    // the parent still uses, and then go on with the remaining tests.
    if (child == 0) {
        // The group has to change first, because after setuid the process no longer has the right
        // to do it. Exit status 2 tells a failed switch apart from a failed check, which gives 1.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
            ::_exit(2);
        }
        LogCapture capture;
        const bool opened = PreferenceStore::Open(path.string());
        const bool told = PreferenceStore::UnreadableProblem().find("Permission denied") != std::string::npos &&
                          capture.Contains(LogLevel::Error, "cannot be read");
        PreferenceStore::SetInt("level", 0);
        // Save has to refuse although the folder is writable, and the new value must stay marked
        // as unsaved.
        const bool refused = !PreferenceStore::Save() && PreferenceStore::HasUnsavedChanges();
        ::_exit(!opened && told && refused ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child ended by a signal has no exit status, so this is checked before the status is read.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // Without root the parent could not read the file either, so the permission returns before the
    // comparison.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(ReadFile(path), before);
    EXPECT_EQ(FolderListing(), std::vector<std::string>{"prefs.txt"});
}

TEST_F(PreferenceStoreFileTest, UnsavedChangesLastUntilASaveReachesTheDisk) {
    PreferenceStore::Open(path.string());
    EXPECT_FALSE(PreferenceStore::HasUnsavedChanges());
    PreferenceStore::SetInt("level", 1);
    EXPECT_TRUE(PreferenceStore::HasUnsavedChanges());
    ASSERT_TRUE(PreferenceStore::Save());
    EXPECT_FALSE(PreferenceStore::HasUnsavedChanges());
    // Setting the value a key already holds is not a change, so nothing needs saving.
    PreferenceStore::SetInt("level", 1);
    EXPECT_FALSE(PreferenceStore::HasUnsavedChanges());

    // A plain file where a folder is needed makes the save fail for every user, root included,
    // which permissions would not.
    WriteFile(folder / "plain-file", "x");
    PreferenceStore::Open((folder / "plain-file" / "prefs.txt").string());
    PreferenceStore::SetInt("level", 2);
    EXPECT_FALSE(PreferenceStore::Save());
    EXPECT_TRUE(PreferenceStore::HasUnsavedChanges());
    EXPECT_TRUE(PreferenceStore::LastSaveFailed());
    EXPECT_NE(PreferenceStore::LastSaveProblem().find("Not a directory"), std::string::npos)
        << PreferenceStore::LastSaveProblem();
}

TEST_F(PreferenceStoreFileTest, SaveIntoAnImpossibleFolderFailsAndKeepsTheValues) {
    WriteFile(folder / "plain-file", "x");
    fs::path impossible = folder / "plain-file" / "prefs.txt";
    PreferenceStore::Open(impossible.string());
    PreferenceStore::SetString("name", "kept");

    // The capture starts after Open, so the error naming the path must come from Save.
    LogCapture capture;
    EXPECT_FALSE(PreferenceStore::Save());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, impossible.string()));
    EXPECT_EQ(PreferenceStore::GetString("name"), "kept");
}

// A full disk is simulated by a file size limit in a child process, so the test process keeps its
// own limits. The child reports through its exit status.
TEST_F(PreferenceStoreFileTest, SaveThatRunsOutOfSpaceFailsAndKeepsTheOldFileAndTheValues) {
    PreferenceStore::Open(path.string());
    PreferenceStore::SetString("progress", "old");
    ASSERT_TRUE(PreferenceStore::Save());
    const std::string before = ReadFile(path);

    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        // Beyond this limit a write raises SIGXFSZ, which would kill the child by default. As it
        // is ignored, the write fails with an error instead, like on a full disk. The 100000
        // characters set below cannot fit into 4096 bytes.
        rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        PreferenceStore::SetString("progress", std::string(100000, 'n'));
        LogCapture capture;
        bool saved = PreferenceStore::Save();
        bool logged = capture.Contains(LogLevel::Error, "could not be saved");
        // The failed save must not cost the value in memory, so a later Save could still succeed.
        bool kept = PreferenceStore::GetString("progress").size() == 100000;
        ::_exit(!saved && logged && kept ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ReadFile(path), before);
    // The partly written temporary file must be gone too.
    EXPECT_EQ(FolderListing(), std::vector<std::string>{"prefs.txt"});
}

// Builds a string and an int entry per key. For fill 'b' and i = 3 these are "b-key-0003-s" with
// 2048 letters b, and "b-key-0003-i" with -3. Different fills share no key, so a mix of two
// contents equals neither of them.
Entries LargeContent(char fill, int keys) {
    Entries entries;
    for (int i = 0; i < keys; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "%c-key-%04d", fill, i);
        entries.emplace_back(std::string(name) + "-s", std::string(2048, fill));
        entries.emplace_back(std::string(name) + "-i", i * (fill == 'a' ? 1 : -1));
    }
    // Each "-s" entry is added before its "-i" entry, while Entries lists keys in order, so the
    // sort is needed for SameEntries to match.
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return entries;
}

// A writer killed at any instant leaves the old or the new content, never a mix and never a
// damaged file.
TEST_F(PreferenceStoreFileTest, WriterKilledAtRandomMomentsLeavesEitherTheOldOrTheNewContent) {
    // The sizes differ as well: 150 keys make 300 entries, 170 make 340.
    const Entries first = LargeContent('a', 150);
    const Entries second = LargeContent('b', 170);
    PreferenceStore::Open(path.string());
    Load(first);
    // One save is timed to scale the kills to the machine. If it takes 2 ms, the window is 4 *
    // 2000 + 500 = 8500 microseconds. The fixed part keeps the window open when a save is very
    // quick.
    auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(PreferenceStore::Save());
    auto saveTime = std::chrono::steady_clock::now() - started;
    // Kills spread over a few saves, so they land in every step of one.
    const auto window =
        std::chrono::duration_cast<std::chrono::microseconds>(saveTime * 4) + std::chrono::microseconds(500);

    // A fixed seed repeats the random sequence, though timing and scheduling still vary between
    // runs.
    std::mt19937 random(20261223);
    int foundFirst = 0;
    int foundSecond = 0;
    for (int attempt = 0; attempt < 200; ++attempt) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child never leaves this loop by itself; the SIGKILL below ends it. It alternates
            // between the contents, so a kill can interrupt a save in either direction.
            while (true) {
                Load(second);
                PreferenceStore::Save();
                Load(first);
                PreferenceStore::Save();
            }
        }
        // The delay may be 0, so some children die before they have written anything and the file
        // keeps what the attempt before left.
        std::uniform_int_distribution<long> delay(0, window.count());
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        // Only after this wait is the writer surely gone, so the file cannot change while it is
        // read.
        ASSERT_EQ(::waitpid(child, &status, 0), child);

        LogCapture capture;
        PreferenceStore::Open(path.string());
        // The message reads the first line only when the check fails, and then there is one.
        ASSERT_TRUE(capture.Lines().empty()) << "attempt " << attempt << ": " << capture.Lines()[0].text;
        Entries found = PreferenceStore::Entries();
        bool isFirst = SameEntries(found, first);
        bool isSecond = SameEntries(found, second);
        ASSERT_TRUE(isFirst || isSecond) << "attempt " << attempt << " found " << found.size() << " entries";
        foundFirst += isFirst ? 1 : 0;
        foundSecond += isSecond ? 1 : 0;
    }
    // Both counts must be above zero, otherwise the kills all fell on one side of the saves and
    // the test proved little.
    EXPECT_GT(foundSecond, 0) << "the writer never finished a save before it was killed";
    EXPECT_GT(foundFirst, 0);
    // Taken after the last Open, so whatever the last killed writer left half done must be cleared
    // by then.
    EXPECT_EQ(FolderListing(), std::vector<std::string>{"prefs.txt"}) << "no damaged or leftover files";
}

}  // namespace
}  // namespace engine
