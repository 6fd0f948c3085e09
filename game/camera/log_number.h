#pragma once

#include <charconv>
#include <string>

// The shortest text that reads back as the same float ("0.4", "1", "-2.5"), as a log shows it.
inline std::string LogNumber(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}
