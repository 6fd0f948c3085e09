/*
 * Holds a quick JSON check against nlohmann::json, with a table of texts and with the real content
 * files. The promise runs one way: a text the check passes must also be read by the library, while
 * a refusal only means the text still needs the full parse. The table states the expected answer
 * for each text, and the library is asked only about those expected to pass. The second test walks
 * the content folder and wants every JSON file there to pass.
 */
#include "engine/core/json_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

// The name becomes the end of the test's own name, so it must be unique and made of letters and
// digits.
struct JsonCase {
    const char* name;
    std::string text;
    bool plainlyGood;  // what the check says; the library must read every text the check passes
};

class JsonCheckTest : public ::testing::TestWithParam<JsonCase> {};

TEST_P(JsonCheckTest, PassesOnlyWhatTheLibraryReads) {
    const JsonCase& c = GetParam();
    EXPECT_EQ(IsPlainlyGoodJson(c.text), c.plainlyGood) << c.text;
    // A refused text is not put to the library, since the last two cases are refused although it
    // reads them.
    if (c.plainlyGood) {
        EXPECT_TRUE(nlohmann::json::accept(c.text)) << c.text;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JsonCheckTest,
    ::testing::Values(
        JsonCase{"Object", R"({"name": "A", "children": [{"position": [0, -1.5, 2e3]}], "on": true, "x": null})", true},
        JsonCase{"EmptyContainers", " { \"a\" : [ ] , \"b\" : { } }\n", true},
        JsonCase{"TopLevelScalar", "-0.25", true},
        JsonCase{"Escapes", R"(["a\"b\\c\/d\b\f\n\r\t\u00e9"])", true},
        JsonCase{"Utf8", "[\"caf\xc3\xa9 \xe2\x86\x92 \xf0\x9f\x8d\x87\"]", true},
        JsonCase{"Empty", "", false},
        JsonCase{"OnlySpace", "  \n", false},
        JsonCase{"Truncated", R"({"name": "A", )", false},
        JsonCase{"TrailingComma", "[1, 2,]", false},
        JsonCase{"TrailingCommaInObject", R"({"a": 1,})", false},
        JsonCase{"TwoValues", "{} {}", false},
        JsonCase{"MissingColon", R"({"a" 1})", false},
        JsonCase{"KeyNotAString", "{a: 1}", false},
        JsonCase{"WrongClose", "[1}", false},
        JsonCase{"UnclosedString", "[\"abc]", false},
        JsonCase{"ControlCharacterInString", "[\"a\tb\"]", false},
        JsonCase{"BadEscape", R"(["\x"])", false},
        JsonCase{"ShortUnicodeEscape", R"(["\u12"])", false},
        JsonCase{"LeadingZero", "[01]", false},
        JsonCase{"BareDot", "[1.]", false},
        JsonCase{"BareExponent", "[1e]", false},
        JsonCase{"PlusSign", "[+1]", false},
        JsonCase{"Misspelt", "[tru]", false},
        JsonCase{"NumberTooLarge", R"({"n": -1e400})", false},
        JsonCase{"OverlongUtf8", "[\"\xc0\xaf\"]", false},
        JsonCase{"Utf8Surrogate", "[\"\xed\xa0\x80\"]", false},
        JsonCase{"CutUtf8", "[\"\xe2\x86\"]", false},
        // Left to the parse, which reads them: an escaped surrogate pair and a byte-order mark.
        JsonCase{"EscapedSurrogatePair", R"(["\ud83c\udf47"])", false},
        JsonCase{"ByteOrderMark", "\xef\xbb\xbf[1]", false}),
    [](const ::testing::TestParamInfo<JsonCase>& param) { return std::string(param.param.name); });

// Every shipped content file passes: none of them pays for a parse it does not need.
TEST(JsonCheckContentTest, EveryShippedJsonFilePasses) {
    // Guards against a pass over nothing: a loop that finds no JSON file would raise no failure.
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(SIZESHIFT_SOURCE_DIR "/content")) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") {
            continue;
        }
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        // An empty or unopened file leaves the text empty, which the check refuses, so it fails
        // below.
        text << in.rdbuf();
        EXPECT_TRUE(IsPlainlyGoodJson(text.str())) << entry.path();
        ++files;
    }
    EXPECT_GT(files, 100);
}

}  // namespace
}  // namespace engine
