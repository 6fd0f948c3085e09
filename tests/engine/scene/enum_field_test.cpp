/*
 * Reads plain numbers into enumerations through FieldCodec and checks the value stored or the
 * error text. ReadError turns a refused read into its message, so the range cases can sit in a
 * table.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/core/content_error.h"
#include "engine/scene/reflect.h"

// An enumeration written as a number in content: read when it fits the enumeration's type, a content
// error naming the range when it does not (it used to wrap into some other value).

namespace {

// The byte underneath sets the accepted range, 0 to 255, which is wider than the three named
// values.
enum class Lane : std::uint8_t { Left, Middle, Right };
enum class Depth : int { Near, Far };

// Returns an empty string when the number is accepted, which contains none of the expected
// fragments and so fails the caller's check.
template <class E>
std::string ReadError(const nlohmann::json& number) {
    engine::ReadContext context;
    context.file = "level.template.json";
    context.field = "lane";
    E value{};
    try {
        engine::FieldCodec<E>::Read(number, value, context);
    } catch (const engine::ContentError& error) {
        return error.what();
    }
    return {};
}

TEST(EnumFieldTest, ANumberIsReadWhenItFitsTheEnumerationsType) {
    engine::ReadContext context;
    Lane lane{};
    engine::FieldCodec<Lane>::Read(nlohmann::json(2), lane, context);
    EXPECT_EQ(lane, Lane::Right);
    Depth depth{};
    engine::FieldCodec<Depth>::Read(nlohmann::json(1), depth, context);
    EXPECT_EQ(depth, Depth::Far);
}

TEST(EnumFieldTest, ANumberBeyondTheEnumerationsTypeIsAContentError) {
    struct Case {
        const char* name;
        std::string error;
        const char* fragment;
    };
    // Wrapping would hide each of these: 258 would become 2, which is Lane::Right, -1 would become
    // 255, and 4294967296 is 2 to the 32nd and would become 0, Depth::Near.
    const Case cases[] = {
        {"one past a byte", ReadError<Lane>(nlohmann::json(258)), "whole number from 0 to 255, found 258"},
        {"negative into a byte", ReadError<Lane>(nlohmann::json(-1)), "whole number from 0 to 255, found -1"},
        {"past an int", ReadError<Depth>(nlohmann::json(4294967296LL)),
         "whole number from -2147483648 to 2147483647, found 4294967296"},
    };
    for (const Case& c : cases) {
        EXPECT_NE(c.error.find(c.fragment), std::string::npos) << c.name << ": " << c.error;
        // The file name comes from the ReadContext, so this checks that the codec passes it on
        // into the error.
        EXPECT_NE(c.error.find("level.template.json"), std::string::npos) << c.name << ": " << c.error;
    }
}

}  // namespace
