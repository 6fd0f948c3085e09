/*
 * Checks the two text parsers of the app, the command-line options and the input script. Each
 * either yields a value or leaves it empty and gives an error text, and the tests look at both
 * sides. Bad input is run from tables, so a new refusal needs only another row.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/input_script.h"
#include "app/options.h"

namespace {

using sizeshift::ParseOptions;

TEST(OptionsTest, ReadsEveryOptionInBothSpellings) {
    const auto parsed = ParseOptions({"--headless", "--data-dir", "/tmp/x", "--seed=7", "--autoplay=wrong", "--level",
                                      "3", "--levels=5", "--seconds", "2.5", "--print-events", "--print-sounds", "--print-screens",
                                      "--dump-prefs", "--fast",
                                      "--device", "android", "--screen=1080x2400", "--scene", "gallery"});
    // An assertion, not an expectation, because the next line dereferences the result.
    ASSERT_TRUE(parsed.options) << parsed.error;
    const sizeshift::Options& o = *parsed.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.dataDir, "/tmp/x");
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.autoplay, sizeshift::AutoplayMode::Wrong);
    EXPECT_EQ(o.level, 3);
    EXPECT_EQ(o.levels, 5);
    EXPECT_FLOAT_EQ(*o.seconds, 2.5f);
    EXPECT_TRUE(o.printEvents && o.printSounds && o.printScreens && o.dumpPrefs && o.fast);
    EXPECT_EQ(o.device, "android");
    EXPECT_EQ(o.screen->width, 1080);
    EXPECT_EQ(o.screen->height, 2400);
    EXPECT_EQ(o.scene, "gallery");
    // Without a value the option means Win, while "=wrong" above selects Wrong.
    EXPECT_EQ(ParseOptions({"--autoplay"}).options->autoplay, sizeshift::AutoplayMode::Win);
}

struct BadOptions {
    std::vector<std::string> arguments;
    // A piece of text the error must contain, so the rest of the wording can change without
    // breaking the test.
    const char* fragment;
};

TEST(OptionsTest, RefusesBadOptionsWithAReason) {
    // The rows cover unknown names, missing or malformed values, numbers out of range, options
    // that conflict or need another one, and flags given a value they don't take.
    const BadOptions cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--seconds", "-1"}, "--seconds"},
        {{"--seconds"}, "--seconds"},
        {{"--seed", "x"}, "--seed"},
        {{"--level", "-2"}, "--level"},
        {{"--levels", "0"}, "--levels"},
        {{"--window", "540"}, "WIDTHxHEIGHT"},
        {{"--window", "10x10"}, "WIDTHxHEIGHT"},
        {{"--scene", "../etc/passwd"}, "--scene"},
        {{"--autoplay=always"}, "--autoplay"},
        {{"--headless", "--screenshot", "a.png"}, "GL context"},
        {{"--fast"}, "--headless"},
        {{"--headless=yes"}, "unknown option"},
        {{"--print-sounds=all"}, "unknown option"},
    };
    for (const BadOptions& bad : cases) {
        const auto parsed = ParseOptions(bad.arguments);
        // Expectations let the loop go on, so one run reports each failing row, named by its first
        // argument.
        EXPECT_FALSE(parsed.options) << bad.arguments.front();
        EXPECT_NE(parsed.error.find(bad.fragment), std::string::npos) << parsed.error;
    }
}

TEST(InputScriptTest, ParsesCommandsAndPercentPoints) {
    std::string error;
    const auto commands = sizeshift::ParseInputScript(
        "# start\nwait 1.5\nclick Canvas/Home/Play\ntap 50% 20%\ndrag 10 20 30 40 0.5\nuntil Canvas/Hud 5\nscreens\nquit\n",
        "play.txt", error);
    ASSERT_TRUE(commands) << error;
    // Eight lines give seven commands because the comment line yields none. Index 0 is therefore
    // the wait and index 3 the drag.
    ASSERT_EQ(commands->size(), 7u);
    EXPECT_EQ((*commands)[1].path, "Canvas/Home/Play");
    EXPECT_TRUE((*commands)[2].percent[0]);
    EXPECT_FLOAT_EQ((*commands)[2].values[1], 20.0f);
    // The drag's first four numbers are its points, so the 0.5 lands at index 4.
    EXPECT_FLOAT_EQ((*commands)[3].values[4], 0.5f);
    EXPECT_EQ((*commands)[5].kind, sizeshift::ScriptCommand::Kind::Screens);
    EXPECT_EQ((*commands)[6].kind, sizeshift::ScriptCommand::Kind::Quit);
}

TEST(InputScriptTest, NamesTheFileAndLineOfABadCommand) {
    const char* bad[] = {"jump 3", "wait", "wait -1", "tap 10", "drag 1 2 3 4", "click", "frames 0", "release now",
                         "screens now"};
    for (const char* line : bad) {
        std::string error;
        const auto commands = sizeshift::ParseInputScript(std::string("wait 1\n") + line + "\n", "s.txt", error);
        EXPECT_FALSE(commands) << line;
        // Searching backwards from position 0 can match only at the very start, so this tests for
        // a prefix.
        EXPECT_EQ(error.rfind("s.txt:2: ", 0), 0u) << error;
    }
}

}  // namespace
