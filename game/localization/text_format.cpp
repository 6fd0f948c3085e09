/*
 * Fills numbered placeholders such as {0} in one pass, so braces inside an inserted argument are
 * not expanded again. Anything that is not a valid placeholder is copied as it stands.
 */
#include "game/localization/text_format.h"

#include <cctype>
#include <vector>

std::string TextFormat::Format(std::string_view format, std::initializer_list<std::string_view> arguments) {
    const std::vector<std::string_view> args(arguments);
    std::string out;
    out.reserve(format.size() + 16);
    size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        // Doubled braces stand for one, so "{{0}}" gives "{0}" and not the argument.
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out += c;
            i += 2;
            continue;
        }
        if (c == '{') {
            size_t end = i + 1;
            size_t index = 0;
            bool digits = false;
            // Stopping once index exceeds the argument count keeps a long run of digits from
            // overflowing. With one argument, "{12}" reaches 12, fails the range test and stays as
            // written.
            while (end < format.size() && std::isdigit(static_cast<unsigned char>(format[end])) != 0 &&
                   index <= args.size()) {
                index = index * 10 + static_cast<size_t>(format[end] - '0');
                digits = true;
                ++end;
            }
            if (digits && end < format.size() && format[end] == '}' && index < args.size()) {
                out += args[index];
                i = end + 1;
                continue;
            }
        }
        out += c;
        ++i;
    }
    return out;
}

std::string TextFormat::Format(std::string_view format, int argument) {
    // The named string keeps the characters alive while the other overload reads them through a
    // view.
    const std::string text = std::to_string(argument);
    return Format(format, {text});
}
