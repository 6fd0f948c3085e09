#pragma once
// Floating-point std::to_chars and std::from_chars for the web build: Emscripten's libc++ has only
// the integer forms. The web build includes this header in every unit (cmake/SizeShiftTargets.cmake);
// the desktop's standard library has the real ones and this adds nothing there.
//
// Shortest forms round-trip like the standard ones (the fewest significant digits that read back
// to the same value), written as printf's %g writes them; text in the "C" locale only.

#include <charconv>

#if defined(_LIBCPP_VERSION) && !defined(__cpp_lib_to_chars)

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <system_error>
#include <type_traits>

namespace std {
namespace float_charconv {

template <class T>
T Read(const char* text, char** end) {
    if constexpr (is_same_v<T, float>) {
        return strtof(text, end);
    } else {
        return strtod(text, end);
    }
}

inline to_chars_result Put(char* first, char* last, const char* format, int precision, double value) {
    const int length = snprintf(nullptr, 0, format, precision, value);
    if (length < 0 || length > last - first) {
        return {last, errc::value_too_large};
    }
    string text(static_cast<size_t>(length) + 1, '\0');
    snprintf(text.data(), text.size(), format, precision, value);
    for (int i = 0; i < length; ++i) {
        first[i] = text[static_cast<size_t>(i)];
    }
    return {first + length, errc()};
}

inline const char* FormatOf(chars_format format) {
    switch (format) {
        case chars_format::fixed: return "%.*f";
        case chars_format::scientific: return "%.*e";
        case chars_format::hex: return "%.*a";
        default: return "%.*g";
    }
}

template <class T>
to_chars_result Shortest(char* first, char* last, T value, chars_format format) {
    const char* pattern = FormatOf(format);
    // Fixed notation counts digits after the point, the others significant digits.
    const int most = format == chars_format::fixed ? numeric_limits<T>::max_digits10 - numeric_limits<T>::min_exponent10
                                                   : numeric_limits<T>::max_digits10;
    char buffer[512];
    for (int precision = format == chars_format::fixed ? 0 : 1; precision <= most; ++precision) {
        const int length = snprintf(buffer, sizeof buffer, pattern, precision, static_cast<double>(value));
        if (length < 0 || length >= static_cast<int>(sizeof buffer)) {
            break;
        }
        if (Read<T>(buffer, nullptr) == value || value != value) {
            return Put(first, last, pattern, precision, static_cast<double>(value));
        }
    }
    return Put(first, last, pattern, most, static_cast<double>(value));
}

template <class T>
from_chars_result Parse(const char* first, const char* last, T& value) {
    // The standard form takes no leading space or plus sign, which strtod would.
    if (first == last || *first == ' ' || *first == '+' || (*first >= '\t' && *first <= '\r')) {
        return {first, errc::invalid_argument};
    }
    const string text(first, last);
    char* end = nullptr;
    errno = 0;
    const T parsed = Read<T>(text.c_str(), &end);
    if (end == text.c_str()) {
        return {first, errc::invalid_argument};
    }
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE && (parsed == numeric_limits<T>::infinity() || parsed == -numeric_limits<T>::infinity())) {
        return {stop, errc::result_out_of_range};
    }
    value = parsed;
    return {stop, errc()};
}

}  // namespace float_charconv

inline to_chars_result to_chars(char* first, char* last, float value) {
    return float_charconv::Shortest(first, last, value, chars_format::general);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
    return float_charconv::Shortest(first, last, value, chars_format::general);
}
inline to_chars_result to_chars(char* first, char* last, float value, chars_format format) {
    return float_charconv::Shortest(first, last, value, format);
}
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format) {
    return float_charconv::Shortest(first, last, value, format);
}
inline to_chars_result to_chars(char* first, char* last, float value, chars_format format, int precision) {
    return float_charconv::Put(first, last, float_charconv::FormatOf(format), precision, static_cast<double>(value));
}
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format, int precision) {
    return float_charconv::Put(first, last, float_charconv::FormatOf(format), precision, value);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format = chars_format::general) {
    return float_charconv::Parse(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
    return float_charconv::Parse(first, last, value);
}

}  // namespace std

#endif
