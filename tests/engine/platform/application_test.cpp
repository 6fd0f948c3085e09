/*
 * Checks the process-wide Application state: identity, platform flags, opening of URLs, the system
 * language and the data folder. Because that state is static and partly read from the environment,
 * the fixture resets it and saves the variables before a test, then puts both back afterwards. URL
 * tests run headless, where accepted URLs are recorded, or on the desktop path, where a script
 * found through PATH plays the opener. Parameterized fixtures derive from the same base, so table
 * rows get the same isolation.
 */
#include "engine/platform/application.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include "engine/core/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Restores the variables a test changes, and the application defaults.
class ApplicationTest : public ::testing::Test {
protected:
    // Resets before the test as well as after it, so that state left by other code in the process
    // cannot leak in. Echo to stderr is off because many tests provoke warnings deliberately.
    void SetUp() override {
        Application::Reset();
        Log::SetEchoToStderr(false);
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG", "XDG_DATA_HOME", "HOME", "PATH"}) {
            const char* value = std::getenv(name);
            // An unset variable is kept as nullopt, apart from one set to an empty value, so that
            // TearDown can unset it again. The value is copied because later setenv calls may
            // invalidate the pointer from getenv.
            saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
        std::string pattern = (fs::temp_directory_path() / "sizeshift-app-XXXXXX").string();
        // mkdtemp overwrites the X characters in place, which is why it gets the string's own
        // writable buffer and why folder is assigned only afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override {
        for (const auto& [name, value] : saved) {
            SetVariable(name.c_str(), value ? value->c_str() : nullptr);
        }
        Application::Reset();
        Log::SetEchoToStderr(true);
        std::error_code ignored;
        // The overload with an error code does not throw for file system errors, so a failed
        // cleanup does not fail the test.
        fs::remove_all(folder, ignored);
    }

    // A null value unsets the variable, so tables and saved values can express "not set" directly.
    static void SetVariable(const char* name, const char* value) {
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }

    // Name and former value of the variables listed in SetUp. A test that changes another variable
    // must add it there, or the change outlives the test.
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
    fs::path folder;
};

TEST_F(ApplicationTest, IdentityAndHeadlessDefaults) {
    EXPECT_EQ(Application::Identifier(), "com.sizeshift.game");
    EXPECT_EQ(Application::ProductName(), "Size Shift");
    int major = -1;
    int minor = -1;
    int patch = -1;
    char end = 0;
    // The trailing %c catches leftovers: "1.2.3" converts three fields, while "1.2.3x" would
    // convert four and fail.
    EXPECT_EQ(std::sscanf(Application::Version().c_str(), "%d.%d.%d%c", &major, &minor, &patch, &end), 3)
        << Application::Version();
    EXPECT_GE(major, 1);
    EXPECT_EQ(Application::Platform(), RuntimePlatform::LinuxDesktop);
    EXPECT_FALSE(Application::IsMobilePlatform());
    EXPECT_TRUE(Application::IsHeadless());
    EXPECT_EQ(Application::TargetFrameRate(), 60);
    EXPECT_TRUE(Application::IsFocused());
    EXPECT_FALSE(Application::IsPaused());
}

TEST_F(ApplicationTest, PhonePlatformsAreMobile) {
    Application::SetPlatform(RuntimePlatform::Android);
    EXPECT_TRUE(Application::IsMobilePlatform());
    Application::SetPlatform(RuntimePlatform::IPhone);
    EXPECT_TRUE(Application::IsMobilePlatform());
    Application::SetPlatform(RuntimePlatform::LinuxDesktop);
    EXPECT_FALSE(Application::IsMobilePlatform());
}

// Each flag is set to the opposite of its default, so the checks after Reset cannot pass by
// accident.
TEST_F(ApplicationTest, FlagsAndFrameRateAreKeptUntilReset) {
    Application::SetFocused(false);
    Application::SetPaused(true);
    Application::SetTargetFrameRate(30);
    Application::SetHeadless(false);
    EXPECT_FALSE(Application::IsFocused());
    EXPECT_TRUE(Application::IsPaused());
    EXPECT_EQ(Application::TargetFrameRate(), 30);
    Application::Reset();
    EXPECT_TRUE(Application::IsFocused());
    EXPECT_FALSE(Application::IsPaused());
    EXPECT_EQ(Application::TargetFrameRate(), 60);
    EXPECT_TRUE(Application::IsHeadless());
}

TEST_F(ApplicationTest, HeadlessRecordsAcceptedUrlsInOrder) {
    // The list covers an uppercase scheme, a mailto without slashes, shell characters and raw
    // UTF-8 bytes. They must come back unchanged, with no case folding or escaping.
    const std::string urls[] = {
        "https://example.com/policy",
        "HTTP://EXAMPLE.COM/a?b=1&c=%20#top",
        "mailto:support@example.com?subject=Size%20Shift%20Feedback&body=Send%20us",
        "https://example.com/$(touch${IFS}x);`id`|'\"",
        "https://example.com/caf\xC3\xA9",
    };
    LogCapture capture;
    for (const std::string& url : urls) {
        EXPECT_TRUE(Application::OpenURL(url)) << url;
    }
    EXPECT_EQ(Application::OpenedUrls(), std::vector<std::string>(std::begin(urls), std::end(urls)));
    // Accepted URLs log nothing, so a warning always points to a refusal in these tests.
    EXPECT_TRUE(capture.Lines().empty());
}

// The reason is a fragment of the expected warning, not its full text.
struct RefusedUrl {
    const char* url;
    const char* reason;
};

class ApplicationRefusedUrlTest : public ApplicationTest, public ::testing::WithParamInterface<RefusedUrl> {};

TEST_P(ApplicationRefusedUrlTest, IsRefusedWithAWarningAndNotRecorded) {
    LogCapture capture;
    EXPECT_FALSE(Application::OpenURL(GetParam().url));
    EXPECT_FALSE(Application::IsUrlAccepted(GetParam().url));
    EXPECT_TRUE(Application::OpenedUrls().empty());
    // Both OpenURL and IsUrlAccepted ran by now, so a single line means that only OpenURL warns
    // and IsUrlAccepted answers silently.
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].level, LogLevel::Warning);
    EXPECT_TRUE(capture.Contains(GetParam().reason)) << capture.Lines()[0].text;
    // The URL or its scheme may be quoted in the warning, so line breaks and escape bytes must not
    // reach the log, where they could pass for a separate entry.
    EXPECT_EQ(capture.Lines()[0].text.find_first_of("\n\r\x1b"), std::string::npos) << "log line was forged";
}

// The rows go from scheme to host to characters. "1http" counts as no scheme because a scheme must
// begin with a letter, and "http:example.com" has no host because the two slashes are absent.
INSTANTIATE_TEST_SUITE_P(
    Cases, ApplicationRefusedUrlTest,
    ::testing::Values(RefusedUrl{"", "empty"},
                      RefusedUrl{"file:///etc/passwd", "scheme \"file\" is not allowed"},
                      RefusedUrl{"javascript:alert(1)", "scheme \"javascript\""},
                      RefusedUrl{"market://details?id=com.sizeshift.game", "scheme \"market\""},
                      RefusedUrl{"ftp://example.com", "scheme \"ftp\""}, RefusedUrl{"--help", "no scheme"},
                      RefusedUrl{"example.com", "no scheme"}, RefusedUrl{"1http://example.com", "no scheme"},
                      RefusedUrl{"://example.com", "no scheme"}, RefusedUrl{"https://", "no host"},
                      RefusedUrl{"https:///etc/passwd", "no host"}, RefusedUrl{"http:example.com", "no host"},
                      RefusedUrl{"mailto:", "nothing after the scheme"},
                      RefusedUrl{"https://example.com/\nwarning: forged", "control character"},
                      RefusedUrl{"https://example.com/\x1b[31m", "control character"},
                      RefusedUrl{"https://example.com/\x7f", "control character"},
                      RefusedUrl{"https://example.com/a b", "space"}));

TEST_F(ApplicationTest, AllowedSchemesCanBeAddedButNotMadeUp) {
    // Added as "Market" but used as "market", so the match ignores case. The same URL is refused
    // by default and again after Reset.
    Application::AllowUrlScheme("Market");
    EXPECT_TRUE(Application::OpenURL("market://details?id=com.sizeshift.game"));
    LogCapture capture;
    Application::AllowUrlScheme("bad scheme");
    Application::AllowUrlScheme("");
    EXPECT_EQ(capture.Count("Ignored an invalid URL scheme"), 2);
    Application::Reset();
    EXPECT_FALSE(Application::IsUrlAccepted("market://details?id=com.sizeshift.game"));
}

// Polls up to 500 times at 10 ms, about five seconds, because the opener runs as a separate
// process. If the file never appears the result is an empty string, which then fails the caller's
// comparison.
std::string WaitForFile(const fs::path& path) {
    for (int i = 0; i < 500 && !fs::exists(path); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The desktop opener gets the URL as its one argument, never through a shell: a stand-in opener
// on PATH writes down what it received (atomically, by a rename), and a shell would have run the
// touch commands in the working folder.
TEST_F(ApplicationTest, DesktopHandsTheUrlToTheOpenerAsOneArgument) {
    const fs::path received = folder / "received";
    const fs::path opener = folder / "xdg-open";
    {
        // The inner block closes the stream before the script is run; Linux refuses to execute a
        // file that is still open for writing.
        std::ofstream script(opener);
        // printf repeats its format for each argument, so the file holds the argument count and
        // then the arguments, each ended by a bar. One intact URL therefore reads "1|url|".
        script << "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '" << (folder / "partial").string() << "'\nmv '"
               << (folder / "partial").string() << "' '" << received.string() << "'\n";
    }
    fs::permissions(opener, fs::perms::owner_all);
    // The test's folder comes first so that its xdg-open is found before an installed one; the
    // system folders stay for the mv used by the script.
    SetVariable("PATH", (folder.string() + ":/usr/bin:/bin").c_str());
    const fs::path workingFolder = fs::current_path();
    fs::current_path(folder);

    Application::SetHeadless(false);
    // ${IFS} would become a space in a shell. A literal space cannot be used here because such
    // URLs are refused before the opener starts.
    const std::string url = "https://example.com/$(touch${IFS}pwned);touch${IFS}pwned2";
    ASSERT_TRUE(Application::OpenURL(url));
    // Waiting for the file first matters: the checks for absent files below would mean nothing
    // before the opener has run.
    EXPECT_EQ(WaitForFile(received), "1|" + url + "|");
    EXPECT_FALSE(fs::exists(folder / "pwned"));
    EXPECT_FALSE(fs::exists(folder / "pwned2"));
    // OpenedUrls records only in headless mode; a URL handed to the opener is not listed.
    EXPECT_TRUE(Application::OpenedUrls().empty());
    // Leaves the folder again before TearDown removes it.
    fs::current_path(workingFolder);
}

TEST_F(ApplicationTest, DesktopWithoutAnOpenerReportsFailure) {
    // PATH names only the empty test folder, so no opener can be found, even on a machine that has
    // one. The failure has to be reported by OpenURL itself, not just logged.
    SetVariable("PATH", folder.c_str());
    Application::SetHeadless(false);
    LogCapture capture;
    EXPECT_FALSE(Application::OpenURL("https://example.com"));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Could not start xdg-open"));
}

struct LocaleCase {
    const char* locale;
    const char* language;
};

class ApplicationLocaleTest : public ApplicationTest, public ::testing::WithParamInterface<LocaleCase> {};

TEST_P(ApplicationLocaleTest, MapsToAnEnglishLanguageName) {
    EXPECT_EQ(Application::LanguageFromLocale(GetParam().locale), GetParam().language) << GetParam().locale;
}

// Encoding and modifier are ignored, "-" works like "_", and case does not matter. Only Chinese
// depends on what follows: CN, SG and Hans give the simplified name, TW, HK and Hant the
// traditional one, and a bare "zh" neither. A full word such as "german" is not a language code.
INSTANTIATE_TEST_SUITE_P(
    Table, ApplicationLocaleTest,
    ::testing::Values(
        LocaleCase{"en_US.UTF-8", "English"}, LocaleCase{"en_GB", "English"},
        LocaleCase{"de_DE.UTF-8", "German"}, LocaleCase{"de_AT@euro", "German"},
        LocaleCase{"fr_CA", "French"}, LocaleCase{"es", "Spanish"}, LocaleCase{"it_IT@euro", "Italian"},
        LocaleCase{"pt_BR.UTF-8", "Portuguese"}, LocaleCase{"pt-PT", "Portuguese"},
        LocaleCase{"ru_RU.KOI8-R", "Russian"}, LocaleCase{"ja_JP.eucJP", "Japanese"},
        LocaleCase{"ko_KR.UTF-8", "Korean"}, LocaleCase{"tr_TR", "Turkish"}, LocaleCase{"pl_PL", "Polish"},
        LocaleCase{"nl_BE", "Dutch"}, LocaleCase{"nb_NO", "Norwegian"}, LocaleCase{"uk_UA", "Ukrainian"},
        LocaleCase{"DE_de", "German"}, LocaleCase{"zh_CN.UTF-8", "ChineseSimplified"},
        LocaleCase{"zh_SG", "ChineseSimplified"}, LocaleCase{"zh-Hans", "ChineseSimplified"},
        LocaleCase{"zh_TW.Big5", "ChineseTraditional"}, LocaleCase{"zh_HK", "ChineseTraditional"},
        LocaleCase{"zh-Hant-TW", "ChineseTraditional"}, LocaleCase{"zh", "Chinese"},
        LocaleCase{"C", "Unknown"}, LocaleCase{"C.UTF-8", "Unknown"}, LocaleCase{"POSIX", "Unknown"},
        LocaleCase{"", "Unknown"}, LocaleCase{"xx_YY", "Unknown"}, LocaleCase{"german", "Unknown"}));

// A null member leaves that variable unset.
struct EnvironmentCase {
    const char* all;
    const char* messages;
    const char* lang;
    const char* language;
};

TEST_F(ApplicationTest, SystemLanguageReadsLcAllThenLcMessagesThenLang) {
    // The last row shows that the first variable in effect decides: "C" in LC_ALL yields Unknown
    // and does not fall through to the German in LC_MESSAGES.
    const EnvironmentCase cases[] = {
        {"fr_FR", "de_DE", "ru_RU", "French"},  {"", "de_DE", "ru_RU", "German"},
        {nullptr, nullptr, "ru_RU", "Russian"}, {nullptr, nullptr, nullptr, "Unknown"},
        {"C", "de_DE", "ru_RU", "Unknown"},
    };
    for (const EnvironmentCase& c : cases) {
        SetVariable("LC_ALL", c.all);
        SetVariable("LC_MESSAGES", c.messages);
        SetVariable("LANG", c.lang);
        EXPECT_EQ(Application::SystemLanguage(), c.language);
    }
}

TEST_F(ApplicationTest, LanguageOverrideWinsUntilCleared) {
    SetVariable("LC_ALL", "de_DE.UTF-8");
    Application::SetSystemLanguageOverride("Japanese");
    EXPECT_EQ(Application::SystemLanguage(), "Japanese");
    Application::SetSystemLanguageOverride("");
    // The environment was not touched in between, so this shows that the override only hid the
    // variable.
    EXPECT_EQ(Application::SystemLanguage(), "German");
}

TEST_F(ApplicationTest, DataFolderFollowsXdgThenHomeAndIsCreated) {
    SetVariable("XDG_DATA_HOME", (folder / "xdg").c_str());
    SetVariable("HOME", (folder / "home").c_str());
    // Asking for the path also creates the folder, with its missing parents: neither xdg nor home
    // existed before.
    EXPECT_EQ(Application::DataFolder(), (folder / "xdg" / "sizeshift").string());
    EXPECT_TRUE(fs::is_directory(folder / "xdg" / "sizeshift"));

    // A relative XDG_DATA_HOME is ignored and HOME is used instead. The variables are read again
    // on this call, so the earlier answer is not cached.
    SetVariable("XDG_DATA_HOME", "relative/path");
    EXPECT_EQ(Application::DataFolder(), (folder / "home" / ".local" / "share" / "sizeshift").string());
    EXPECT_TRUE(fs::is_directory(folder / "home" / ".local" / "share" / "sizeshift"));

    // A chosen folder is taken as it stands, with no "sizeshift" appended.
    Application::SetDataFolder((folder / "chosen").string());
    EXPECT_EQ(Application::DataFolder(), (folder / "chosen").string());
    EXPECT_TRUE(fs::is_directory(folder / "chosen"));
}

TEST_F(ApplicationTest, DataFolderThatCannotBeCreatedIsLoggedOnce) {
    // A regular file used as a parent makes creating the folder fail for every user, root
    // included, which taking away permissions would not.
    std::ofstream(folder / "file") << "x";
    const std::string impossible = (folder / "file" / "data").string();
    Application::SetDataFolder(impossible);
    LogCapture capture;
    EXPECT_EQ(Application::DataFolder(), impossible);
    EXPECT_EQ(Application::DataFolder(), impossible);
    // The path is still returned on both calls, but the warning appears once, so repeated lookups
    // do not flood the log.
    EXPECT_EQ(capture.Count("Could not create the data folder " + impossible), 1);
}

}  // namespace
}  // namespace engine
