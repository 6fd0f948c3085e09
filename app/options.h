#pragma once
// The command line of sizeshift.

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace sizeshift {

enum class AutoplayMode { Off, Win, Wrong };

struct Size2 {
    int width = 0;
    int height = 0;
};

struct Options {
    bool headless = false;
    std::string dataDir;
    std::optional<uint64_t> seed;
    AutoplayMode autoplay = AutoplayMode::Off;
    std::optional<int> level;
    std::string levelFile;  // a level template or asset played whatever the index and the lists
    std::string scene;  // empty: the game
    std::optional<int> levels;
    std::optional<float> seconds;
    std::string script;
    bool printEvents = false;
    bool printSounds = false;
    bool printScreens = false;
    bool dumpPrefs = false;
    std::string screenshot;
    float screenshotAt = 0.0f;
    bool fast = false;
    bool watch = false;  // reload content files saved while the game runs
    std::string device;
    std::optional<Size2> window;
    std::optional<Size2> screen;
    bool help = false;
};

struct ParseResult {
    std::optional<Options> options;
    std::string error;  // set when options is empty
};

ParseResult ParseOptions(const std::vector<std::string>& arguments);
const char* Usage();
// One line, for the message after a bad option.
const char* ShortUsage();

}  // namespace sizeshift
