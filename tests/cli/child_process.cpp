/*
 * Starts a program directly with posix_spawn, collects what it prints and reports how it ended.
 * Bytes travel from the pipe through Fill into the pending buffer, and TakeLine cuts lines from
 * there for ReadLine and DrainLines. Wait calls Fill too, so output that arrives while waiting
 * stays available to a later read. An empty status means the child has not been reaped, and only
 * in that state is its pid signalled or waited for.
 */
#include "tests/cli/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace cli_testing {
namespace {

// Inherited entries are kept unless their name, the part before the first '=', also occurs in
// extra: with PATH in extra, the inherited "PATH=/bin" is dropped and the new value is appended at
// the end.
std::vector<std::string> MergedEnvironment(const std::vector<std::pair<std::string, std::string>>& extra) {
    std::vector<std::string> merged;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text(*entry);
        const std::string name = text.substr(0, text.find('='));
        bool replaced = false;
        for (const auto& [extraName, value] : extra) {
            replaced = replaced || extraName == name;
        }
        if (!replaced) {
            merged.push_back(text);
        }
    }
    for (const auto& [name, value] : extra) {
        merged.push_back(name + "=" + value);
    }
    return merged;
}

// The result points into the strings' own buffers, so texts must outlive it and stay unchanged
// until the spawn call is done. The closing null marks the end of the array for posix_spawn.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

// An exit with code 3 gives 3; death by SIGKILL, signal 9, gives 128 + 9 = 137.
int DecodeStatus(int raw) {
    if (WIFEXITED(raw)) {
        return WEXITSTATUS(raw);
    }
    return WIFSIGNALED(raw) ? SignalStatus(WTERMSIG(raw)) : raw;
}

}  // namespace

ChildProcess::ChildProcess(const ChildOptions& options) {
    if (options.arguments.empty()) {
        throw std::runtime_error("a child process needs a program");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    int pipeEnds[2] = {-1, -1};
    if (options.stdoutFile.empty()) {
        // Close-on-exec keeps the raw pipe ends out of the started program; the copy that dup2
        // makes as its standard output stays open.
        if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
            posix_spawn_file_actions_destroy(&actions);
            throw std::runtime_error(std::string("cannot make a pipe: ") + std::strerror(errno));
        }
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, options.stdoutFile.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
    }
    const std::string errorFile = options.stderrFile.empty() ? "/dev/null" : options.stderrFile;
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);

    std::vector<std::string> arguments = options.arguments;
    std::vector<std::string> environment = MergedEnvironment(options.environment);
    std::vector<char*> argv = Pointers(arguments);
    std::vector<char*> envp = Pointers(environment);
    // posix_spawn returns its error code instead of setting errno, and it takes argv[0] as a path,
    // without searching PATH.
    const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent must give up its copy of the write end, or reading would never meet the end of
    // the output after the child exits.
    if (pipeEnds[1] >= 0) {
        ::close(pipeEnds[1]);
    }
    // The destructor does not run when a constructor throws, so the read end is closed here.
    if (failed != 0) {
        if (pipeEnds[0] >= 0) {
            ::close(pipeEnds[0]);
        }
        throw std::runtime_error("cannot start " + options.arguments.front() + ": " + std::strerror(failed));
    }
    output = pipeEnds[0];
    outputEnded = output < 0;
}

ChildProcess::~ChildProcess() {
    if (!status) {
        ::kill(pid, SIGKILL);
        int raw = 0;
        ::waitpid(pid, &raw, 0);
    }
    if (output >= 0) {
        ::close(output);
    }
}

// Returns true only when bytes were added to pending. At most one read follows a successful poll,
// so the call does not block beyond the timeout; an interrupted read leaves the output open for
// another try.
bool ChildProcess::Fill(int timeoutMilliseconds) {
    if (output < 0 || outputEnded) {
        return false;
    }
    pollfd entry{output, POLLIN, 0};
    const int ready = ::poll(&entry, 1, timeoutMilliseconds);
    if (ready <= 0) {
        return false;
    }
    char buffer[1 << 16];
    const ssize_t got = ::read(output, buffer, sizeof buffer);
    if (got <= 0) {
        if (got == 0 || errno != EINTR) {
            outputEnded = true;
        }
        return false;
    }
    pending.append(buffer, static_cast<size_t>(got));
    return true;
}

std::optional<std::string> ChildProcess::TakeLine() {
    const size_t end = pending.find('\n');
    if (end == std::string::npos) {
        // Text without a final newline counts as a line only once the output has ended: "a\nb"
        // gives "a" at once and "b" after the end.
        if (outputEnded && !pending.empty()) {
            std::string last = std::move(pending);
            pending.clear();
            return last;
        }
        return std::nullopt;
    }
    std::string line = pending.substr(0, end);
    pending.erase(0, end + 1);
    return line;
}

std::optional<std::string> ChildProcess::ReadLine(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
        if (std::optional<std::string> line = TakeLine()) {
            return line;
        }
        if (outputEnded) {
            return std::nullopt;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return std::nullopt;
        }
        Fill(static_cast<int>(left.count()));
    }
}

std::vector<std::string> ChildProcess::DrainLines() {
    while (Fill(0)) {
    }
    std::vector<std::string> lines;
    while (std::optional<std::string> line = TakeLine()) {
        lines.push_back(std::move(*line));
    }
    return lines;
}

void ChildProcess::Signal(int signal) const {
    if (!status) {
        ::kill(pid, signal);
    }
}

int ChildProcess::Wait(std::chrono::milliseconds timeout) {
    if (status) {
        return *status;
    }
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    int raw = 0;
    while (true) {
        // Keep the pipe flowing, so that a child writing much output cannot block on it.
        if (output >= 0 && !outputEnded) {
            Fill(20);
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        const pid_t done = ::waitpid(pid, &raw, WNOHANG);
        if (done == pid) {
            break;
        }
        // The deadline is checked after waitpid, so a child that has already ended is not counted
        // as timed out.
        if (std::chrono::steady_clock::now() >= deadline) {
            timedOut = true;
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &raw, 0);
            break;
        }
    }
    status = DecodeStatus(raw);
    return *status;
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace cli_testing
