/*
 * Turns preference entries into a checksummed text file and back. The writer builds the body
 * first, one line per entry with a type letter, an escaped key and a value, then puts a header in
 * front with magic, version, entry count, body length and checksum. The reader checks the header,
 * then the body as a whole, and only then its lines, and it returns either every entry or none.
 * Escaping ties both halves together: spaces and newlines inside texts never appear raw, so
 * splitting on them is unambiguous.
 */
#include "engine/platform/preference_file.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <system_error>

namespace engine {
namespace {

constexpr std::string_view Magic = "sizeshift-prefs";
// Must change whenever the layout does, since the reader refuses any other version.
constexpr int FormatVersion = 1;

// Table-driven CRC-32 in its reflected form, low bit first. The table is built once, on the first
// call. Empty input leaves the start value unchanged, and the final inversion turns it into 0.
std::uint32_t Crc32(std::string_view bytes) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> result{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int bit = 0; bit < 8; ++bit) {
                c = (c & 1u) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            }
            result[i] = c;
        }
        return result;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (char ch : bytes) {
        crc = table[(crc ^ static_cast<unsigned char>(ch)) & 0xFFu] ^ (crc >> 8);
    }
    return crc ^ 0xFFFFFFFFu;
}

constexpr char HexDigits[] = "0123456789abcdef";

// Covers the field separator, the line end, other control characters and the escape character
// itself. Bytes from 0x80 up pass unchanged, so UTF-8 text stays as it is. Writer and reader share
// this test and must agree on it.
bool NeedsEscape(char ch) {
    auto byte = static_cast<unsigned char>(ch);
    return byte <= 0x20 || byte == 0x7F || ch == '\\';
}

void AppendEscaped(std::string& out, std::string_view text) {
    // First byte not copied yet; plain runs are appended in one piece when an escape or the end is
    // reached.
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char ch = text[i];
        if (!NeedsEscape(ch)) {
            continue;
        }
        out.append(text.data() + start, i - start);
        start = i + 1;
        switch (ch) {
            case '\\':
                out += "\\\\";
                break;
            case ' ':
                out += "\\s";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default: {
                auto byte = static_cast<unsigned char>(ch);
                out += "\\x";
                out += HexDigits[byte >> 4];
                out += HexDigits[byte & 0xF];
            }
        }
    }
    out.append(text.data() + start, text.size() - start);
}

// Accepts only the lower-case digits that AppendEscaped() writes; -1 marks anything else.
int HexValue(char ch) {
    if (ch >= '0' && ch <= '9') {
        return ch - '0';
    }
    if (ch >= 'a' && ch <= 'f') {
        return ch - 'a' + 10;
    }
    return -1;
}

// Reverses AppendEscaped() and is strict: a raw byte that should have been escaped, an unknown
// escape or one cut off at the end yields nullopt.
std::optional<std::string> Unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::size_t plain = i;
        while (plain < text.size() && !NeedsEscape(text[plain])) {
            ++plain;
        }
        out.append(text.data() + i, plain - i);
        i = plain;
        if (i == text.size()) {
            break;
        }
        if (text[i] != '\\') {
            return std::nullopt;
        }
        if (++i == text.size()) {
            return std::nullopt;
        }
        switch (text[i]) {
            case '\\':
                out += '\\';
                break;
            case 's':
                out += ' ';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'x': {
                // Here i stands on the 'x', so both digits must lie at i + 1 and i + 2. For "\x1f"
                // the digits give 1 * 16 + 15 = 31.
                if (i + 2 >= text.size()) {
                    return std::nullopt;
                }
                int high = HexValue(text[i + 1]);
                int low = HexValue(text[i + 2]);
                if (high < 0 || low < 0) {
                    return std::nullopt;
                }
                out += static_cast<char>(high * 16 + low);
                // Skips the two digits; the loop's own increment then steps past the second one.
                i += 2;
                break;
            }
            default:
                return std::nullopt;
        }
    }
    return out;
}

template <class T>
void AppendNumber(std::string& out, T value) {
    std::array<char, 64> buffer{};
    // to_chars ignores the locale and writes a float in the shortest form that reads back to the
    // same value. If it failed, nothing would be appended.
    auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    out.append(buffer.data(), ec == std::errc() ? end : buffer.data());
}

template <class T>
std::optional<T> ParseNumber(std::string_view text) {
    T value{};
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (text.empty() || text.front() == '+') {
        return std::nullopt;
    }
    auto [end, ec] = std::from_chars(first, last, value);
    // The whole text must be consumed: "12x" stops early and is refused, and so is 3000000000 for
    // a 32-bit int, as out of range.
    if (ec != std::errc() || end != last) {
        return std::nullopt;
    }
    return value;
}

// Splits at single spaces; empty fields are kept, so "s  x" is an empty key.
std::vector<std::string_view> SplitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
        std::size_t space = line.find(' ', start);
        if (space == std::string_view::npos) {
            // The text after the last space counts even when empty, so there is always at least
            // one field. "s a " gives "s", "a" and "", which is how an empty string value is
            // stored.
            fields.push_back(line.substr(start));
            return fields;
        }
        fields.push_back(line.substr(start, space - start));
        start = space + 1;
    }
}

std::string EntryError(int lineNumber, std::string_view problem) {
    return "line " + std::to_string(lineNumber) + ": " + std::string(problem);
}

}  // namespace

// An int entry with key "a b" and value 5 becomes the 9-byte line "i a\sb 5" including its
// newline. With no entries the file is just the header "sizeshift-prefs 1 0 0 00000000".
std::string FormatPreferenceFile(const PreferenceEntries& entries) {
    std::string body;
    for (const auto& [key, value] : entries) {
        if (const int* number = std::get_if<int>(&value)) {
            body += "i ";
            AppendEscaped(body, key);
            body += ' ';
            AppendNumber(body, *number);
        } else if (const float* real = std::get_if<float>(&value)) {
            body += "f ";
            AppendEscaped(body, key);
            body += ' ';
            AppendNumber(body, *real);
        } else {
            // Whatever is neither int nor float must be a string here; std::get would throw for
            // another alternative.
            body += "s ";
            AppendEscaped(body, key);
            body += ' ';
            AppendEscaped(body, std::get<std::string>(value));
        }
        body += '\n';
    }
    std::string header(Magic);
    header += ' ';
    AppendNumber(header, FormatVersion);
    header += ' ';
    AppendNumber(header, entries.size());
    header += ' ';
    AppendNumber(header, body.size());
    header += ' ';
    std::uint32_t crc = Crc32(body);
    // Writes eight digits from the highest four bits down, keeping leading zeros because the
    // reader insists on exactly eight.
    for (int shift = 28; shift >= 0; shift -= 4) {
        header += HexDigits[(crc >> shift) & 0xFu];
    }
    header += '\n';
    return header + body;
}

PreferenceParseResult ParsePreferenceFile(std::string_view bytes) {
    PreferenceParseResult result;
    // Drops entries parsed so far, so a failed result never carries a partial set.
    auto fail = [&result](std::string message) {
        result.entries.clear();
        result.error = std::move(message);
        return result;
    };

    std::size_t headerEnd = bytes.find('\n');
    if (headerEnd == std::string_view::npos) {
        return fail(bytes.empty() ? "empty file" : "header line is not terminated");
    }
    std::vector<std::string_view> header = SplitFields(bytes.substr(0, headerEnd));
    if (header.empty() || header[0] != Magic) {
        return fail("not a preference store (bad header)");
    }
    // Must come before the version and the other fields are read by index.
    if (header.size() != 5) {
        return fail("bad header: expected 5 fields, found " + std::to_string(header.size()));
    }
    std::optional<int> version = ParseNumber<int>(header[1]);
    if (!version) {
        return fail("bad header: version is not a number");
    }
    if (*version != FormatVersion) {
        return fail("unsupported version " + std::to_string(*version) + " (this build reads version " +
                    std::to_string(FormatVersion) + ")");
    }
    std::optional<std::size_t> count = ParseNumber<std::size_t>(header[2]);
    std::optional<std::size_t> length = ParseNumber<std::size_t>(header[3]);
    std::optional<std::uint32_t> crc;
    // The size test allows reading exactly eight characters, and the end test rejects a field that
    // is only partly hexadecimal.
    if (header[4].size() == 8) {
        std::uint32_t parsed = 0;
        auto [end, ec] = std::from_chars(header[4].data(), header[4].data() + 8, parsed, 16);
        if (ec == std::errc() && end == header[4].data() + 8) {
            crc = parsed;
        }
    }
    if (!count || !length || !crc) {
        return fail("bad header: entry count, length or checksum is malformed");
    }

    std::string_view body = bytes.substr(headerEnd + 1);
    // Length is compared before the checksum, so a cut-off file is reported as truncated rather
    // than as a mismatch.
    if (body.size() < *length) {
        return fail("truncated: body has " + std::to_string(body.size()) + " of " + std::to_string(*length) +
                    " bytes");
    }
    if (body.size() > *length) {
        return fail("trailing bytes after the body (" + std::to_string(body.size() - *length) + ")");
    }
    if (Crc32(body) != *crc) {
        return fail("checksum mismatch");
    }
    // The loop below relies on this: without a final newline, find would return npos, and end + 1
    // would wrap start back to 0.
    if (!body.empty() && body.back() != '\n') {
        return fail("last entry is not terminated");
    }

    int lineNumber = 1;
    std::size_t start = 0;
    while (start < body.size()) {
        ++lineNumber;
        std::size_t end = body.find('\n', start);
        std::string_view line = body.substr(start, end - start);
        start = end + 1;

        std::vector<std::string_view> fields = SplitFields(line);
        // Also guarantees that fields[0][0] exists for the switch.
        if (fields.size() != 3 || fields[0].size() != 1) {
            return fail(EntryError(lineNumber, "expected a type letter, a key and a value"));
        }
        std::optional<std::string> key = Unescape(fields[1]);
        if (!key) {
            return fail(EntryError(lineNumber, "key is badly escaped"));
        }
        PreferenceStore::Value value;
        switch (fields[0][0]) {
            case 'i': {
                std::optional<int> number = ParseNumber<int>(fields[2]);
                if (!number) {
                    return fail(EntryError(lineNumber, "integer value is malformed or out of range"));
                }
                value = *number;
                break;
            }
            case 'f': {
                std::optional<float> real = ParseNumber<float>(fields[2]);
                if (!real) {
                    return fail(EntryError(lineNumber, "float value is malformed or out of range"));
                }
                value = *real;
                break;
            }
            case 's': {
                std::optional<std::string> text = Unescape(fields[2]);
                if (!text) {
                    return fail(EntryError(lineNumber, "string value is badly escaped"));
                }
                value = std::move(*text);
                break;
            }
            default:
                return fail(EntryError(lineNumber, "unknown type '" + std::string(fields[0]) + "'"));
        }
        // Keys are compared after unescaping, so "a" and "\x61" count as duplicates.
        if (!result.entries.emplace(std::move(*key), std::move(value)).second) {
            return fail(EntryError(lineNumber, "duplicate key"));
        }
    }
    // The checksum covers only the body, so the count in the header needs its own comparison.
    if (result.entries.size() != *count) {
        return fail("header announces " + std::to_string(*count) + " entries, body holds " +
                    std::to_string(result.entries.size()));
    }
    return result;
}

}  // namespace engine
