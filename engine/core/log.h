#pragma once
// The engine's debug log: info, warning and error lines to standard error, to an optional log
// file in the data folder, and to any capture that tests install.
//
// A warning or error is written once; its repeats are counted and named again after 10, 100,
// 1000, ... of them and when the log closes, so a fault raised every frame cannot flood the log.
// Captures see every line. The file is capped and rotated (LineFile) and gives way to the saves
// when the disk is nearly full.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Lines also go to this file (appended); an empty path closes it. A path that is not a regular
    // file (a FIFO, a folder) is refused with a warning, without waiting.
    static void SetFile(const std::string& path);
    // Writes how often each repeated warning and error was raised since it was last named.
    static void WriteRepeatCounts();
    // Standard error can be silenced, for example by tests that capture lines instead.
    static void SetEchoToStderr(bool echo);
    // While held, lines for standard error wait in order. Releasing writes them, or drops them when
    // a refused start shows its one reason instead; the log file has every line either way.
    static void HoldStderr();
    static void ReleaseStderr(bool write);
};

// Records every line written while it lives; captures nest.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    [[nodiscard]] const std::vector<LogLine>& Lines() const { return lines; }
    [[nodiscard]] bool Contains(std::string_view fragment) const;
    [[nodiscard]] bool Contains(LogLevel level, std::string_view fragment) const;
    [[nodiscard]] int Count(std::string_view fragment) const;
    void Clear() { lines.clear(); }

private:
    friend class Log;
    std::vector<LogLine> lines;
};

}  // namespace engine
