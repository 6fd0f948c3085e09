#include "game/core/extension_methods.h"

#include <bit>

#include "game/core/culture.h"
#include "game/core/math_utils.h"

using Tolvar::Utils::MathUtils;

bool ExtensionMethods::ToBool(int value, bool defaultValue) {
    if (value > 0) {
        return true;
    }
    return value == 0 ? false : defaultValue;
}

std::ptrdiff_t ExtensionMethods::InsertPosition(int index, size_t size) {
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
    if (value > (1 << 30)) {
        throw std::overflow_error("CeilPower2: no power of two at or above " + std::to_string(value) +
                                  " fits an int.");
    }
    return static_cast<int>(std::bit_ceil(static_cast<unsigned>(value)));
}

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

std::string ExtensionMethods::RemoveFirstLines(std::string_view text, int count) {
    constexpr char LineBreak = '\n';  // the platform's line break
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = std::min(text.find(LineBreak, start), text.size());
        if (end > start) {
            lines.push_back(text.substr(start, end - start));
        }
        start = end + 1;
    }
    std::string joined;
    for (size_t i = static_cast<size_t>(std::max(count, 0)); i < lines.size(); ++i) {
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
    return Culture::Current().FormatNumber(amount, 2);
}
