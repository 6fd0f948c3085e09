/*
 * Keeps the process-wide settings of the running game and answers questions about its device:
 * language, data folder, focus, and which URLs may be opened. The static methods read and write
 * one shared state object without a lock, so calls from several threads need their own
 * synchronisation. OpenURL first checks the address, then either records it when headless or
 * starts a separate opener process. Process ids of started openers stay in the state until a later
 * launch collects them. Language and data folder are worked out again at each call, so changes to
 * overrides or environment show at once.
 */
#include "engine/platform/application.h"

#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <system_error>

#include "engine/core/log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#ifndef SIZESHIFT_VERSION
#error "SIZESHIFT_VERSION must come from the project version (engine/platform/CMakeLists.txt)"
#endif

extern char** environ;

namespace engine {
namespace {

const std::set<std::string, std::less<>> DefaultSchemes{"http", "https", "mailto"};

struct ApplicationState {
    RuntimePlatform platform = RuntimePlatform::LinuxDesktop;
    bool headless = true;
    int targetFrameRate = 60;
    std::string languageOverride;
    std::string dataFolderOverride;
    // The folder whose creation failure was logged last; DataFolder compares against it so that
    // repeated calls do not fill the log.
    std::string dataFolderFailed;
    bool focused = true;
    bool paused = false;
    std::set<std::string, std::less<>> schemes = DefaultSchemes;
    std::vector<std::string> openedUrls;
    // Child processes started by SpawnOpener and not yet collected with waitpid.
    std::vector<pid_t> openers;
};

// Built on the first call, from DefaultSchemes among others, so the first call must come after
// this file's globals are initialised.
ApplicationState& State() {
    static ApplicationState state;
    return state;
}

std::string Lower(std::string_view text) {
    std::string result(text);
    for (char& ch : result) {
        // tolower is undefined for negative values, which a plain char above 0x7F can have, hence
        // the cast to unsigned char.
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    }
    return result;
}

// A letter first, then letters, digits, plus, minus or dot: "market" passes, "1a" and an empty
// text do not.
bool IsSchemeText(std::string_view scheme) {
    if (scheme.empty() || !std::isalpha(static_cast<unsigned char>(scheme.front()))) {
        return false;
    }
    return std::all_of(scheme.begin(), scheme.end(), [](char ch) {
        return std::isalnum(static_cast<unsigned char>(ch)) || ch == '+' || ch == '-' || ch == '.';
    });
}

// Why a URL is refused, or empty when it is acceptable.
std::string RefusalReason(std::string_view url) {
    if (url.empty()) {
        return "it is empty";
    }
    // Only ASCII control bytes and the space are refused here; bytes from 0x80 up, as in UTF-8
    // text, pass.
    for (char ch : url) {
        auto byte = static_cast<unsigned char>(ch);
        if (byte < 0x20 || byte == 0x7F) {
            return "it contains a control character";
        }
        if (ch == ' ') {
            return "it contains a space";
        }
    }
    // The first colon ends the scheme, so "localhost:80" is read as scheme "localhost" and then
    // refused as not allowed.
    std::size_t colon = url.find(':');
    if (colon == std::string_view::npos || !IsSchemeText(url.substr(0, colon))) {
        return "it has no scheme";
    }
    std::string scheme = Lower(url.substr(0, colon));
    if (!State().schemes.contains(scheme)) {
        return "the scheme \"" + scheme + "\" is not allowed";
    }
    std::string_view rest = url.substr(colon + 1);
    if (scheme == "http" || scheme == "https") {
        if (!rest.starts_with("//") || rest.size() == 2 || rest[2] == '/') {
            return "it names no host";
        }
    } else if (rest.empty()) {
        return "it has nothing after the scheme";
    }
    return {};
}

// Escapes control characters so that a refused text cannot forge log lines.
std::string Quoted(std::string_view text) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string result = "\"";
    for (char ch : text) {
        auto byte = static_cast<unsigned char>(ch);
        // Quotes and backslashes are escaped as well, so the text cannot seem to end early or
        // imitate an escape. A newline becomes \x0a and a quote \x22.
        if (byte < 0x20 || byte == 0x7F || ch == '"' || ch == '\\') {
            result += "\\x";
            result += hex[byte >> 4];
            result += hex[byte & 0xF];
        } else {
            result += ch;
        }
    }
    return result + "\"";
}

// Collects ended children without blocking. waitpid with WNOHANG gives 0 while a child still runs,
// so only those ids are kept; an ended child, or an error such as an id that is no longer a child,
// drops its id.
void ReapFinishedOpeners() {
    std::erase_if(State().openers, [](pid_t pid) {
        int status = 0;
        pid_t result = ::waitpid(pid, &status, WNOHANG);
        return result != 0;
    });
}

// True means that the opener was started, not that it managed to open the address; its exit status
// is not looked at.
bool SpawnOpener(const std::string& url) {
#ifdef __EMSCRIPTEN__
    // The page opens the address in a new tab; it is handed over as a string, never run as script.
    EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener'); }, url.c_str());
    return true;
#endif
    // Collecting at each launch keeps ended openers from piling up as zombies; the last ones wait
    // until the next launch.
    ReapFinishedOpeners();
    std::string program = "xdg-open";
    std::string address = url;
    // The argument list needs writable char pointers, so it points into the local copies, and it
    // must end with a null. The address is one argument of its own and no shell reads it.
    std::array<char*, 3> arguments{program.data(), address.data(), nullptr};
    pid_t pid = 0;
    int error = ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, arguments.data(), environ);
    // posix_spawnp returns the error number itself, so errno is not consulted.
    if (error != 0) {
        Log::Warning("Could not start xdg-open to open " + url + ": " +
                     std::generic_category().message(error));
        return false;
    }
    State().openers.push_back(pid);
    return true;
}

struct LanguageName {
    std::string_view code;
    std::string_view name;
};

// Codes must be lower case, because LanguageFromLocale compares them with a lowered code. Several
// codes may share a name: "he" and "iw" are both Hebrew, and "nb", "nn" and "no" are all
// Norwegian.
constexpr LanguageName Languages[] = {
    {"af", "Afrikaans"},  {"ar", "Arabic"},    {"be", "Belarusian"}, {"bg", "Bulgarian"},
    {"bn", "Bengali"},    {"ca", "Catalan"},   {"cs", "Czech"},      {"da", "Danish"},
    {"de", "German"},     {"el", "Greek"},     {"en", "English"},    {"es", "Spanish"},
    {"et", "Estonian"},   {"eu", "Basque"},    {"fa", "Persian"},    {"fi", "Finnish"},
    {"fo", "Faroese"},    {"fr", "French"},    {"he", "Hebrew"},     {"hi", "Hindi"},
    {"hr", "Croatian"},   {"hu", "Hungarian"}, {"id", "Indonesian"}, {"is", "Icelandic"},
    {"it", "Italian"},    {"iw", "Hebrew"},    {"ja", "Japanese"},   {"ko", "Korean"},
    {"lt", "Lithuanian"}, {"lv", "Latvian"},   {"ms", "Malay"},      {"nb", "Norwegian"},
    {"nl", "Dutch"},      {"nn", "Norwegian"}, {"no", "Norwegian"},  {"pl", "Polish"},
    {"pt", "Portuguese"}, {"ro", "Romanian"},  {"ru", "Russian"},    {"sk", "Slovak"},
    {"sl", "Slovenian"},  {"sr", "Serbian"},   {"sv", "Swedish"},    {"th", "Thai"},
    {"tr", "Turkish"},    {"uk", "Ukrainian"}, {"vi", "Vietnamese"}, {"zh", "Chinese"},
};

// Chinese is told apart by region or script, the way phones report it.
std::string ChineseVariant(std::string_view rest) {
    std::string lowered = Lower(rest);
    // The script may stand anywhere but a region counts only at the start, so the script wins:
    // "Hans-HK" gives ChineseSimplified although "HK" alone gives ChineseTraditional.
    if (lowered.find("hant") != std::string::npos || lowered.starts_with("tw") || lowered.starts_with("hk") ||
        lowered.starts_with("mo")) {
        return "ChineseTraditional";
    }
    if (lowered.find("hans") != std::string::npos || lowered.starts_with("cn") || lowered.starts_with("sg")) {
        return "ChineseSimplified";
    }
    return "Chinese";
}

std::string DetectedLanguage() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // The first variable that is set and not empty decides, even when it names no language:
        // LC_ALL=C with LANG=de_DE gives UnknownLanguage, not German.
        if (value != nullptr && *value != '\0') {
            return Application::LanguageFromLocale(value);
        }
    }
    return std::string(Application::UnknownLanguage);
}

std::filesystem::path DefaultDataFolder() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // Relative values are invalid by the XDG rules and are ignored.
    if (dataHome != nullptr && dataHome[0] == '/') {
        return std::filesystem::path(dataHome) / "sizeshift";
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / "sizeshift";
    }
    // Without HOME the user database supplies the home folder. The last resort is the temporary
    // folder, with the user id in the name so that users do not share one.
    if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir != nullptr) {
        return std::filesystem::path(entry->pw_dir) / ".local" / "share" / "sizeshift";
    }
    return std::filesystem::temp_directory_path() / ("sizeshift-" + std::to_string(::getuid()));
}

}  // namespace

RuntimePlatform Application::Platform() {
    return State().platform;
}

void Application::SetPlatform(RuntimePlatform platform) {
    State().platform = platform;
}

bool Application::IsMobilePlatform() {
    // Everything but LinuxDesktop counts as mobile, including a platform added to the enum later.
    return State().platform != RuntimePlatform::LinuxDesktop;
}

const std::string& Application::Identifier() {
    static const std::string identifier = "com.sizeshift.game";
    return identifier;
}

const std::string& Application::ProductName() {
    static const std::string name = "Size Shift";
    return name;
}

const std::string& Application::Version() {
    static const std::string version = SIZESHIFT_VERSION;
    return version;
}

bool Application::IsUrlAccepted(std::string_view url) {
    return RefusalReason(url).empty();
}

bool Application::OpenURL(const std::string& url) {
    std::string reason = RefusalReason(url);
    if (!reason.empty()) {
        Log::Warning("Refused to open the URL " + Quoted(url) + ": " + reason);
        return false;
    }
    // The check above comes first in both modes, so a headless run accepts and refuses the same
    // addresses as a real one.
    if (State().headless) {
        State().openedUrls.push_back(url);
        return true;
    }
    return SpawnOpener(url);
}

void Application::AllowUrlScheme(std::string_view scheme) {
    if (!IsSchemeText(scheme)) {
        Log::Warning("Ignored an invalid URL scheme to allow: \"" + std::string(scheme) + "\"");
        return;
    }
    // Stored in lower case because RefusalReason looks up the lowered scheme; "Market" is kept as
    // "market".
    State().schemes.insert(Lower(scheme));
}

const std::vector<std::string>& Application::OpenedUrls() {
    return State().openedUrls;
}

bool Application::IsHeadless() {
    return State().headless;
}

void Application::SetHeadless(bool headless) {
    State().headless = headless;
}

int Application::TargetFrameRate() {
    return State().targetFrameRate;
}

void Application::SetTargetFrameRate(int framesPerSecond) {
    State().targetFrameRate = framesPerSecond;
}

std::string Application::SystemLanguage() {
    const std::string& forced = State().languageOverride;
    return forced.empty() ? DetectedLanguage() : forced;
}

void Application::SetSystemLanguageOverride(const std::string& language) {
    State().languageOverride = language;
}

std::string Application::LanguageFromLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]; BCP 47 style "pt-BR" is read the same way.
    std::size_t end = locale.find_first_of("_-.@");
    // "pt_BR.UTF-8" gives code "pt" and rest "BR.UTF-8"; "C" has no separator, gives "c" and
    // matches no entry.
    std::string code = Lower(locale.substr(0, end));
    // Without a separator, end + 1 would wrap to 0 and make the whole locale the rest, so that
    // case is handled apart.
    std::string_view rest = end == std::string_view::npos ? std::string_view() : locale.substr(end + 1);
    if (code == "zh") {
        return ChineseVariant(rest);
    }
    for (const LanguageName& language : Languages) {
        if (language.code == code) {
            return std::string(language.name);
        }
    }
    return std::string(UnknownLanguage);
}

// Tries to create the folder at each call, which does nothing when it exists. The path is returned
// even after a failure, so callers must expect that writing there may fail.
std::string Application::DataFolder() {
    ApplicationState& state = State();
    std::filesystem::path folder = state.dataFolderOverride.empty()
                                       ? DefaultDataFolder()
                                       : std::filesystem::path(state.dataFolderOverride);
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error && state.dataFolderFailed != folder.string()) {
        state.dataFolderFailed = folder.string();
        Log::Error("Could not create the data folder " + folder.string() + ": " + error.message());
    }
    return folder.string();
}

void Application::SetDataFolder(const std::string& folder) {
    State().dataFolderOverride = folder;
}

bool Application::IsFocused() {
    return State().focused;
}

void Application::SetFocused(bool focused) {
    State().focused = focused;
}

bool Application::IsPaused() {
    return State().paused;
}

void Application::SetPaused(bool paused) {
    State().paused = paused;
}

void Application::Reset() {
    // The running openers outlive the reset: with their ids lost, ReapFinishedOpeners could not
    // collect them. Everything else returns to its default, including headless mode and the
    // allowed schemes.
    std::vector<pid_t> openers = std::move(State().openers);
    State() = ApplicationState{};
    State().openers = std::move(openers);
}

}  // namespace engine
