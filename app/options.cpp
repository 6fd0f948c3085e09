/*
 * Checks the settings that reach the program from outside: CheckEnvironment looks at the
 * environment variables and ParseOptions reads the command line. For each argument, ParseOptions
 * looks up a reader in a table by name, and the reader takes its value through OptionValue and
 * stores it in Options. Every reader returns nothing on success or the reason as text, and the
 * first reason ends the parse. Combinations of options are judged only after all arguments are
 * read.
 */
#include "app/options.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace sizeshift {
namespace {

// The whole text has to be a decimal number: "12a" stops early, and blanks, a leading '+' and
// numbers too large for long long are refused. A minus sign is accepted, so callers check the
// range themselves.
bool ParseInt(const std::string& text, long long& value) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto [at, error] = std::from_chars(begin, end, value);
    return error == std::errc() && at == end && !text.empty();
}

bool ParseFloat(const std::string& text, float& value) {
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    value = std::strtof(text.c_str(), &end);
    // The finite check refuses "inf" and "nan", which strtof reads as numbers, and values such as
    // 1e999 that overflow to infinity.
    return end == text.c_str() + text.size() && std::isfinite(value);
}

// Splits at the first 'x': "540x960" gives 540 and 960, while "540x960x2" leaves "960x2" for the
// height and fails. Each side has to be from 64 to 16384, which also makes the casts to int below
// lossless.
bool ParseSize(const std::string& text, Size2& size) {
    const size_t x = text.find('x');
    long long w = 0;
    long long h = 0;
    if (x == std::string::npos || !ParseInt(text.substr(0, x), w) || !ParseInt(text.substr(x + 1), h) ||
        w < 64 || h < 64 || w > 16384 || h > 16384) {
        return false;
    }
    size = {static_cast<int>(w), static_cast<int>(h)};
    return true;
}

// A scene file name must fit the file system's limit of 255 bytes with its ending.
constexpr size_t MaxSceneNameLength = 200;
constexpr size_t MaxPathLength = 4000;

}  // namespace

// Quotes a value for an error message. Up to 80 characters appear whole; a longer one is cut to
// its first 60 with its length added, so 100 characters end in ...' (100 characters). The margin
// of 20 avoids cutting a text that the added note would make about as long again.
std::string Shown(const std::string& value) {
    constexpr size_t Shortest = 60;
    std::string shown = "'";
    if (value.size() <= Shortest + 20) {
        shown.append(value).append("'");
        return shown;
    }
    shown.append(value, 0, Shortest)
        .append("...' (")
        .append(std::to_string(value.size()))
        .append(" characters)");
    return shown;
}

// Returns the reason for the first unusable variable, or nothing when all will do. Variables are
// read through get, so a caller can supply values other than those of the process.
std::optional<std::string> CheckEnvironment(GetEnvironment get) {
    auto set = [&](const char* name) -> std::optional<std::string> {
        const char* value = get(name);
        // A variable set to nothing counts as unset, so it skips the checks below.
        if (value == nullptr || *value == '\0') {
            return std::nullopt;
        }
        return std::string(value);
    };
    if (auto content = set("SIZESHIFT_CONTENT")) {
        std::error_code error;
        const auto status = std::filesystem::status(*content, error);
        if (content->size() > MaxPathLength || error ||
            status.type() != std::filesystem::file_type::directory) {
            // The order of the cases matters: a missing folder can carry an error code as well,
            // and leaving it out of the second case gives it the plain "no such folder" instead of
            // the system's text.
            const std::string why =
                content->size() > MaxPathLength ? "too long for a folder name"
                : error && status.type() != std::filesystem::file_type::not_found ? error.message()
                : status.type() == std::filesystem::file_type::not_found          ? "no such folder"
                                                                                  : "not a folder";
            return "SIZESHIFT_CONTENT=" + Shown(*content) + " is not a content folder (" + why + ")";
        }
    }
    if (auto fill = set("SIZESHIFT_ADS_FILL")) {
        float rate = 0.0f;
        if (!ParseFloat(*fill, rate) || rate < 0.0f || rate > 1.0f) {
            return "SIZESHIFT_ADS_FILL=" + Shown(*fill) + " is not a share of ad loads from 0 to 1";
        }
    }
    if (auto offline = set("SIZESHIFT_OFFLINE"); offline && *offline != "0" && *offline != "1") {
        return "SIZESHIFT_OFFLINE=" + Shown(*offline) + " is not 0 or 1";
    }
    if (auto seed = set("SIZESHIFT_ADS_SEED")) {
        // Read as unsigned, so a minus sign is refused by from_chars itself and the full unsigned
        // range is open, unlike --seed, which goes through long long.
        unsigned long long value = 0;
        const auto [at, error] = std::from_chars(seed->data(), seed->data() + seed->size(), value);
        if (error != std::errc() || at != seed->data() + seed->size()) {
            return "SIZESHIFT_ADS_SEED=" + Shown(*seed) + " is not a whole number of 0 or more";
        }
    }
    if (auto post = set("SIZESHIFT_POSTPROCESSING")) {
        if (*post != "on" && *post != "off" && *post != "1" && *post != "0" && *post != "true" &&
            *post != "false") {
            return "SIZESHIFT_POSTPROCESSING=" + Shown(*post) + " is not on or off";
        }
    }
    // Only the length is checked here; the folders themselves need not exist yet.
    for (const char* name : {"XDG_DATA_HOME", "HOME"}) {
        if (auto folder = set(name); folder && folder->size() > MaxPathLength) {
            return std::string(name) + "=" + Shown(*folder) + " is too long for a folder name";
        }
    }
    return std::nullopt;
}

const char* ShortUsage() {
    return "usage: sizeshift [--headless] [--fast] [--autoplay[=wrong]] [--level N] [--scene NAME] ... "
           "(sizeshift --help)";
}

const char* Usage() {
    return "usage: sizeshift [--headless] [--data-dir DIR] [--seed N] [--autoplay[=wrong]] [--level N]\n"
           "                 [--scene NAME] [--levels N] [--seconds S] [--script FILE] [--print-events]\n"
           "                 [--print-sounds] [--print-screens] [--dump-prefs] [--screenshot FILE --at S]\n"
           "                 [--fast] [--device NAME] [--window WxH] [--screen WxH] [--level-file FILE]\n"
           "                 [--watch]";
}

namespace {

// One argument of the command line: its option name and the value written after '=' or, when asked
// for, in the next argument.
class OptionValue {
public:
    // index is the loop counter of ParseOptions, held by reference, so that Read can step over an
    // argument it uses up as a value.
    OptionValue(const std::vector<std::string>& arguments, size_t& index)
        : arguments(arguments), index(index) {
        name = arguments[index];
        // Splits at the first '=' only: --data-dir=a=b gives the value a=b. The value may be
        // empty, as in --level=, and the next argument is then not used in its place. Arguments
        // that do not begin with "--" are kept whole.
        if (const size_t eq = name.find('='); eq != std::string::npos && name.rfind("--", 0) == 0) {
            inlineValue = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
    }

    [[nodiscard]] const std::string& Name() const { return name; }
    [[nodiscard]] const std::optional<std::string>& Inline() const { return inlineValue; }
    // Quotes the argument at the current index, so it has to be called before Read moves on to the
    // next one.
    [[nodiscard]] std::string Unknown() const { return "unknown option '" + arguments[index] + "'"; }

    // An inline value wins; otherwise the next argument is taken whatever it looks like. In
    // --level --fast the text "--fast" becomes the level, which ParseInt then refuses. False means
    // that the command line ended first.
    bool Read(std::string& out) {
        if (inlineValue) {
            out = *inlineValue;
            return true;
        }
        if (index + 1 >= arguments.size()) {
            return false;
        }
        out = arguments[++index];
        return true;
    }

private:
    const std::vector<std::string>& arguments;
    size_t& index;
    std::string name;
    std::optional<std::string> inlineValue;
};

// Each option's reading: the reason when its value is unusable.
using OptionReader = std::optional<std::string> (*)(OptionValue& value, Options& options);

// The member pointer is a template argument, so each flag gets a plain function of its own that
// fits OptionReader and the table.
template <bool Options::*Member>
std::optional<std::string> ReadFlag(OptionValue& value, Options& options) {
    // A flag takes no value, so --fast=1 is reported as an unknown option.
    if (value.Inline()) {
        return value.Unknown();
    }
    options.*Member = true;
    return std::nullopt;
}

std::optional<std::string> ReadHelp(OptionValue&, Options& options) {
    options.help = true;
    return std::nullopt;
}

std::optional<std::string> ReadAutoplay(OptionValue& value, Options& options) {
    // Looks at the inline value only, because the value is optional: in --autoplay 3 the 3 stays
    // an argument of its own and is then refused as unknown.
    const std::optional<std::string>& mode = value.Inline();
    if (!mode || *mode == "win") {
        options.autoplay = AutoplayMode::Win;
    } else if (*mode == "wrong") {
        options.autoplay = AutoplayMode::Wrong;
    } else {
        return "--autoplay takes no value or =wrong, not '" + *mode + "'";
    }
    return std::nullopt;
}

std::optional<std::string> ReadDataDir(OptionValue& value, Options& options) {
    if (!value.Read(options.dataDir) || options.dataDir.empty() || options.dataDir.size() > MaxPathLength) {
        return "--data-dir needs a folder (a name of at most " + std::to_string(MaxPathLength) +
               " characters)";
    }
    return std::nullopt;
}

std::optional<std::string> ReadSeed(OptionValue& value, Options& options) {
    std::string text;
    long long seed = 0;
    // The sign is checked before the cast below, which would turn -1 into a huge seed.
    if (!value.Read(text) || !ParseInt(text, seed) || seed < 0) {
        return "--seed needs a whole number of 0 or more";
    }
    options.seed = static_cast<uint64_t>(seed);
    return std::nullopt;
}

std::optional<std::string> ReadLevel(OptionValue& value, Options& options) {
    std::string text;
    long long level = 0;
    // The upper bound keeps the later cast to int within range.
    if (!value.Read(text) || !ParseInt(text, level) || level < 0 || level > 100000) {
        return "--level needs a level index of 0 or more";
    }
    options.level = static_cast<int>(level);
    return std::nullopt;
}

std::optional<std::string> ReadLevelFile(OptionValue& value, Options& options) {
    if (!value.Read(options.levelFile) || options.levelFile.empty()) {
        return "--level-file needs a level file (a .template.json or .asset.json under content/)";
    }
    return std::nullopt;
}

std::optional<std::string> ReadLevels(OptionValue& value, Options& options) {
    std::string text;
    long long levels = 0;
    if (!value.Read(text) || !ParseInt(text, levels) || levels < 1 || levels > 1000000) {
        return "--levels needs a number of levels of 1 or more";
    }
    options.levels = static_cast<int>(levels);
    return std::nullopt;
}

std::optional<std::string> ReadSeconds(OptionValue& value, Options& options) {
    std::string text;
    float seconds = 0.0f;
    if (!value.Read(text) || !ParseFloat(text, seconds) || seconds <= 0.0f) {
        return "--seconds needs a positive number of seconds";
    }
    options.seconds = seconds;
    return std::nullopt;
}

std::optional<std::string> ReadScreenshotAt(OptionValue& value, Options& options) {
    std::string text;
    // Parsed straight into the options; a refused value may be left there, but ParseOptions then
    // returns no options at all.
    if (!value.Read(text) || !ParseFloat(text, options.screenshotAt) || options.screenshotAt < 0.0f) {
        return "--at needs a time in seconds of 0 or more";
    }
    return std::nullopt;
}

std::optional<std::string> ReadScene(OptionValue& value, Options& options) {
    if (!value.Read(options.scene) || options.scene.empty() ||
        options.scene.find_first_of("/\\.") != std::string::npos ||
        options.scene.size() > MaxSceneNameLength) {
        return "--scene needs the name of a scene of content/scenes (letters, digits, _ and -, at most " +
               std::to_string(MaxSceneNameLength) + ")";
    }
    return std::nullopt;
}

std::optional<std::string> ReadScript(OptionValue& value, Options& options) {
    if (!value.Read(options.script) || options.script.empty() || options.script.size() > MaxPathLength) {
        return "--script needs a file";
    }
    return std::nullopt;
}

std::optional<std::string> ReadScreenshot(OptionValue& value, Options& options) {
    if (!value.Read(options.screenshot) || options.screenshot.empty() ||
        options.screenshot.size() > MaxPathLength) {
        return "--screenshot needs a PNG file name";
    }
    return std::nullopt;
}

std::optional<std::string> ReadDevice(OptionValue& value, Options& options) {
    // Only an empty name is refused here; whether the device is known is not checked at this
    // point.
    if (!value.Read(options.device) || options.device.empty()) {
        return "--device needs a device name (desktop, android, iphone, tablet)";
    }
    return std::nullopt;
}

// Shared by --window and --screen; the message takes the option's name from the argument, so it
// names the one the user wrote.
template <std::optional<Size2> Options::*Member>
std::optional<std::string> ReadSize(OptionValue& value, Options& options) {
    std::string text;
    Size2 size;
    if (!value.Read(text) || !ParseSize(text, size)) {
        return value.Name() + " needs a size WIDTHxHEIGHT, such as 540x960";
    }
    options.*Member = size;
    return std::nullopt;
}

struct OptionRule {
    std::string_view name;
    OptionReader read;
};

// A new option needs a row here to be recognised. Names are compared whole, so --level, --levels
// and --level-file do not get in each other's way.
constexpr OptionRule OptionRules[] = {
    {"--help", ReadHelp},
    {"-h", ReadHelp},
    {"--headless", ReadFlag<&Options::headless>},
    {"--fast", ReadFlag<&Options::fast>},
    {"--print-events", ReadFlag<&Options::printEvents>},
    {"--watch", ReadFlag<&Options::watch>},
    {"--print-sounds", ReadFlag<&Options::printSounds>},
    {"--print-screens", ReadFlag<&Options::printScreens>},
    {"--dump-prefs", ReadFlag<&Options::dumpPrefs>},
    {"--autoplay", ReadAutoplay},
    {"--data-dir", ReadDataDir},
    {"--seed", ReadSeed},
    {"--level", ReadLevel},
    {"--level-file", ReadLevelFile},
    {"--levels", ReadLevels},
    {"--seconds", ReadSeconds},
    {"--at", ReadScreenshotAt},
    {"--scene", ReadScene},
    {"--script", ReadScript},
    {"--screenshot", ReadScreenshot},
    {"--device", ReadDevice},
    {"--window", ReadSize<&Options::window>},
    {"--screen", ReadSize<&Options::screen>},
};

// What no single option can tell: options that do not go together; null when they all do.
const char* CheckCombination(const Options& options) {
    if (!options.screenshot.empty() && options.headless) {
        return "--screenshot needs a GL context: run in a window or with SDL_VIDEODRIVER=offscreen, without "
               "--headless";
    }
    // --fast is also let through in a window when a screenshot is asked for, since the check above
    // rules out --headless for that case.
    if (options.fast && !options.headless && options.screenshot.empty()) {
        return "--fast runs headless only; add --headless";
    }
    return nullptr;
}

}  // namespace

// Returns either the options with an empty error or an error without options. An option given
// twice is read twice and the later value stays: --level 1 --level 2 gives 2.
ParseResult ParseOptions(const std::vector<std::string>& arguments) {
    Options options;
    auto fail = [](std::string message) { return ParseResult{std::nullopt, std::move(message)}; };
    for (size_t i = 0; i < arguments.size(); ++i) {
        // Made anew for each argument; after a reader took a separate value, i already stands on
        // that value, and the loop's increment moves past it.
        OptionValue value(arguments, i);
        const OptionRule* rule = nullptr;
        for (const OptionRule& candidate : OptionRules) {
            if (candidate.name == value.Name()) {
                rule = &candidate;
            }
        }
        if (rule == nullptr) {
            return fail(value.Unknown());
        }
        if (std::optional<std::string> error = rule->read(value, options)) {
            return fail(std::move(*error));
        }
    }
    // Waits until the whole line is read, so the order of the options does not matter: --fast
    // --headless and --headless --fast are both accepted.
    if (const char* problem = CheckCombination(options)) {
        return fail(problem);
    }
    return ParseResult{options, {}};
}

}  // namespace sizeshift
