#include "app/options.h"

#include <charconv>
#include <cstdlib>

namespace sizeshift {
namespace {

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
    return end == text.c_str() + text.size() && value == value;
}

bool ParseSize(const std::string& text, Size2& size) {
    const size_t x = text.find('x');
    long long w = 0;
    long long h = 0;
    if (x == std::string::npos || !ParseInt(text.substr(0, x), w) || !ParseInt(text.substr(x + 1), h) || w < 64 ||
        h < 64 || w > 16384 || h > 16384) {
        return false;
    }
    size = {static_cast<int>(w), static_cast<int>(h)};
    return true;
}

}  // namespace

const char* ShortUsage() {
    return "usage: sizeshift [--headless] [--fast] [--autoplay[=wrong]] [--level N] [--scene NAME] ... (sizeshift --help)";
}

const char* Usage() {
    return "usage: sizeshift [--headless] [--data-dir DIR] [--seed N] [--autoplay[=wrong]] [--level N]\n"
           "                 [--scene NAME] [--levels N] [--seconds S] [--script FILE] [--print-events]\n"
           "                 [--print-sounds] [--print-screens] [--dump-prefs] [--screenshot FILE --at S]\n"
           "                 [--fast] [--device NAME] [--window WxH] [--screen WxH] [--level-file FILE]\n"
           "                 [--watch]";
}

ParseResult ParseOptions(const std::vector<std::string>& arguments) {
    Options options;
    auto fail = [](std::string message) { return ParseResult{std::nullopt, std::move(message)}; };
    for (size_t i = 0; i < arguments.size(); ++i) {
        std::string name = arguments[i];
        std::optional<std::string> inlineValue;
        if (const size_t eq = name.find('='); eq != std::string::npos && name.rfind("--", 0) == 0) {
            inlineValue = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        auto value = [&](std::string& out) -> bool {
            if (inlineValue) {
                out = *inlineValue;
                return true;
            }
            if (i + 1 >= arguments.size()) {
                return false;
            }
            out = arguments[++i];
            return true;
        };
        std::string text;
        auto noValue = [&] { return !inlineValue.has_value(); };
        if (name == "--help" || name == "-h") {
            options.help = true;
        } else if (name == "--headless" && noValue()) {
            options.headless = true;
        } else if (name == "--fast" && noValue()) {
            options.fast = true;
        } else if (name == "--print-events" && noValue()) {
            options.printEvents = true;
        } else if (name == "--watch" && noValue()) {
            options.watch = true;
        } else if (name == "--print-sounds" && noValue()) {
            options.printSounds = true;
        } else if (name == "--print-screens" && noValue()) {
            options.printScreens = true;
        } else if (name == "--dump-prefs" && noValue()) {
            options.dumpPrefs = true;
        } else if (name == "--autoplay") {
            if (!inlineValue || *inlineValue == "win") {
                options.autoplay = AutoplayMode::Win;
            } else if (*inlineValue == "wrong") {
                options.autoplay = AutoplayMode::Wrong;
            } else {
                return fail("--autoplay takes no value or =wrong, not '" + *inlineValue + "'");
            }
        } else if (name == "--data-dir") {
            if (!value(options.dataDir) || options.dataDir.empty()) {
                return fail("--data-dir needs a folder");
            }
        } else if (name == "--seed") {
            long long seed = 0;
            if (!value(text) || !ParseInt(text, seed) || seed < 0) {
                return fail("--seed needs a whole number of 0 or more");
            }
            options.seed = static_cast<uint64_t>(seed);
        } else if (name == "--level") {
            long long level = 0;
            if (!value(text) || !ParseInt(text, level) || level < 0 || level > 100000) {
                return fail("--level needs a level index of 0 or more");
            }
            options.level = static_cast<int>(level);
        } else if (name == "--level-file") {
            if (!value(options.levelFile) || options.levelFile.empty()) {
                return fail("--level-file needs a level file (a .template.json or .asset.json under content/)");
            }
        } else if (name == "--levels") {
            long long levels = 0;
            if (!value(text) || !ParseInt(text, levels) || levels < 1 || levels > 1000000) {
                return fail("--levels needs a number of levels of 1 or more");
            }
            options.levels = static_cast<int>(levels);
        } else if (name == "--seconds") {
            float seconds = 0.0f;
            if (!value(text) || !ParseFloat(text, seconds) || seconds <= 0.0f) {
                return fail("--seconds needs a positive number of seconds");
            }
            options.seconds = seconds;
        } else if (name == "--at") {
            if (!value(text) || !ParseFloat(text, options.screenshotAt) || options.screenshotAt < 0.0f) {
                return fail("--at needs a time in seconds of 0 or more");
            }
        } else if (name == "--scene") {
            if (!value(options.scene) || options.scene.empty() ||
                options.scene.find_first_of("/\\.") != std::string::npos) {
                return fail("--scene needs the name of a scene of content/scenes (letters, digits, _ and -)");
            }
        } else if (name == "--script") {
            if (!value(options.script) || options.script.empty()) {
                return fail("--script needs a file");
            }
        } else if (name == "--screenshot") {
            if (!value(options.screenshot) || options.screenshot.empty()) {
                return fail("--screenshot needs a PNG file name");
            }
        } else if (name == "--device") {
            if (!value(options.device) || options.device.empty()) {
                return fail("--device needs a device name (desktop, android, iphone, tablet)");
            }
        } else if (name == "--window" || name == "--screen") {
            Size2 size;
            if (!value(text) || !ParseSize(text, size)) {
                return fail(name + " needs a size WIDTHxHEIGHT, such as 540x960");
            }
            (name == "--window" ? options.window : options.screen) = size;
        } else {
            return fail("unknown option '" + arguments[i] + "'");
        }
    }
    if (!options.screenshot.empty() && options.headless) {
        return fail("--screenshot needs a GL context: run in a window or with SDL_VIDEODRIVER=offscreen, without --headless");
    }
    if (options.fast && !options.headless && options.screenshot.empty()) {
        return fail("--fast runs headless only; add --headless");
    }
    return ParseResult{options, {}};
}

}  // namespace sizeshift
