#pragma once
// A child process of the checks that drive the real executable: started with an argument vector
// (no shell) and extra environment, its standard error sent to a file and its standard output to
// a file or to a pipe read line by line.

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace cli_testing {

struct ChildOptions {
    std::vector<std::string> arguments;  // the program first
    // Added to this process's environment, replacing variables of the same name.
    std::vector<std::pair<std::string, std::string>> environment;
    std::string stdoutFile;  // empty: a pipe, read with ReadLine
    std::string stderrFile;
};

class ChildProcess {
public:
    // Throws std::runtime_error when the program cannot be started.
    explicit ChildProcess(const ChildOptions& options);
    // Kills and reaps a child that is still running.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    [[nodiscard]] pid_t Pid() const { return pid; }

    // The next whole line of the output pipe, waiting at most the timeout; empty when the time ran
    // out or the output ended (EndOfOutput tells which).
    std::optional<std::string> ReadLine(std::chrono::milliseconds timeout);
    // The lines already in the pipe, without waiting: what a stopped child wrote before it stopped.
    std::vector<std::string> DrainLines();
    [[nodiscard]] bool EndOfOutput() const { return outputEnded; }
    // Whether Wait had to kill the child because it did not end in time.
    [[nodiscard]] bool TimedOut() const { return timedOut; }

    void Signal(int signal) const;
    // Waits for the end at most the timeout, then kills. The exit status, or 128 + the signal that
    // ended it.
    int Wait(std::chrono::milliseconds timeout);

private:
    bool Fill(int timeoutMilliseconds);
    std::optional<std::string> TakeLine();

    pid_t pid = -1;
    int output = -1;
    std::string pending;
    bool outputEnded = false;
    bool timedOut = false;
    std::optional<int> status;
};

// Exit status in the Wait convention for a child ended by the signal.
[[nodiscard]] constexpr int SignalStatus(int signal) {
    return 128 + signal;
}

[[nodiscard]] std::string ReadFile(const std::string& path);

}  // namespace cli_testing
