#pragma once
// Application services: what the game may ask of the device it runs on. Every value has a
// headless default, so tests and the headless runner need no setup; the window and the command
// line change them.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class RuntimePlatform { LinuxDesktop, Android, IPhone };

class Application {
public:
    [[nodiscard]] static RuntimePlatform Platform();
    // Set by the device profile (Screen::SetDeviceProfile) or the command line.
    static void SetPlatform(RuntimePlatform platform);
    [[nodiscard]] static bool IsMobilePlatform();

    [[nodiscard]] static const std::string& Identifier();   // "com.sizeshift.game"
    [[nodiscard]] static const std::string& ProductName();  // "Size Shift"
    [[nodiscard]] static const std::string& Version();      // the project version, "1.0.0"

    // Hands an http, https or mailto address to the system's opener, or records it when headless.
    // Other schemes (unless allowed below) and texts with control characters or spaces are refused
    // with a warning. Returns whether the address was accepted.
    static bool OpenURL(const std::string& url);
    // Adds a scheme that OpenURL accepts, for example a store's deep link ("market").
    static void AllowUrlScheme(std::string_view scheme);
    [[nodiscard]] static bool IsUrlAccepted(std::string_view url);
    // Addresses accepted while headless, in order.
    [[nodiscard]] static const std::vector<std::string>& OpenedUrls();

    // Headless (the default) records URLs instead of opening them; the window turns it off.
    [[nodiscard]] static bool IsHeadless();
    static void SetHeadless(bool headless);

    // Frames per second the main loop paces to; 0 or less means as fast as possible.
    [[nodiscard]] static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);

    // The device language as an English name ("English", "German", "ChineseSimplified", ...),
    // from LC_ALL, LC_MESSAGES or LANG; UnknownLanguage when none is set or it names no language
    // ("C" and "POSIX" name none), so that the texts fall back to the sheet's first column.
    [[nodiscard]] static std::string SystemLanguage();
    // Replaces the detected language; an empty name returns to detection.
    static void SetSystemLanguageOverride(const std::string& language);
    static constexpr std::string_view UnknownLanguage = "Unknown";
    // The language named by a POSIX locale such as "pt_BR.UTF-8" or "zh_TW"; UnknownLanguage when none.
    [[nodiscard]] static std::string LanguageFromLocale(std::string_view locale);

    // Where the preference store and the analytics outbox live: $XDG_DATA_HOME/sizeshift, else
    // ~/.local/share/sizeshift, unless overridden. Created on the first call that needs it.
    [[nodiscard]] static std::string DataFolder();
    static void SetDataFolder(const std::string& folder);

    // Focus and pause as the window reports them; the main loop turns changes into component calls.
    [[nodiscard]] static bool IsFocused();
    static void SetFocused(bool focused);
    [[nodiscard]] static bool IsPaused();
    static void SetPaused(bool paused);

    // Every value back to its default (tests).
    static void Reset();
};

}  // namespace engine
