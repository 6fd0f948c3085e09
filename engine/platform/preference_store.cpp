#include "engine/platform/preference_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "engine/core/log.h"
#include "engine/platform/persistent_folder.h"
#include "engine/platform/preference_file.h"

namespace engine {
namespace {

struct StoreState {
    std::string path;
    PreferenceEntries entries;
};

StoreState& State() {
    static StoreState state;
    return state;
}

std::string ErrorText(int error) {
    return std::generic_category().message(error);
}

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
        fd = -1;
        return result == 0 ? 0 : errno;
    }

private:
    int fd;
};

enum class ReadOutcome { Missing, Read, Failed };

ReadOutcome ReadWholeFile(const std::string& path, std::string& bytes, std::string& problem) {
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file.Valid()) {
        if (errno == ENOENT || errno == ENOTDIR) {
            return ReadOutcome::Missing;
        }
        problem = "cannot open it: " + ErrorText(errno);
        return ReadOutcome::Failed;
    }
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0) {
        problem = "cannot inspect it: " + ErrorText(errno);
        return ReadOutcome::Failed;
    }
    if (!S_ISREG(info.st_mode)) {
        problem = "it is not a regular file";
        return ReadOutcome::Failed;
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
            return ReadOutcome::Failed;
        }
        if (got == 0) {
            return ReadOutcome::Read;
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
}

// Keeps a damaged store for inspection under the first free "<file>.damaged-<N>".
void MoveAside(const std::string& path, const std::string& problem) {
    std::string aside;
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

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            if (written == 0) {
                errno = ENOSPC;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool SaveFailed(const std::string& path, const std::string& step, int error) {
    Log::Error("Preference store " + path + " could not be saved (" + step + ": " + ErrorText(error) +
               "); the values stay in memory");
    return false;
}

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

void PreferenceStore::Open(const std::string& path) {
    StoreState& state = State();
    state.path = path;
    state.entries.clear();
    // A writer killed before its rename leaves its temporary file; the store itself is intact.
    ::unlink((path + ".tmp").c_str());
    std::string bytes;
    std::string problem;
    switch (ReadWholeFile(path, bytes, problem)) {
        case ReadOutcome::Missing:
            return;
        case ReadOutcome::Failed:
            MoveAside(path, problem);
            return;
        case ReadOutcome::Read:
            break;
    }
    PreferenceParseResult parsed = ParsePreferenceFile(bytes);
    if (parsed.error) {
        MoveAside(path, *parsed.error);
        return;
    }
    state.entries = std::move(parsed.entries);
}

void PreferenceStore::OpenInMemory() {
    State().path.clear();
    State().entries.clear();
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

void PreferenceStore::SetInt(const std::string& key, int value) {
    State().entries[key] = value;
}

void PreferenceStore::SetFloat(const std::string& key, float value) {
    State().entries[key] = value;
}

void PreferenceStore::SetString(const std::string& key, const std::string& value) {
    State().entries[key] = value;
}

void PreferenceStore::DeleteKey(const std::string& key) {
    auto& entries = State().entries;
    if (auto found = entries.find(key); found != entries.end()) {
        entries.erase(found);
    }
}

void PreferenceStore::DeleteAll() {
    State().entries.clear();
}

bool PreferenceStore::Save() {
    const StoreState& state = State();
    if (state.path.empty()) {
        return true;
    }
    const std::string& path = state.path;
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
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
    {
        FileDescriptor file(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
        if (!file.Valid()) {
            return SaveFailed(path, "creating " + temporary, errno);
        }
        if (!WriteAll(file.Get(), bytes)) {
            int error = errno;
            ::unlink(temporary.c_str());
            return SaveFailed(path, "writing " + temporary, error);
        }
        if (::fsync(file.Get()) != 0) {
            int error = errno;
            ::unlink(temporary.c_str());
            return SaveFailed(path, "flushing " + temporary, error);
        }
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
    if (::fsync(directory.Get()) != 0 && errno != EINVAL) {
        return SaveFailed(path, "flushing the folder", errno);
    }
    PersistFolder(folder.string());
    return true;
}

std::vector<std::pair<std::string, PreferenceStore::Value>> PreferenceStore::Entries() {
    const auto& entries = State().entries;
    return {entries.begin(), entries.end()};
}

}  // namespace engine
