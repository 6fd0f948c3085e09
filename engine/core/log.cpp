/*
 * Sends each log line to the active captures, to stderr and to a file, as far as each is in use.
 * Info, Warning and Error all pass through Write, and the settings and captures share one
 * LogState. Between HoldStderr and ReleaseStderr the echoed lines gather in memory, to be printed
 * or dropped at release.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <fstream>
#include <iostream>

namespace engine {
namespace {

struct LogState {
    bool echo = true;
    bool held = false;
    std::string heldLines;
    std::ofstream file;
    std::vector<LogCapture*> captures;
};

// Built on first use, so code that logs during static initialisation finds it ready.
LogState& State() {
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "";
        case LogLevel::Warning: return "warning: ";
        case LogLevel::Error: return "error: ";
    }
    return "";
}

}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
    LogState& state = State();
    // Captures get the bare text without a prefix, even when echo is off.
    for (LogCapture* capture : state.captures) {
        capture->lines.push_back({level, std::string(text)});
    }
    // Echo is checked as the line is written, so lines logged while it is off are not held either.
    if (state.echo && state.held) {
        state.heldLines.append(Prefix(level)).append(text).append(1, '\n');
    } else if (state.echo) {
        std::cerr << Prefix(level) << text << '\n';
    }
    if (state.file.is_open()) {
        state.file << Prefix(level) << text << '\n';
        // Flushed after each line so that the last ones are not lost in the buffer if the process
        // crashes.
        state.file.flush();
    }
}

// An empty path only closes the current file; otherwise lines are appended to what the file
// already has.
void Log::SetFile(const std::string& path) {
    LogState& state = State();
    if (state.file.is_open()) {
        state.file.close();
    }
    if (!path.empty()) {
        state.file.open(path, std::ios::app);
    }
}

void Log::SetEchoToStderr(bool echo) { State().echo = echo; }

void Log::HoldStderr() { State().held = true; }

void Log::ReleaseStderr(bool write) {
    LogState& state = State();
    if (write) {
        std::cerr << state.heldLines;
    }
    state.heldLines.clear();
    state.held = false;
}

// The list keeps this object's address until the destructor removes it, so a capture must stay
// where it was built.
LogCapture::LogCapture() { State().captures.push_back(this); }

LogCapture::~LogCapture() {
    auto& captures = State().captures;
    // Removed by value, so captures may end in any order.
    std::erase(captures, this);
}

bool LogCapture::Contains(std::string_view fragment) const {
    return Count(fragment) > 0;
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    for (const LogLine& line : lines) {
        if (line.level == level && line.text.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Counts lines, not occurrences: a line with the fragment twice adds 1.
int LogCapture::Count(std::string_view fragment) const {
    int count = 0;
    for (const LogLine& line : lines) {
        if (line.text.find(fragment) != std::string::npos) {
            ++count;
        }
    }
    return count;
}

}  // namespace engine
