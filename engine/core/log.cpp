/*
 * Sends log lines to standard error, a file and the installed captures, all through one shared
 * LogState. Write hands the line to the captures first, then lets CountRepeat hold back known
 * warnings and errors, and passes what remains to Emit, which adds the prefix and feeds ToStderr
 * and ToFile. Repeat summaries go straight to Emit, so captures hold just what was given to Write.
 * SetFile starts the repeat tracking afresh, after writing outstanding counts to a file that was
 * open.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <iostream>
#include <unordered_map>

#include "engine/core/line_file.h"

namespace engine {
namespace {

// A warning or error already written once; its repeats are counted instead.
struct Repeat {
    LogLevel level;
    std::string text;
    long long count = 0;
    // The value of count when the line was last named; a higher count means repeats still to be
    // told.
    long long reported = 1;
};

// Bounds the memory used by messages whose text keeps changing, such as ones with a number in
// them.
constexpr std::size_t MaxTrackedRepeats = 4096;

struct LogState {
    bool echo = true;
    bool held = false;
    std::string heldLines;
    LineFile file;
    long long droppedLines = 0;
    // Allows one notice about file trouble until SetFile resets it.
    bool fileFailureShown = false;
    std::vector<Repeat> repeats;
    // Maps prefix plus text to a position in repeats, so the two must be cleared together.
    std::unordered_map<std::string, std::size_t> repeatIndex;
    // Not owned: each capture adds itself when built and removes itself when destroyed.
    std::vector<LogCapture*> captures;
};

// Built on first use, so logging already works while other static objects are being constructed.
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

// With echo off a line is dropped even while output is held, so a later release cannot bring it
// back.
void ToStderr(LogState& state, const std::string& line) {
    if (state.echo && state.held) {
        state.heldLines.append(line).append(1, '\n');
    } else if (state.echo) {
        std::cerr << line << '\n';
    }
}

// The file takes a line only while the disk keeps room for the preference store; what it had to
// leave out is counted and named once there is room again.
void ToFile(LogState& state, const std::string& line) {
    if (!state.file.IsOpen()) {
        return;
    }
    // The notice goes in ahead of the new line, marking where the gap was. If 3 lines are missing
    // and the notice cannot be written either, the new line is left out as well and the count
    // becomes 4.
    if (state.droppedLines > 0) {
        const std::string notice = "warning: " + std::to_string(state.droppedLines) +
                                   " log lines were left out while the disk was nearly full";
        if (state.file.Append(notice) != LineFile::Outcome::Written) {
            ++state.droppedLines;
            return;
        }
        state.droppedLines = 0;
    }
    switch (state.file.Append(line)) {
        case LineFile::Outcome::Written:
            return;
        case LineFile::Outcome::DiskNearlyFull:
            // The increment stands first so that it happens even when the notice was already
            // shown. The notice goes to ToStderr directly, as Emit would lead back into this file.
            if (state.droppedLines++ == 0 && !state.fileFailureShown) {
                state.fileFailureShown = true;
                ToStderr(state, "warning: the log file " + state.file.Path() +
                                    " pauses: its disk is nearly full, and the saves come first");
            }
            return;
        case LineFile::Outcome::Failed:
            if (!state.fileFailureShown) {
                state.fileFailureShown = true;
                ToStderr(state, "warning: the log file " + state.file.Path() + " cannot be written (" +
                                    state.file.Problem() + ")");
            }
            return;
    }
}

void Emit(LogState& state, LogLevel level, std::string_view text) {
    const std::string line = Prefix(level) + std::string(text);
    ToStderr(state, line);
    ToFile(state, line);
}

// 1000 shrinks to 1 and passes; 20 stops at 2 and fails, as does 0.
bool IsPowerOfTen(long long n) {
    while (n >= 10 && n % 10 == 0) {
        n /= 10;
    }
    return n == 1;
}

// True when the line was written before: then it is only counted, and named again at 10, 100,
// 1000, ... repeats so that a fault raised every frame stays visible without filling the log.
bool CountRepeat(LogState& state, LogLevel level, std::string_view text) {
    // The prefix is part of the key, so the same text as a warning and as an error is counted
    // separately.
    std::string key = Prefix(level) + std::string(text);
    auto found = state.repeatIndex.find(key);
    if (found == state.repeatIndex.end()) {
        if (state.repeats.size() >= MaxTrackedRepeats) {
            // Outstanding counts are written before the table is emptied, or they would be lost.
            // Messages known until now are then written in full again.
            Log::WriteRepeatCounts();
            state.repeats.clear();
            state.repeatIndex.clear();
        }
        // The size before push_back is the index the new entry will get.
        state.repeatIndex.emplace(std::move(key), state.repeats.size());
        state.repeats.push_back({level, std::string(text), 1, 1});
        return false;
    }
    Repeat& repeat = state.repeats[found->second];
    ++repeat.count;
    if (IsPowerOfTen(repeat.count)) {
        // Keeps WriteRepeatCounts from naming the same count again. A warning raised 25 times
        // appears at 1, at 10, and with 25 in the final summary.
        repeat.reported = repeat.count;
        Emit(state, level, repeat.text + " [seen " + std::to_string(repeat.count) + " times so far]");
    }
    return true;
}

}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
    LogState& state = State();
    for (LogCapture* capture : state.captures) {
        capture->lines.push_back({level, std::string(text)});
    }
    // Info lines are never held back as repeats.
    if (level != LogLevel::Info && CountRepeat(state, level, text)) {
        return;
    }
    Emit(state, level, text);
}

void Log::WriteRepeatCounts() {
    LogState& state = State();
    for (Repeat& repeat : state.repeats) {
        if (repeat.count > repeat.reported) {
            repeat.reported = repeat.count;
            Emit(state, repeat.level, repeat.text + " [seen " + std::to_string(repeat.count) + " times in all]");
        }
    }
}

void Log::SetFile(const std::string& path) {
    LogState& state = State();
    if (state.file.IsOpen()) {
        // Must come before Close, so that the counts reach the file they belong to.
        WriteRepeatCounts();
        state.file.Close();
    }
    state.repeats.clear();
    state.repeatIndex.clear();
    state.droppedLines = 0;
    state.fileFailureShown = false;
    if (!path.empty() && !state.file.Open(path)) {
        // The file is closed at this point, so this warning reaches standard error and the
        // captures without trying the file.
        Warning("The log file " + path + " cannot be used (" + state.file.Problem() +
                "); the log goes to standard error only");
    }
}

void Log::SetEchoToStderr(bool echo) { State().echo = echo; }

void Log::HoldStderr() { State().held = true; }

// Clears the held lines in both cases, so a later hold starts empty.
void Log::ReleaseStderr(bool write) {
    LogState& state = State();
    if (write) {
        std::cerr << state.heldLines;
    }
    state.heldLines.clear();
    state.held = false;
}

LogCapture::LogCapture() { State().captures.push_back(this); }

// Removes by address, so captures may end in any order.
LogCapture::~LogCapture() {
    auto& captures = State().captures;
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

// Counts matching lines, not occurrences: "a" in the single line "banana" gives 1. The stored text
// has no level prefix, and an empty fragment matches every line.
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
