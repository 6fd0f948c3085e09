/*
 * Keeps the game's preferences in one process-wide map, which Open loads from a file and Save
 * writes back whole. Getters and setters work in memory alone; a real change raises unsavedChanges
 * and a completed Save lowers it. Open sorts the file into absent, readable, unreadable or
 * damaged, which decides whether it is parsed, left alone with saving blocked, or moved aside. The
 * state has no lock, so callers must not use it from two threads at once.
 */
#include "engine/platform/preference_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <system_error>

#include "engine/core/log.h"
#include "engine/platform/persistent_folder.h"
#include "engine/platform/preference_file.h"

namespace engine {
namespace {

struct StoreState {
    // Empty for a store in memory, which is also the state before Open is called; Save then writes
    // nothing and succeeds.
    std::string path;
    PreferenceEntries entries;
    // Set when the file is there but could not be read: it is never written over then.
    std::string unreadable;
    bool unsavedChanges = false;
    bool lastSaveFailed = false;
    std::string lastSaveProblem;
};

StoreState& State() {
    static StoreState state;
    return state;
}

std::string ErrorText(int error) {
    return std::generic_category().message(error);
}

// Owns one descriptor and closes it on every return path. Copying is deleted because two owners
// would close the same number twice, and the second close could hit a file opened since.
class FileDescriptor {
public:
    explicit FileDescriptor(int descriptor) : fd(descriptor) {}
    ~FileDescriptor() { Close(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    [[nodiscard]] int Get() const { return fd; }
    [[nodiscard]] bool Valid() const { return fd >= 0; }
    // Returns the errno of a failed close (which can report a late write error), or 0.
    int Close() {
        if (fd < 0) {
            return 0;
        }
        int result = ::close(fd);
        // Cleared even when close fails: Linux releases the number anyway, so a retry could close
        // another file. The destructor then finds -1 and does nothing.
        fd = -1;
        return result == 0 ? 0 : errno;
    }

private:
    int fd;
};

enum class ReadOutcome { Missing, Read, Unreadable, Damaged };

// Whether an open or read error means the file may be fine but is out of this process's reach
// (permissions, a failing disk), as opposed to absent.
ReadOutcome ReadWholeFile(const std::string& path, std::string& bytes, std::string& problem) {
    // O_NONBLOCK: a FIFO at the store's name must not hold the game in open().
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!file.Valid()) {
        // ENOTDIR means a parent in the path is itself a file, so no store can exist below it and
        // it counts as absent.
        if (errno == ENOENT || errno == ENOTDIR) {
            return ReadOutcome::Missing;
        }
        problem = "cannot open it: " + ErrorText(errno);
        return ReadOutcome::Unreadable;
    }
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0) {
        problem = "cannot inspect it: " + ErrorText(errno);
        return ReadOutcome::Unreadable;
    }
    if (!S_ISREG(info.st_mode)) {
        problem = "it is not a regular file";
        return ReadOutcome::Damaged;
    }
    // The limit is 67,108,864 bytes: a file of exactly that size is read, one byte more is
    // damaged. Checking before reserve keeps an oversized file from driving the allocation.
    if (static_cast<std::uint64_t>(info.st_size) > PreferenceStore::MaxFileBytes) {
        problem = "it is " + std::to_string(info.st_size) + " bytes, more than a store ever holds (" +
                  std::to_string(PreferenceStore::MaxFileBytes) + ")";
        return ReadOutcome::Damaged;
    }
    bytes.clear();
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[1 << 16];
    while (true) {
        ssize_t got = ::read(file.Get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            problem = "cannot read it: " + ErrorText(errno);
            return ReadOutcome::Unreadable;
        }
        if (got == 0) {
            return ReadOutcome::Read;
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
        // The size from fstat is out of date if another process appends, so the limit is checked
        // again per chunk. The string passes it by one chunk of 65,536 bytes at most.
        if (bytes.size() > PreferenceStore::MaxFileBytes) {
            problem = "it grew past " + std::to_string(PreferenceStore::MaxFileBytes) + " bytes while read";
            return ReadOutcome::Damaged;
        }
    }
}

// Whatever stands at the temporary file's name (a folder, a FIFO, a link) would make every save
// fail: files go, anything else is moved aside.
bool ClearTemporaryName(const std::string& temporary, std::string& problem) {
    // lstat looks at a link itself, so a link to a folder takes the unlink branch and its target
    // stays untouched.
    struct stat info {};
    if (::lstat(temporary.c_str(), &info) != 0) {
        return true;
    }
    if (!S_ISDIR(info.st_mode)) {
        if (::unlink(temporary.c_str()) == 0) {
            return true;
        }
        problem = "removing " + temporary + ": " + ErrorText(errno);
        return false;
    }
    // rmdir succeeds only on an empty folder; one with contents is renamed below, not deleted.
    if (::rmdir(temporary.c_str()) == 0) {
        return true;
    }
    for (int n = 1; n <= 1000; ++n) {
        const std::string aside = temporary + ".damaged-" + std::to_string(n);
        struct stat other {};
        if (::lstat(aside.c_str(), &other) == 0) {
            continue;
        }
        if (::rename(temporary.c_str(), aside.c_str()) == 0) {
            Log::Warning("A folder stood at the preference store's temporary name " + temporary +
                         "; moved it to " + aside);
            return true;
        }
        break;
    }
    problem = "a folder stands at " + temporary + " and cannot be moved: " + ErrorText(errno);
    return false;
}

// Keeps a damaged store for inspection under the first free "<file>.damaged-<N>".
void MoveAside(const std::string& path, const std::string& problem) {
    std::string aside;
    // With .damaged-1 and .damaged-2 present the search stops at .damaged-3, so earlier copies are
    // kept.
    for (int n = 1; n <= 100000; ++n) {
        aside = path + ".damaged-" + std::to_string(n);
        struct stat info {};
        if (::lstat(aside.c_str(), &info) != 0) {
            break;
        }
    }
    if (::rename(path.c_str(), aside.c_str()) == 0) {
        Log::Error("Preference store " + path + " is damaged (" + problem + "); moved it to " + aside +
                   " and starting with an empty store");
    } else {
        Log::Error("Preference store " + path + " is damaged (" + problem + ") and could not be moved to " +
                   aside + " (" + ErrorText(errno) + "); starting with an empty store");
    }
}

// write may accept only part of the data, so the view shrinks by what was taken: 100 bytes with 60
// written leaves 40 for the next round. On false, errno holds the reason for Save to report.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            // A write of zero bytes sets no errno, so one is supplied; otherwise the caller would
            // report a stale error.
            if (written == 0) {
                errno = ENOSPC;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Returns false so that Save can return the call directly. The error is an argument because
// cleanup in between may change errno. unsavedChanges is not touched, so the values still count as
// unsaved.
bool SaveFailed(const std::string& path, const std::string& step, int error) {
    StoreState& state = State();
    state.lastSaveFailed = true;
    state.lastSaveProblem = step + ": " + ErrorText(error);
    Log::Error("Preference store " + path + " could not be saved (" + state.lastSaveProblem +
               "); the values stay in memory");
    return false;
}

// Types are not converted: if a key holds the int 3, a float lookup gives the default, just as for
// an absent key.
template <class T>
T GetTyped(const std::string& key, T defaultValue) {
    const auto& entries = State().entries;
    auto found = entries.find(key);
    if (found == entries.end()) {
        return defaultValue;
    }
    const T* value = std::get_if<T>(&found->second);
    return value != nullptr ? *value : defaultValue;
}

}  // namespace

// Returns false only for an unreadable file; a missing or damaged one still gives a usable, empty
// store. Values of an earlier store are dropped, saved or not.
bool PreferenceStore::Open(const std::string& path) {
    StoreState& state = State();
    state = StoreState{};
    state.path = path;
    std::string bytes;
    std::string problem;
    switch (ReadWholeFile(path, bytes, problem)) {
        case ReadOutcome::Missing:
            break;
        case ReadOutcome::Unreadable:
            // A non-empty text here is what makes Save refuse.
            state.unreadable = "the preference store " + path + " exists but " + problem;
            Log::Error("Preference store " + path + " cannot be read (" + problem +
                       "); it is left as it is and nothing will be saved over it");
            return false;
        case ReadOutcome::Damaged:
            MoveAside(path, problem);
            break;
        case ReadOutcome::Read: {
            PreferenceParseResult parsed = ParsePreferenceFile(bytes);
            if (parsed.error) {
                MoveAside(path, *parsed.error);
            } else {
                state.entries = std::move(parsed.entries);
            }
            break;
        }
    }
    // A writer killed before its rename leaves its temporary file; the store itself is intact.
    std::string ignored;
    (void)ClearTemporaryName(path + ".tmp", ignored);
    return true;
}

void PreferenceStore::OpenInMemory() {
    State() = StoreState{};
}

const std::string& PreferenceStore::UnreadableProblem() {
    return State().unreadable;
}

bool PreferenceStore::HasUnsavedChanges() {
    return State().unsavedChanges;
}

bool PreferenceStore::LastSaveFailed() {
    return State().lastSaveFailed;
}

const std::string& PreferenceStore::LastSaveProblem() {
    return State().lastSaveProblem;
}

const std::string& PreferenceStore::Path() {
    return State().path;
}

bool PreferenceStore::HasKey(const std::string& key) {
    return State().entries.contains(key);
}

int PreferenceStore::GetInt(const std::string& key, int defaultValue) {
    return GetTyped(key, defaultValue);
}

float PreferenceStore::GetFloat(const std::string& key, float defaultValue) {
    return GetTyped(key, defaultValue);
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& defaultValue) {
    return GetTyped(key, defaultValue);
}

namespace {
// Raises unsavedChanges only if something differs. Setting 3 over the int 3 changes nothing, while
// 3.0f over the int 3 replaces the type too. A NaN never equals itself, so setting it again counts
// as a change.
template <class T>
void SetTyped(const std::string& key, T value) {
    StoreState& state = State();
    auto [slot, added] = state.entries.try_emplace(key, value);
    if (!added) {
        const T* current = std::get_if<T>(&slot->second);
        if (current != nullptr && *current == value) {
            return;
        }
        slot->second = std::move(value);
    }
    state.unsavedChanges = true;
}
}  // namespace

void PreferenceStore::SetInt(const std::string& key, int value) {
    SetTyped(key, value);
}

void PreferenceStore::SetFloat(const std::string& key, float value) {
    SetTyped(key, value);
}

void PreferenceStore::SetString(const std::string& key, const std::string& value) {
    SetTyped(key, value);
}

void PreferenceStore::DeleteKey(const std::string& key) {
    auto& entries = State().entries;
    if (auto found = entries.find(key); found != entries.end()) {
        entries.erase(found);
        State().unsavedChanges = true;
    }
}

void PreferenceStore::DeleteAll() {
    // Checked before the clear, since emptying an empty store is no change.
    if (!State().entries.empty()) {
        State().unsavedChanges = true;
    }
    State().entries.clear();
}

// A failure before the rename leaves the old file in place. A failure after it still returns
// false, although the new content already stands at the path, so the values stay marked as unsaved
// and the next Save goes through every step again.
bool PreferenceStore::Save() {
    StoreState& state = State();
    if (state.path.empty()) {
        state.unsavedChanges = false;
        return true;
    }
    const std::string& path = state.path;
    if (!state.unreadable.empty()) {
        state.lastSaveFailed = true;
        state.lastSaveProblem = state.unreadable;
        return false;
    }
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // A bare file name has no parent part, so the current folder stands in for the calls below
    // that need a real path.
    if (folder.empty()) {
        folder = ".";
    }
    std::error_code folderError;
    std::filesystem::create_directories(folder, folderError);
    if (folderError) {
        return SaveFailed(path, "creating the folder", folderError.value());
    }

    const std::string bytes = FormatPreferenceFile(state.entries);
    const std::string temporary = path + ".tmp";
    if (std::string problem; !ClearTemporaryName(temporary, problem)) {
        state.lastSaveFailed = true;
        state.lastSaveProblem = problem;
        Log::Error("Preference store " + path + " could not be saved (" + problem + "); the values stay in memory");
        return false;
    }
    {
        // O_EXCL makes creation fail if anything has appeared at the name since it was cleared;
        // 0600 limits the file to its owner.
        FileDescriptor file(
            ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600));
        if (!file.Valid()) {
            return SaveFailed(path, "creating " + temporary, errno);
        }
        if (!WriteAll(file.Get(), bytes)) {
            // Kept before unlink, which may overwrite errno.
            int error = errno;
            ::unlink(temporary.c_str());
            return SaveFailed(path, "writing " + temporary, error);
        }
        // Without this flush a power loss after the rename could leave the store's name on data
        // that never reached the disk.
        if (::fsync(file.Get()) != 0) {
            int error = errno;
            ::unlink(temporary.c_str());
            return SaveFailed(path, "flushing " + temporary, error);
        }
        // Closing by hand, not through the destructor, lets a late write error stop the save
        // before the rename.
        if (int error = file.Close(); error != 0) {
            ::unlink(temporary.c_str());
            return SaveFailed(path, "closing " + temporary, error);
        }
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        int error = errno;
        ::unlink(temporary.c_str());
        return SaveFailed(path, "replacing the file", error);
    }
    // The rename is durable only once the folder itself is flushed.
    FileDescriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!directory.Valid()) {
        return SaveFailed(path, "opening the folder", errno);
    }
    // EINVAL means the filesystem cannot flush a folder, which is not counted as a failure.
    if (::fsync(directory.Get()) != 0 && errno != EINVAL) {
        return SaveFailed(path, "flushing the folder", errno);
    }
    if (state.lastSaveFailed) {
        Log::Info("Preference store " + path + " saved again after a failed save");
    }
    state.unsavedChanges = false;
    state.lastSaveFailed = false;
    state.lastSaveProblem.clear();
    PersistFolder(folder.string());
    return true;
}

// The list is a copy, so it stays valid when the store changes later.
std::vector<std::pair<std::string, PreferenceStore::Value>> PreferenceStore::Entries() {
    const auto& entries = State().entries;
    return {entries.begin(), entries.end()};
}

}  // namespace engine
