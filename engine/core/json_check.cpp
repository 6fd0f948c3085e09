/*
 * Checks in one forward pass, without building any value, whether a text is a single JSON value.
 * Run walks the structure with its own stack of open containers instead of recursion, so deep
 * nesting costs a byte per level rather than call stack. Key, Scalar, String and Number each
 * consume their part from the shared position and return false at the first fault, which ends the
 * whole check. A false result does not prove the text invalid: escaped surrogates, for example,
 * are turned down although the standard allows them in pairs.
 */
#include "engine/core/json_check.h"

#include <charconv>
#include <cmath>
#include <vector>

namespace engine {
namespace {

class Checker {
public:
    explicit Checker(std::string_view source) : text(source) {}

    // Alternates between two states: the outer loop expects a value, the inner one what may follow
    // a value. For [1,{}] it pushes the bracket, reads 1, goes back for a value at the comma,
    // takes {} whole without pushing it, then pops at the closing bracket and ends with an empty
    // stack.
    bool Run() {
        // Open containers: '{' or '['.
        std::vector<char> open;
        SkipSpace();
        for (;;) {
            // A value is expected here.
            if (at >= text.size()) {
                return false;
            }
            const char c = text[at];
            if (c == '{' || c == '[') {
                ++at;
                SkipSpace();
                const char close = c == '{' ? '}' : ']';
                if (at < text.size() && text[at] == close) {
                    ++at;
                } else {
                    open.push_back(c);
                    if (c == '{' && !Key()) {
                        return false;
                    }
                    continue;
                }
            } else if (!Scalar()) {
                return false;
            }
            // After a value: a comma, the end of its container, or the end of the text.
            for (;;) {
                SkipSpace();
                // With nothing open, the value just read was the outermost one, so only white
                // space may come between it and the end.
                if (open.empty()) {
                    return at == text.size();
                }
                if (at >= text.size()) {
                    return false;
                }
                const char next = text[at++];
                if (next == ',') {
                    SkipSpace();
                    // A trailing comma fails in both kinds of container: in {"a":1,} Key finds a
                    // brace instead of a quote, and in [1,] the outer loop finds a bracket, which
                    // starts no scalar.
                    if (open.back() == '{' && !Key()) {
                        return false;
                    }
                    break;
                }
                if (next != (open.back() == '{' ? '}' : ']')) {
                    return false;
                }
                open.pop_back();
            }
        }
    }

private:
    void SkipSpace() {
        while (at < text.size() && (text[at] == ' ' || text[at] == '\n' || text[at] == '\r' || text[at] == '\t')) {
            ++at;
        }
    }

    // A key and its colon, leaving the position at its value.
    bool Key() {
        if (at >= text.size() || text[at] != '"' || !String()) {
            return false;
        }
        SkipSpace();
        if (at >= text.size() || text[at] != ':') {
            return false;
        }
        ++at;
        SkipSpace();
        return true;
    }

    bool Scalar() {
        const char c = text[at];
        if (c == '"') {
            return String();
        }
        if (c == '-' || (c >= '0' && c <= '9')) {
            return Number();
        }
        for (std::string_view word : {std::string_view("true"), std::string_view("false"), std::string_view("null")}) {
            // Only the prefix is compared. In truest the remaining st is refused by Run, which
            // finds neither a comma, a closing sign nor the end there.
            if (text.substr(at, word.size()) == word) {
                at += word.size();
                return true;
            }
        }
        return false;
    }

    // Consumes count UTF-8 continuation bytes. The limits low and high apply to the first of them
    // alone, since that byte decides whether the code point is overlong, a surrogate or too large.
    bool Continuation(size_t count, unsigned char low = 0x80, unsigned char high = 0xBF) {
        for (size_t i = 0; i < count; ++i) {
            if (at >= text.size()) {
                return false;
            }
            const auto b = static_cast<unsigned char>(text[at]);
            if (b < (i == 0 ? low : 0x80) || b > (i == 0 ? high : 0xBF)) {
                return false;
            }
            ++at;
        }
        return true;
    }

    bool String() {
        ++at;  // the opening quote
        while (at < text.size()) {
            const auto b = static_cast<unsigned char>(text[at++]);
            if (b == '"') {
                return true;
            }
            if (b < 0x20) {
                return false;
            }
            if (b == '\\') {
                if (at >= text.size()) {
                    return false;
                }
                const char e = text[at++];
                if (e == 'u') {
                    unsigned value = 0;
                    for (int i = 0; i < 4; ++i) {
                        if (at >= text.size()) {
                            return false;
                        }
                        const char h = text[at++];
                        const int digit = h >= '0' && h <= '9'   ? h - '0'
                                          : h >= 'a' && h <= 'f' ? h - 'a' + 10
                                          : h >= 'A' && h <= 'F' ? h - 'A' + 10
                                                                 : -1;
                        if (digit < 0) {
                            return false;
                        }
                        value = value * 16 + static_cast<unsigned>(digit);
                    }
                    if (value >= 0xD800 && value <= 0xDFFF) {
                        return false;  // surrogate pairs: left to the parse
                    }
                } else if (e != '"' && e != '\\' && e != '/' && e != 'b' && e != 'f' && e != 'n' && e != 'r' &&
                           e != 't') {
                    return false;
                }
            } else if (b >= 0x80) {
                bool ok = false;
                // Lead bytes 0xC0, 0xC1 and those above 0xF4 match no branch, so ok stays false,
                // as it does for a stray continuation byte. The narrowed ranges shut out overlong
                // forms (0xE0, 0xF0), surrogates (0xED) and points above U+10FFFF (0xF4): 0xE0
                // 0x80 0xAF fails because 0x80 lies below 0xA0.
                if (b >= 0xC2 && b <= 0xDF) {
                    ok = Continuation(1);
                } else if (b == 0xE0) {
                    ok = Continuation(2, 0xA0, 0xBF);
                } else if ((b >= 0xE1 && b <= 0xEC) || b == 0xEE || b == 0xEF) {
                    ok = Continuation(2);
                } else if (b == 0xED) {
                    ok = Continuation(2, 0x80, 0x9F);
                } else if (b == 0xF0) {
                    ok = Continuation(3, 0x90, 0xBF);
                } else if (b >= 0xF1 && b <= 0xF3) {
                    ok = Continuation(3);
                } else if (b == 0xF4) {
                    ok = Continuation(3, 0x80, 0x8F);
                }
                if (!ok) {
                    return false;
                }
            }
        }
        return false;
    }

    bool Digits() {
        const size_t start = at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
            ++at;
        }
        return at > start;
    }

    bool Number() {
        const size_t start = at;
        bool plainInteger = true;
        if (text[at] == '-') {
            ++at;
        }
        // After a leading 0 no further digit is taken, so 01 leaves its 1 for Run, which refuses
        // it.
        if (at < text.size() && text[at] == '0') {
            ++at;
        } else if (!Digits()) {
            return false;
        }
        if (at < text.size() && text[at] == '.') {
            ++at;
            plainInteger = false;
            if (!Digits()) {
                return false;
            }
        }
        if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
            ++at;
            plainInteger = false;
            if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
                ++at;
            }
            if (!Digits()) {
                return false;
            }
        }
        // Integers of up to 18 digits are exact; anything else is read as a double, which must be finite.
        if (plainInteger && at - start <= 18) {
            return true;
        }
        double value = 0.0;
        const auto [end, error] = std::from_chars(text.data() + start, text.data() + at, value);
        // An overflowing number such as 1e999 is refused here although its grammar is good.
        return error == std::errc() && end == text.data() + at && std::isfinite(value);
    }

    std::string_view text;
    size_t at = 0;
};

}  // namespace

bool IsPlainlyGoodJson(std::string_view text) {
    return Checker(text).Run();
}

}  // namespace engine
