#pragma once
// Composite formatting of localized texts: "{0}" is replaced by the first argument, "{1}" by the
// second, and "{{" and "}}" stand for single braces. A placeholder without an argument, or any
// other brace, stays as written, so a text from a sheet can never make formatting fail.

#include <initializer_list>
#include <string>
#include <string_view>

class TextFormat {
public:
    [[nodiscard]] static std::string Format(std::string_view format,
                                            std::initializer_list<std::string_view> arguments);
    [[nodiscard]] static std::string Format(std::string_view format, int argument);
};
