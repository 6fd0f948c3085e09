/*
 * Pins down the text format for stored preferences and the reader's refusal of damaged input. A
 * file is a header line with version, entry count, body size and CRC-32, followed by one line per
 * entry with a type letter, key and value. WithHeader computes a matching size and checksum for a
 * handwritten body, so that faults inside entries get past the header checks and reach the entry
 * parser. Other tests damage the header or a complete file instead.
 */
#include "engine/platform/preference_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

namespace engine {
namespace {

// An independent bitwise CRC-32, so that entry-level faults can be written with a valid header.
std::uint32_t ReferenceCrc32(std::string_view bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (char ch : bytes) {
        // The cast keeps bytes above 0x7F from being sign-extended, which would flip the upper 24
        // bits of the checksum.
        crc ^= static_cast<unsigned char>(ch);
        for (int bit = 0; bit < 8; ++bit) {
            // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the
            // polynomial is applied without a branch.
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

// The count is taken from the caller unchecked, which lets a test announce a wrong one. Size and
// checksum cover the body only: "i k 1\n" with count 1 gives "sizeshift-prefs 1 1 6 " and then the
// checksum.
std::string WithHeader(std::string_view body, int count) {
    char crc[16];
    // Zero padding matters because the reader refuses a checksum of fewer than eight digits.
    std::snprintf(crc, sizeof crc, "%08x", static_cast<unsigned>(ReferenceCrc32(body)));
    std::string file = "sizeshift-prefs 1 ";
    file += std::to_string(count);
    file += ' ';
    file += std::to_string(body.size());
    file += ' ';
    file += crc;
    file += '\n';
    file += body;
    return file;
}

TEST(PreferenceFileTest, FormatIsStableText) {
    PreferenceEntries entries{{"a key", 7}, {"b", 0.1f}, {"c", std::string("two\nlines \\")}};
    // Spaces separate the fields, so a space inside a key or string is written as \s, a line break
    // as \n and a backslash as a doubled one.
    const std::string body = "i a\\skey 7\nf b 0.1\ns c two\\nlines\\s\\\\\n";
    EXPECT_EQ(FormatPreferenceFile(entries), WithHeader(body, 3));
    // The well-known check value of CRC-32 tests the reference itself, so it cannot share a
    // mistake with the code under test.
    EXPECT_EQ(ReferenceCrc32("123456789"), 0xCBF43926u);
}

TEST(PreferenceFileTest, EmptyStoreRoundTrips) {
    std::string bytes = FormatPreferenceFile({});
    // With no body bytes the initial and final inversions cancel out, so the checksum is zero.
    EXPECT_EQ(bytes, "sizeshift-prefs 1 0 0 00000000\n");
    PreferenceParseResult parsed = ParsePreferenceFile(bytes);
    EXPECT_FALSE(parsed.error);
    EXPECT_TRUE(parsed.entries.empty());
}

TEST(PreferenceFileTest, ReadsEntriesWrittenWithEmptyFieldsAndEscapes) {
    PreferenceParseResult parsed =
        ParsePreferenceFile(WithHeader("s  \\x00\\x7f\\t\ns k \ni n -12\nf x 1e-3\n", 4));
    ASSERT_FALSE(parsed.error) << *parsed.error;
    // The first entry has two spaces after its type letter, so its key is empty. The length 3 is
    // given because the string starts with a zero byte that would otherwise end it.
    EXPECT_EQ(std::get<std::string>(parsed.entries.at("")), std::string("\0\x7f\t", 3));
    EXPECT_EQ(std::get<std::string>(parsed.entries.at("k")), "");
    EXPECT_EQ(std::get<int>(parsed.entries.at("n")), -12);
    EXPECT_EQ(std::get<float>(parsed.entries.at("x")), 1e-3f);
}

struct BadEntry {
    const char* body;
    const char* problem;
};

class PreferenceFileBadEntryTest : public ::testing::TestWithParam<BadEntry> {};

TEST_P(PreferenceFileBadEntryTest, IsRejectedWithItsLineAndProblem) {
    PreferenceParseResult parsed = ParsePreferenceFile(WithHeader(GetParam().body, 1));
    ASSERT_TRUE(parsed.error) << GetParam().body;
    EXPECT_NE(parsed.error->find(GetParam().problem), std::string::npos) << *parsed.error;
    // An error leaves no entries behind, so callers cannot pick up a half-read store.
    EXPECT_TRUE(parsed.entries.empty());
}

// Each row has a valid checksum and breaks one rule of an entry. 2147483648 is one more than a
// 32-bit int holds, and the last row lacks only its final line break.
INSTANTIATE_TEST_SUITE_P(
    Cases, PreferenceFileBadEntryTest,
    ::testing::Values(BadEntry{"x key 1\n", "line 2: unknown type 'x'"},
                      BadEntry{"i key\n", "line 2: expected a type letter"},
                      BadEntry{"s key two words\n", "line 2: expected a type letter"},
                      BadEntry{"ii key 1\n", "line 2: expected a type letter"},
                      BadEntry{"\n", "line 2: expected a type letter"},
                      BadEntry{"s key a\\q\n", "string value is badly escaped"},
                      BadEntry{"s key a\\\n", "string value is badly escaped"},
                      BadEntry{"s key \\x4\n", "string value is badly escaped"},
                      BadEntry{"s key \\xZZ\n", "string value is badly escaped"},
                      BadEntry{"s key \\x4A\n", "string value is badly escaped"},
                      BadEntry{"s key a\tb\n", "string value is badly escaped"},
                      BadEntry{"s key value\r\n", "string value is badly escaped"},
                      BadEntry{"s k\\ey v\n", "key is badly escaped"},
                      BadEntry{"i key 2147483648\n", "integer value is malformed or out of range"},
                      BadEntry{"i key +5\n", "integer value is malformed"},
                      BadEntry{"i key 5x\n", "integer value is malformed"},
                      BadEntry{"i key \n", "integer value is malformed"},
                      BadEntry{"f key 1e99\n", "float value is malformed or out of range"},
                      BadEntry{"f key one\n", "float value is malformed"},
                      BadEntry{"i key 1", "last entry is not terminated"}));

TEST(PreferenceFileTest, RejectsDuplicateKeysAndAWrongEntryCount) {
    // The two entries differ in type, yet the key alone decides what counts as a duplicate.
    PreferenceParseResult duplicate = ParsePreferenceFile(WithHeader("i k 1\ns k x\n", 2));
    ASSERT_TRUE(duplicate.error);
    EXPECT_NE(duplicate.error->find("line 3: duplicate key"), std::string::npos) << *duplicate.error;

    PreferenceParseResult count = ParsePreferenceFile(WithHeader("i k 1\n", 2));
    ASSERT_TRUE(count.error);
    EXPECT_NE(count.error->find("announces 2 entries, body holds 1"), std::string::npos) << *count.error;
}

TEST(PreferenceFileTest, RejectsMalformedHeaders) {
    // Every row spoils one part: a missing or extra field, a version or count that is no valid
    // number, a checksum of seven digits or with a non-hex letter, a missing line break, and the
    // wrong case.
    const char* headers[] = {
        "sizeshift-prefs 1 0 0\n",
        "sizeshift-prefs 1 0 0 00000000 extra\n",
        "sizeshift-prefs one 0 0 00000000\n",
        "sizeshift-prefs 1 -1 0 00000000\n",
        "sizeshift-prefs 1 0 0 0000000\n",
        "sizeshift-prefs 1 0 0 0000000g\n",
        "sizeshift-prefs 1 0 0 00000000",
        "SIZESHIFT-PREFS 1 0 0 00000000\n",
    };
    for (const char* header : headers) {
        PreferenceParseResult parsed = ParsePreferenceFile(header);
        EXPECT_TRUE(parsed.error) << header;
    }
}

// Cuts and flipped bytes must always be caught and never crash the reader.
TEST(PreferenceFileTest, EveryCutOrFlippedByteOfAValidFileIsRejected) {
    PreferenceEntries entries{{"DefaultGameState", std::string("{\n  \"$type\": \"SavableSet\"\n}")},
                              {"Rated", 1},
                              {"volume", 0.75f}};
    const std::string good = FormatPreferenceFile(entries);
    ASSERT_FALSE(ParsePreferenceFile(good).error);
    // Stops one short of the full size, so only true prefixes are tried, from no bytes at all to a
    // file without its last one.
    for (std::size_t length = 0; length < good.size(); ++length) {
        EXPECT_TRUE(ParsePreferenceFile(std::string_view(good).substr(0, length)).error) << length;
    }
    // The fixed seed repeats the same damage on every run, so a failure can be reproduced.
    std::mt19937 random(7);
    for (int round = 0; round < 2000; ++round) {
        std::string bad = good;
        std::size_t at = random() % bad.size();
        // The mask lies between 1 and 255 and is never zero, so the byte always changes and the
        // copy cannot stay valid by chance.
        bad[at] = static_cast<char>(bad[at] ^ static_cast<int>(1 + random() % 255));
        PreferenceParseResult parsed = ParsePreferenceFile(bad);
        EXPECT_TRUE(parsed.error) << "byte " << at << " of:\n" << bad;
    }
}

}  // namespace
}  // namespace engine
