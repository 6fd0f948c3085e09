/*
 * Converts numbers, vectors, text and reflected objects for callers throughout the game. Rounding,
 * comparison, chance and vector helpers hand straight over to MathUtils or engine::math, so their
 * edge cases are settled there. Unusable input is treated in two ways: InsertPosition and
 * CeilPower2 throw, while the GetValue_Imp lookups return an empty optional. Number text depends
 * on the current Culture, so it is meant for display and not for parsing back.
 */
#include "game/core/extension_methods.h"

#include <bit>
#include <cctype>
#include <typeinfo>

#include <nlohmann/json.hpp>

#include "engine/core/object.h"
#include "engine/scene/registry.h"

#include "game/core/culture.h"
#include "game/core/math_utils.h"

using Tolvar::Utils::MathUtils;

// Only a negative value yields the default, so -1 can stand for "not set": ToBool(-1, true) is
// true, ToBool(0, true) is false.
bool ExtensionMethods::ToBool(int value, bool defaultValue) {
    if (value > 0) {
        return true;
    }
    return value == 0 ? false : defaultValue;
}

std::ptrdiff_t ExtensionMethods::InsertPosition(int index, size_t size) {
    // An index equal to the size is allowed and means append: with 3 elements, 0 to 3 pass, while
    // -1 and 4 throw.
    if (index < 0 || static_cast<size_t>(index) > size) {
        throw std::out_of_range("ExtensionMethods: insert index " + std::to_string(index) +
                                " is outside the list of " + std::to_string(size) + " elements.");
    }
    return index;
}

int ExtensionMethods::ToInt(bool value) {
    return value ? 1 : 0;
}

float ExtensionMethods::Round2dec(float value) {
    return MathUtils::Round2dec(value);
}
float ExtensionMethods::Round6dec(float value) {
    return MathUtils::Round6dec(value);
}
int ExtensionMethods::RoundToInt(float value) {
    return engine::math::RoundToInt(value);
}
int ExtensionMethods::CeilToInt(float value) {
    return engine::math::CeilToInt(value);
}
int ExtensionMethods::FloorToInt(float value) {
    return engine::math::FloorToInt(value);
}
bool ExtensionMethods::IsAlmostEqual(float value, float other) {
    return MathUtils::IsAlmostEqual(value, other);
}
bool ExtensionMethods::UseToRandomChance(float chance) {
    return MathUtils::RandomChance(chance);
}

int ExtensionMethods::CeilPower2(int value) {
    if (value < 2) {
        return 1;
    }
    // 1 << 30 is the largest power of two an int holds; anything above it would round up to 2^31.
    // Exact powers stay as they are: 8 gives 8, 5 gives 8.
    if (value > (1 << 30)) {
        throw std::overflow_error("CeilPower2: no power of two at or above " + std::to_string(value) +
                                  " fits an int.");
    }
    return static_cast<int>(std::bit_ceil(static_cast<unsigned>(value)));
}

// Zero and negative values give 1, the one case where the result is above the input. Otherwise it
// never exceeds the input (5 gives 4), so no overflow check is needed.
int ExtensionMethods::FloorPower2(int value) {
    if (value <= 0) {
        return 1;
    }
    return static_cast<int>(std::bit_floor(static_cast<unsigned>(value)));
}

engine::Vector3 ExtensionMethods::SetX(engine::Vector3 v, float x) {
    return MathUtils::UpdateVec3X(v, x);
}
engine::Vector3 ExtensionMethods::SetY(engine::Vector3 v, float y) {
    return MathUtils::UpdateVec3Y(v, y);
}
engine::Vector3 ExtensionMethods::SetZ(engine::Vector3 v, float z) {
    return MathUtils::UpdateVec3Z(v, z);
}
engine::Vector2 ExtensionMethods::SetX(engine::Vector2 v, float x) {
    return MathUtils::UpdateVec2X(v, x);
}
engine::Vector2 ExtensionMethods::SetY(engine::Vector2 v, float y) {
    return MathUtils::UpdateVec2Y(v, y);
}
engine::Vector2 ExtensionMethods::Rotate(engine::Vector2 v, float degrees) {
    return MathUtils::RotateVector2(v, degrees);
}
engine::Vector3 ExtensionMethods::RotateByZ(engine::Vector3 v, float degrees) {
    return MathUtils::RotateVector3ByZ(v, degrees);
}

std::string ExtensionMethods::ToGuiString(float value) {
    return Culture::Current().FormatNumber(static_cast<double>(value), 1);
}

// Empty lines are dropped and do not count: removing 1 line from "a\n\nb\nc\n" leaves "b\nc",
// without the closing break. A negative count removes nothing, and a count past the last line
// gives an empty string.
std::string ExtensionMethods::RemoveFirstLines(std::string_view text, int count) {
    constexpr char LineBreak = '\n';  // the platform's line break
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start <= text.size()) {
        // Without a further break, find returns npos, which min turns into the text's end; start
        // then moves past the size and the loop stops.
        const size_t end = std::min(text.find(LineBreak, start), text.size());
        if (end > start) {
            lines.push_back(text.substr(start, end - start));
        }
        start = end + 1;
    }
    std::string joined;
    for (size_t i = static_cast<size_t>(std::max(count, 0)); i < lines.size(); ++i) {
        // Works as a test for the first kept line because no stored line is empty.
        if (!joined.empty()) {
            joined += LineBreak;
        }
        joined += lines[i];
    }
    return joined;
}

std::string ExtensionMethods::ToCurrencyString(double amount, std::string_view isoCurrencyCode) {
    if (const Culture* culture = Culture::ForCurrency(isoCurrencyCode)) {
        return culture->FormatCurrency(amount);
    }
    // A currency code with no known culture falls back to a plain number in the current culture's
    // format.
    return Culture::Current().FormatNumber(amount, 2);
}

namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    // The size check comes first because std::equal reads as many characters from b as a has. The
    // casts are needed since tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

// Walks from the object's registered class up through its bases, so a derived member hides a base
// member of the same name. Within one class, a plain field with the exact name wins over a
// property, whose name may differ in case. A null object, an unregistered class or an unknown name
// gives nullopt.
std::optional<nlohmann::json> ExtensionMethods::GetValue_Imp(const engine::Object* object,
                                                             std::string_view name) {
    if (object == nullptr) {
        return std::nullopt;
    }
    const engine::TypeRegistry& registry = engine::TypeRegistry::Get();
    for (const engine::TypeInfo* type = registry.Find(typeid(*object)); type != nullptr;) {
        const engine::TypeInfo* base = type->baseName.empty() ? nullptr : registry.Find(type->baseName);
        // A class's fields list the inherited ones first; the rest are its own level.
        const size_t inherited = base != nullptr ? std::min(base->fields.size(), type->fields.size()) : 0;
        const engine::FieldInfo* match = nullptr;
        // The comparison uses i before the decrement, so the body never sees a wrapped unsigned
        // index, even when inherited is 0.
        for (size_t i = type->fields.size(); i-- > inherited && match == nullptr;) {
            if (!type->fields[i].property && type->fields[i].name == name) {
                match = &type->fields[i];
            }
        }
        for (size_t i = type->fields.size(); i-- > inherited && match == nullptr;) {
            if (type->fields[i].property && SameIgnoringCase(type->fields[i].name, name)) {
                match = &type->fields[i];
            }
        }
        if (match != nullptr) {
            nlohmann::json value;
            match->Write(*object, value);
            return value;
        }
        type = base;
    }
    return std::nullopt;
}

std::optional<nlohmann::json> ExtensionMethods::GetValue_Imp(const engine::Object* object,
                                                             std::string_view name, int index) {
    // The whole array is converted to JSON to read one element, so a loop over indexes repeats
    // that work each time. A value that is not an array, or an index outside it, gives nullopt.
    const std::optional<nlohmann::json> value = GetValue_Imp(object, name);
    if (!value || !value->is_array() || index < 0 || static_cast<size_t>(index) >= value->size()) {
        return std::nullopt;
    }
    return (*value)[static_cast<size_t>(index)];
}
