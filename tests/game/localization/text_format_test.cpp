/*
 * TextFormat::Format is run over a table of formats with the arguments "7" and "Ten", plus one
 * call with a number.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/localization/text_format.h"

namespace {

// A placeholder is replaced only if it is a plain index with an argument: {1} gives "Ten", {2}
// stays. Doubled braces give single ones, so "{{0}}" becomes "{0}" and not "{7}". An index too
// large for an integer must stay as text rather than fail.
TEST(TextFormat, ReplacesIndexedPlaceholdersAndLeavesEverythingElseAsWritten) {
    struct Case {
        std::string format;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"Level {0}", "Level 7"},
        {"{0}%", "7%"},
        {"{1} of {0}", "Ten of 7"},
        {"{0}{0}", "77"},
        {"No placeholder", "No placeholder"},
        {"{2} has no argument", "{2} has no argument"},
        {"{{0}} is escaped", "{0} is escaped"},
        {"unclosed {0", "unclosed {0"},
        {"{x} {} { 0}", "{x} {} { 0}"},
        {"{99999999999999999999999}", "{99999999999999999999999}"},
        {"stray } and {", "stray } and {"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextFormat::Format(c.format, {"7", "Ten"}), c.expected) << c.format;
    }
    EXPECT_EQ(TextFormat::Format("Level {0}", -3), "Level -3");
}

}  // namespace
