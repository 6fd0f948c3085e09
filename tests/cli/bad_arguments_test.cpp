// Bad options and environment values through the real executable: each one is refused with one
// line naming what is wrong and the documented exit status (2 for an option, a script or an
// environment value), never an abort or a run that ignores it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/cli/child_process.h"

namespace {

namespace fs = std::filesystem;
using cli_testing::ReadFile;

// Runs the game executable once for each bad option or environment value and checks that it
// refuses to go on. Cases() lists the inputs with the expected status and message parts; the
// parameterised test turns one entry into a command line, an environment and a scratch folder.
// Standard error goes to a file that is read back once the child has ended, and its first line
// must carry the prefix and the expected parts.
constexpr int BadOption = 2;

// One run: arguments and environment are added to the shared command line, and each entry of
// messageParts must occur in the first line of standard error, in no fixed order. The name also
// ends up in the folder name and the gtest name, so it has to be unique and made of letters,
// digits and underscores.
struct BadArgumentCase {
    const char* name;
    std::vector<std::string> arguments;
    std::vector<std::pair<std::string, std::string>> environment;
    int expectedStatus;
    std::vector<std::string> messageParts;
};

std::vector<BadArgumentCase> Cases() {
    const std::string longName(300, 's');
    // The 5 characters of "/tmp/" plus 5000 make the 5005 that the content folder case expects in
    // its message.
    const std::string longFolder = "/tmp/" + std::string(5000, 'c');
    return {
        {"SceneNameOf300Characters", {"--scene", longName}, {}, BadOption, {"--scene", "at most 200"}},
        {"ContentFolderOf5000CharactersInTheEnvironment",
         {},
         {{"SIZESHIFT_CONTENT", longFolder}},
         BadOption,
         {"SIZESHIFT_CONTENT=", "(5005 characters)", "too long"}},
        {"ContentFolderThatDoesNotExist",
         {},
         {{"SIZESHIFT_CONTENT", "/no/such/content"}},
         BadOption,
         {"SIZESHIFT_CONTENT='/no/such/content'", "no such folder"}},
        {"ContentFolderThatIsAFile",
         {},
         {{"SIZESHIFT_CONTENT", "/etc/hostname"}},
         BadOption,
         {"SIZESHIFT_CONTENT='/etc/hostname'", "not a folder"}},
        {"ScriptThatIsAFolder", {"--script", "/"}, {}, BadOption, {"cannot read the script '/'", "it is a folder"}},
        {"ScriptThatIsNotThere", {"--script", "/no/such/script.txt"}, {}, BadOption, {"no such file"}},
        {"ScriptThatIsADevice", {"--script", "/dev/zero"}, {}, BadOption, {"'/dev/zero'", "not a regular file"}},
        {"DataFolderOf5000Characters", {"--data-dir", longFolder}, {}, BadOption, {"--data-dir", "at most 4000"}},
        {"ScreenshotNameOf5000Characters",
         {"--screenshot", longFolder + ".png"},
         {},
         BadOption,
         {"--screenshot needs a PNG file name"}},
        {"SecondsThatAreInfinite", {"--seconds", "inf"}, {}, BadOption, {"--seconds needs a positive number"}},
        {"AdFillThatIsNotAShare", {}, {{"SIZESHIFT_ADS_FILL", "lots"}}, BadOption, {"SIZESHIFT_ADS_FILL='lots'"}},
        {"AdFillAboveOne", {}, {{"SIZESHIFT_ADS_FILL", "1.5"}}, BadOption, {"from 0 to 1"}},
        {"OfflineThatIsNotZeroOrOne", {}, {{"SIZESHIFT_OFFLINE", "yes"}}, BadOption, {"SIZESHIFT_OFFLINE='yes'"}},
        {"AdSeedThatIsNotANumber", {}, {{"SIZESHIFT_ADS_SEED", "-3"}}, BadOption, {"SIZESHIFT_ADS_SEED='-3'"}},
        {"PostProcessingThatIsNotOnOrOff",
         {},
         {{"SIZESHIFT_POSTPROCESSING", "maybe"}},
         BadOption,
         {"SIZESHIFT_POSTPROCESSING='maybe'", "on or off"}},
        {"DataHomeOf5000Characters",
         {},
         {{"XDG_DATA_HOME", longFolder}},
         BadOption,
         {"XDG_DATA_HOME=", "too long"}},
    };
}

void PrintTo(const BadArgumentCase& c, std::ostream* out) {
    *out << c.name;
}

class BadArguments : public testing::TestWithParam<BadArgumentCase> {};

TEST_P(BadArguments, AreRefusedWithOneLineAndTheDocumentedStatus) {
    const BadArgumentCase& c = GetParam();
    const fs::path scratch =
        fs::temp_directory_path() / ("sizeshift-bad-arguments-" + std::string(c.name) + "-" + std::to_string(::getpid()));
    // Clears what an earlier run with the same process id may have left, so old output cannot be
    // read as this run's.
    fs::remove_all(scratch);
    fs::create_directories(scratch / "data");

    cli_testing::ChildOptions options;
    options.arguments = {SIZESHIFT_EXECUTABLE, "--headless", "--fast", "--seconds", "2"};
    // A case that brings its own --data-dir must not get a second one; the others are pointed at
    // the scratch folder.
    if (std::find(c.arguments.begin(), c.arguments.end(), "--data-dir") == c.arguments.end()) {
        options.arguments.insert(options.arguments.end(), {"--data-dir", (scratch / "data").string()});
    }
    // Elements 1 and 2 are --headless and --fast, so a screenshot case runs without them. The
    // positions hold because --data-dir is added behind the fixed entries.
    if (std::find(c.arguments.begin(), c.arguments.end(), "--screenshot") != c.arguments.end()) {
        options.arguments.erase(options.arguments.begin() + 1, options.arguments.begin() + 3);
    }
    options.arguments.insert(options.arguments.end(), c.arguments.begin(), c.arguments.end());
    options.environment = c.environment;
    options.stdoutFile = (scratch / "stdout.txt").string();
    options.stderrFile = (scratch / "stderr.txt").string();
    int status = -1;
    {
        cli_testing::ChildProcess child(options);
        // An abort comes back as 134 (128 + SIGABRT, 6), so it fails the status check below and
        // cannot pass as a refusal.
        status = child.Wait(std::chrono::seconds(60));
        ASSERT_FALSE(child.TimedOut());
    }
    const std::string err = ReadFile(options.stderrFile);
    ASSERT_EQ(status, c.expectedStatus) << err;
    // Without a line end, find gives npos and substr takes the whole text; an empty file gives an
    // empty line, which the prefix check rejects.
    const std::string firstLine = err.substr(0, err.find('\n'));
    EXPECT_EQ(firstLine.rfind("sizeshift: ", 0), 0u) << err;
    for (const std::string& part : c.messageParts) {
        EXPECT_NE(firstLine.find(part), std::string::npos) << "'" << part << "' not in: " << firstLine;
    }
    // One reason, and the usage line after a bad option.
    EXPECT_LE(std::count(err.begin(), err.end(), '\n'), 2) << err;
    // After a failure the folder stays, so the output files can be looked at.
    if (!HasFailure()) {
        fs::remove_all(scratch);
    }
}

INSTANTIATE_TEST_SUITE_P(CommandLine, BadArguments, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<BadArgumentCase>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
