/*
 * Checks a set of static helpers for numbers, text, enum flags, lists and dictionaries. Most tests
 * run a table of cases through one helper and print the input on a mismatch. The formatting tests
 * also depend on the process-wide current culture, which CultureScope changes for a block and sets
 * back at its end. Helpers that modify a list in place return that same list, which is checked by
 * comparing addresses.
 */
#include "game/core/extension_methods.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/core/culture.h"

// ReadWrite is the union of Read and Write (1 | 2 = 3), so the flag tests cover a declared value
// made of several bits.
enum class Access { None = 0, Read = 1, Write = 2, ReadWrite = 3, Execute = 4 };
// Declared out of order on purpose: GetFlags sorts by value.
ENGINE_REFLECT_ENUM(Access, Execute, ReadWrite, None, Write, Read);

// In two's complement -2 has every bit set except the lowest, which tests flags on a negative
// value.
enum class Signed : int { Negative = -2, Zero = 0, One = 1 };
ENGINE_REFLECT_ENUM(Signed, Negative, Zero, One);

namespace {

using EM = ExtensionMethods;

// Restores the current culture after a test that changes it.
class CultureScope {
public:
    explicit CultureScope(std::string_view name) { EXPECT_TRUE(Culture::SetCurrent(name)); }
    // This sets a fixed name, not the culture that was active before, so scopes should not be
    // nested: the end of an inner one would also end the effect of the outer one.
    ~CultureScope() { Culture::SetCurrent(""); }
};

TEST(ExtensionMethodsTest, RangesAndConversions) {
    EXPECT_TRUE(EM::IsInRange(1, 1, 3));
    EXPECT_TRUE(EM::IsInRange(3, 1, 3));
    EXPECT_FALSE(EM::IsInRange(4, 1, 3));
    EXPECT_FALSE(EM::IsInRange(0.99f, 1.0f, 3.0f));

    struct Case {
        int value;
        bool defaultValue, expected;
    };
    // Positive numbers are true and zero is false whatever the default says; the default decides
    // for negative numbers alone.
    const Case cases[] = {
        {5, false, true}, {1, false, true}, {0, true, false}, {-1, false, false}, {-1, true, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(EM::ToBool(c.value, c.defaultValue), c.expected)
            << c.value << " default " << c.defaultValue;
    }
    EXPECT_EQ(EM::ToInt(true), 1);
    EXPECT_EQ(EM::ToInt(false), 0);
}

TEST(ExtensionMethodsTest, RoundingToIntegers) {
    // Exact halves go to the even neighbour: 2.5 gives 2, but 3.5 gives 4.
    EXPECT_EQ(EM::RoundToInt(2.5f), 2);
    EXPECT_EQ(EM::RoundToInt(3.5f), 4);
    EXPECT_EQ(EM::RoundToInt(-2.5f), -2);
    EXPECT_EQ(EM::CeilToInt(2.1f), 3);
    EXPECT_EQ(EM::CeilToInt(-2.9f), -2);
    EXPECT_EQ(EM::FloorToInt(-2.1f), -3);
    // 0.125 is exact in binary, so this is a true half: 12.5 hundredths become 12, the even
    // neighbour.
    EXPECT_FLOAT_EQ(EM::Round2dec(0.125f), 0.12f);
}

TEST(ExtensionMethodsTest, PowersOfTwo) {
    struct Case {
        int value, ceil, floor;
    };
    // Anything below 1 gives 1 in both directions, and a power of two gives itself. Otherwise the
    // results enclose the input, as with 5, which lies between 4 and 8.
    const Case cases[] = {{INT_MIN, 1, 1}, {-5, 1, 1}, {0, 1, 1}, {1, 1, 1},  {2, 2, 2},
                          {3, 4, 2},       {5, 8, 4},  {8, 8, 8}, {9, 16, 8}, {1 << 30, 1 << 30, 1 << 30}};
    for (const Case& c : cases) {
        EXPECT_EQ(EM::CeilPower2(c.value), c.ceil) << "CeilPower2(" << c.value << ")";
        EXPECT_EQ(EM::FloorPower2(c.value), c.floor) << "FloorPower2(" << c.value << ")";
    }
    EXPECT_EQ(EM::FloorPower2(INT_MAX), 1 << 30);
    // The next power would be 2^31, which an int cannot hold, so the helper throws instead of
    // returning a wrapped value.
    EXPECT_THROW((void)EM::CeilPower2((1 << 30) + 1), std::overflow_error);
}

TEST(ExtensionMethodsTest, RemoveFirstLinesCountsOnlyNonEmptyLines) {
    struct Case {
        const char* text;
        int count;
        const char* expected;
    };
    // Empty lines are neither counted nor kept around the cut: removing one line from
    // "a\n\n\nb\nc" leaves "b\nc". Even a count of 0 drops a trailing line break. A negative count
    // removes nothing, and one larger than the number of lines leaves an empty text.
    const Case cases[] = {
        {"a", 2, ""},
        {"a", 0, "a"},
        {"a\nb\nc", 1, "b\nc"},
        {"a\n\n\nb\nc", 1, "b\nc"},
        {"\n\na\nb", 1, "b"},
        {"a\nb\n", 0, "a\nb"},
        {"", 0, ""},
        {"a\nb", -1, "a\nb"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EM::RemoveFirstLines(c.text, c.count), c.expected)
            << "count " << c.count << " of \"" << c.text << "\"";
    }
}

TEST(ExtensionMethodsTest, GuiStringHasOneDecimalAndGroupsInTheCurrentCulture) {
    struct Case {
        const char* culture;
        float value;
        const char* expected;
    };
    // A value that rounds to zero loses its minus sign (-0.04 gives "0.0"), and rounding comes
    // before grouping, so 999.96 gains a separator as "1,000.0". The en-IN row has a group of
    // three digits at the end and groups of two before it.
    const Case cases[] = {
        {"", 1234.56f, "1,234.6"},
        {"", 0.25f, "0.3"},  // an exact half goes away from zero
        {"", -0.25f, "-0.3"},
        {"", -0.04f, "0.0"},
        {"", 999.96f, "1,000.0"},
        {"", 1000000.0f, "1,000,000.0"},
        {"", 12.0f, "12.0"},
        {"de-DE", 1234.56f, "1.234,6"},
        {"en-IN", 1234567.0f, "12,34,567.0"},
        {"ru-RU", 1234.5f, "1\u00A0234,5"},
    };
    for (const Case& c : cases) {
        // Created inside the loop so that the culture is set back before the next row.
        CultureScope scope(c.culture);
        EXPECT_EQ(EM::ToGuiString(c.value), c.expected) << c.value << " in \"" << c.culture << "\"";
    }
}

TEST(ExtensionMethodsTest, CurrencyUsesTheCultureOfItsRegion) {
    struct Case {
        const char* code;
        double amount;
        const char* expected;
    };
    const Case cases[] = {
        {"USD", 1234.5, "$1,234.50"},
        {"usd", 1234.5, "$1,234.50"},
        {"USD", -5, "-$5.00"},
        {"USD", 0.125, "$0.13"},
        {"USD", -0.001, "$0.00"},
        {"EUR", 1234.5, "1.234,50\u00A0\u20AC"},
        {"GBP", 1234.5, "\u00A31,234.50"},
        {"JPY", 1234.5, "\uFFE51,235"},
        {"CNY", 1234.5, "\u00A51,234.50"},
        {"RUB", 1234.5, "1\u00A0234,50\u00A0\u20BD"},
        {"INR", 1234567, "\u20B912,34,567.00"},
        {"INR", 123, "\u20B9123.00"},
        {"BRL", 1234.5, "R$\u00A01.234,50"},
        {"KRW", 1234.4, "\u20A91,234"},
        {"TRY", 1234.5, "\u20BA1.234,50"},
        {"XYZ", 1234.567, "1,234.57"},
        {"", 2, "2.00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EM::ToCurrencyString(c.amount, c.code), c.expected) << c.amount << " " << c.code;
    }
    // Under a German current culture the unknown code changes its separators, while USD keeps its
    // own format.
    CultureScope german("de-DE");
    EXPECT_EQ(EM::ToCurrencyString(1234.567, "XYZ"), "1.234,57");
    EXPECT_EQ(EM::ToCurrencyString(1, "USD"), "$1.00");
}

TEST(ExtensionMethodsTest, CurrentCultureRefusesUnknownNames) {
    // A refused name leaves the current culture as it was. An accepted one is matched without
    // regard to case and reported in its declared spelling.
    EXPECT_FALSE(Culture::SetCurrent("xx-XX"));
    EXPECT_EQ(&Culture::Current(), &Culture::Invariant());
    EXPECT_TRUE(Culture::SetCurrent("DE-de"));
    EXPECT_EQ(Culture::Current().name, "de-DE");
    Culture::SetCurrent("");
}

TEST(ExtensionMethodsTest, FlagsAreTheDeclaredValuesWhoseBitsAreAllSet) {
    EXPECT_EQ(EM::GetFlags(Access::ReadWrite),
              (std::vector<Access>{Access::None, Access::Read, Access::Write, Access::ReadWrite}));
    EXPECT_EQ(EM::GetFlagsWithoutNone(Access::ReadWrite),
              (std::vector<Access>{Access::Read, Access::Write, Access::ReadWrite}));
    // 5 is 4 + 1, so Read and Execute match. ReadWrite does not, because 5 & 3 is 1 and not 3.
    // None matches any value since it has no bits to miss.
    EXPECT_EQ(EM::GetFlags(static_cast<Access>(5)),
              (std::vector<Access>{Access::None, Access::Read, Access::Execute}));
    EXPECT_EQ(EM::GetFlags(Access::None), (std::vector<Access>{Access::None}));
    // With all bits set each declared value matches, yet only One remains: this variant drops
    // negative values as well as zero.
    EXPECT_EQ(EM::GetFlagsWithoutNone(static_cast<Signed>(-1)), (std::vector<Signed>{Signed::One}));
    EXPECT_EQ(EM::GetFlags(static_cast<Signed>(-1)),
              (std::vector<Signed>{Signed::Negative, Signed::Zero, Signed::One}));
    EXPECT_EQ(EM::IntValue(Access::Execute), 4);
    EXPECT_EQ(EM::IntValue(Signed::Negative), -2);
}

TEST(ExtensionMethodsTest, ListsChangeInPlaceAndReturnThemselves) {
    std::vector<int> list{1, 2, 3};
    EXPECT_EQ(&EM::AddAt(list, 0, 0), &list);
    EXPECT_EQ(list, (std::vector<int>{0, 1, 2, 3}));
    EM::AddRangeAt(list, 4, std::vector<int>{4, 5});
    EXPECT_EQ(list, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    // The list has six elements here. An index equal to the size would still append, as the
    // insertion at 4 did above; 7 lies beyond that.
    EXPECT_THROW(EM::AddAt(list, 7, 9), std::out_of_range);
    EXPECT_THROW(EM::AddAt(list, -1, 9), std::out_of_range);

    std::vector<int> repeated{1, 2, 1, 3, 1};
    // Each listed value removes one match from the front: the two 1s take the first two 1s and
    // leave the third, and the absent 4 is ignored.
    EM::Remove(repeated, std::vector<int>{1, 1, 4});
    EXPECT_EQ(repeated, (std::vector<int>{2, 3, 1}));
}

TEST(ExtensionMethodsTest, RandomElementIsNoneForAnEmptyList) {
    EXPECT_EQ(EM::GetRandomElement(std::vector<int>{}), std::nullopt);
    // A fixed seed makes the 300 draws repeatable, so the check that every name turns up cannot
    // fail by chance from run to run.
    engine::Random::Seed(7);
    const std::vector<std::string> names{"a", "b", "c"};
    std::map<std::string, int> seen;
    for (int i = 0; i < 300; ++i) {
        ++seen[*EM::GetRandomElement(names)];
    }
    EXPECT_EQ(seen.size(), 3u);
}

TEST(ExtensionMethodsTest, ForEachVisitsInOrderWithOrWithoutIndex) {
    std::vector<int> values{3, 4, 5};
    std::vector<int> visited;
    EXPECT_EQ(&EM::ForEach(values, [&](int v) { visited.push_back(v); }), &values);
    EXPECT_EQ(visited, values);

    std::vector<int> indexed;
    // The callback takes the element by reference, so its changes land in the list itself.
    EM::ForEach(values, [&](int& v, int index) {
        v *= 10;
        indexed.push_back(index);
    });
    EXPECT_EQ(values, (std::vector<int>{30, 40, 50}));
    EXPECT_EQ(indexed, (std::vector<int>{0, 1, 2}));
}

TEST(ExtensionMethodsTest, DistinctByIsLazyAndEveryPassStartsAfresh) {
    const std::vector<std::string> words{"apple", "avocado", "banana", "blueberry", "cherry", "apricot"};
    int keyCalls = 0;
    auto firstLetter = [&](const std::string& word) {
        ++keyCalls;
        return word[0];
    };
    // Building the range must not call the key function; begin() calls it once, to find the first
    // element.
    auto distinct = EM::DistinctBy(words, firstLetter);
    EXPECT_EQ(keyCalls, 0);

    auto it = distinct.begin();
    EXPECT_EQ(*it, "apple");
    EXPECT_EQ(keyCalls, 1);

    const std::vector<std::string> expected{"apple", "banana", "cherry"};
    // Two full passes give the same result while an earlier iterator is still open, so the keys
    // already seen belong to a pass and not to the range.
    EXPECT_EQ(std::vector<std::string>(distinct.begin(), distinct.end()), expected);
    EXPECT_EQ(std::vector<std::string>(distinct.begin(), distinct.end()), expected);
}

TEST(ExtensionMethodsTest, MinAndMaxObjectsCompareElementsOnEqualKeys) {
    // Keys 1 and 3 both occur twice. On a tie the whole pairs are compared, so 'a' wins the
    // minimum and 'y' the maximum, whatever their position.
    const std::vector<std::pair<int, char>> items{{2, 'b'}, {1, 'z'}, {1, 'a'}, {3, 'x'}, {3, 'y'}};
    auto key = [](const std::pair<int, char>& item) { return item.first; };
    EXPECT_EQ(EM::MinObject(items, key), std::make_pair(1, 'a'));
    EXPECT_EQ(EM::MaxObject(items, key), std::make_pair(3, 'y'));
    EXPECT_THROW((void)EM::MinObject(std::vector<int>{}, [](int v) { return v; }), std::invalid_argument);

    // Opaque has no comparison operator. That is accepted while the keys differ; a tie cannot be
    // decided and throws at run time.
    struct Opaque {
        int weight;
    };
    const std::vector<Opaque> distinctKeys{{3}, {1}, {2}};
    EXPECT_EQ(EM::MinObject(distinctKeys, [](const Opaque& o) { return o.weight; }).weight, 1);
    const std::vector<Opaque> tied{{1}, {1}};
    EXPECT_THROW((void)EM::MaxObject(tied, [](const Opaque& o) { return o.weight; }), std::invalid_argument);
}

TEST(ExtensionMethodsTest, DictionaryHelpersTreatAbsentKeysAsZero) {
    std::map<std::string, int> counts{{"a", 1}};
    EXPECT_EQ(EM::GetValueOrDefault(counts, "a"), 1);
    EXPECT_EQ(EM::GetValueOrDefault(counts, "b"), 0);
    EXPECT_EQ(EM::GetValueOrDefault(counts, "b", 7), 7);
    std::map<int, std::string> names;
    EXPECT_EQ(EM::GetValueOrDefault(names, 3), "");

    EXPECT_EQ(EM::Increment(counts, "a", 2), 3);
    EXPECT_EQ(EM::Increment(counts, "n", 5), 5);

    std::unordered_map<std::string, float> into{{"x", 1.5f}, {"y", 2.0f}};
    const std::unordered_map<std::string, float> from{{"x", 0.5f}, {"z", 4.0f}};
    // Keys in both maps are added (1.5 + 0.5), a key only in the source starts from 0, and a key
    // only in the target stays unchanged.
    EM::Sum(into, from);
    EXPECT_EQ(into, (std::unordered_map<std::string, float>{{"x", 2.0f}, {"y", 2.0f}, {"z", 4.0f}}));

    std::map<std::string, double> best{{"x", 1.0}};
    // The absent "w" enters the function as 0, so the result is max(0, -1) = 0 and not a copy of
    // -1.
    EM::Zip(best, std::map<std::string, double>{{"x", 3.0}, {"w", -1.0}},
            [](double a, double b) { return std::max(a, b); });
    EXPECT_EQ(best, (std::map<std::string, double>{{"w", 0.0}, {"x", 3.0}}));

    auto copy = EM::ShallowCopy(counts);
    copy["a"] = 100;
    EXPECT_EQ(counts["a"], 3);
}

}  // namespace
