/*
 * Converts preference entries to a text file image and back, in memory only. The image is a header
 * line with magic, version, entry count, body length and checksum, followed by one line per entry:
 * type letter, key and value, separated by single spaces. Keys and strings are escaped so that
 * they hold no space or newline, which lets the reader split lines and fields without quoting
 * rules. Reading checks the header, then the body as a whole, then each entry, and the first
 * problem rejects the entire file.
 */
#include "engine/platform/preference_file.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <system_error>

namespace engine {
namespace {

constexpr std::string_view Magic = "sizeshift-prefs";
// The reader accepts exactly this number, so raising it makes files written before unreadable
// unless ParseHeader learns to take both.
constexpr int FormatVersion = 1;

// The common reflected CRC-32, as used by zlib and PNG, taking one byte per step through a table
// built on the first call. Empty input gives 0.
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

// Space and newline separate fields and lines, so they must not appear raw. The unsigned cast
// keeps bytes from 0x80 up out of the first test, so UTF-8 text is written unchanged.
bool NeedsEscape(char ch) {
    auto byte = static_cast<unsigned char>(ch);
    return byte <= 0x20 || byte == 0x7F || ch == '\\';
}

void AppendEscaped(std::string& out, std::string_view text) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char ch = text[i];
        if (!NeedsEscape(ch)) {
            continue;
        }
        // Copies the plain run before the escaped character in one go. For "a b" this appends "a"
        // at i = 1, start becomes 2, the switch adds \s, and the append after the loop adds "b".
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

// Takes lower-case digits only, the form AppendEscaped writes; -1 marks anything else.
int HexValue(char ch) {
    if (ch >= '0' && ch <= '9') {
        return ch - '0';
    }
    if (ch >= 'a' && ch <= 'f') {
        return ch - 'a' + 10;
    }
    return -1;
}

// Reverses AppendEscaped. A raw space or control byte, an unknown escape or a lone backslash at
// the end makes the whole text invalid; an empty text is valid and gives an empty string.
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
        // The plain run stopped at a character that needs escaping; only a backslash may stand
        // there.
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
                // i is at the x, so both digits must lie within the text. The text \x41 has size 4
                // and i = 1, so 3 < 4 passes and gives 4 * 16 + 1 = 65, "A"; \x4 has size 3 and is
                // refused.
                if (i + 2 >= text.size()) {
                    return std::nullopt;
                }
                int high = HexValue(text[i + 1]);
                int low = HexValue(text[i + 2]);
                if (high < 0 || low < 0) {
                    return std::nullopt;
                }
                out += static_cast<char>(high * 16 + low);
                i += 2;
                break;
            }
            default:
                return std::nullopt;
        }
    }
    return out;
}

// to_chars ignores the locale and writes a float in the shortest form that reads back to the same
// value, so 0.1f is stored as 0.1. If the buffer were too small, nothing would be appended.
template <class T>
void AppendNumber(std::string& out, T value) {
    std::array<char, 64> buffer{};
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
    // The number must fill the whole field: "12x" parses as 12 but leaves end before last and is
    // refused, as is a value out of range for T.
    if (ec != std::errc() || end != last) {
        return std::nullopt;
    }
    return value;
}

// Splits at single spaces; empty fields are kept, so "s  x" is an empty key.
std::vector<std::string_view> SplitFields(std::string_view line) {
    // The fields are views into the line and must not outlive its bytes. There is at least one
    // field, since an empty line gives one empty field.
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
        std::size_t space = line.find(' ', start);
        if (space == std::string_view::npos) {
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

// Number of entries, body size in bytes and CRC-32 of the body, as announced by the header line.
struct Header {
    std::size_t count = 0;
    std::size_t length = 0;
    std::uint32_t crc = 0;
};

// The header line's fields; the reason when they are unusable.
std::optional<std::string> ParseHeader(std::string_view line, Header& header) {
    std::vector<std::string_view> fields = SplitFields(line);
    // The magic is tested before the field count, so a foreign file is reported as such and not as
    // a damaged store.
    if (fields.empty() || fields[0] != Magic) {
        return "not a preference store (bad header)";
    }
    if (fields.size() != 5) {
        return "bad header: expected 5 fields, found " + std::to_string(fields.size());
    }
    std::optional<int> version = ParseNumber<int>(fields[1]);
    if (!version) {
        return "bad header: version is not a number";
    }
    if (*version != FormatVersion) {
        return "unsupported version " + std::to_string(*version) + " (this build reads version " +
               std::to_string(FormatVersion) + ")";
    }
    std::optional<std::size_t> count = ParseNumber<std::size_t>(fields[2]);
    std::optional<std::size_t> length = ParseNumber<std::size_t>(fields[3]);
    std::optional<std::uint32_t> crc;
    // The checksum has exactly eight hex digits, leading zeros included, as FormatPreferenceFile
    // writes it.
    if (fields[4].size() == 8) {
        std::uint32_t parsed = 0;
        auto [end, ec] = std::from_chars(fields[4].data(), fields[4].data() + 8, parsed, 16);
        if (ec == std::errc() && end == fields[4].data() + 8) {
            crc = parsed;
        }
    }
    if (!count || !length || !crc) {
        return "bad header: entry count, length or checksum is malformed";
    }
    header = Header{*count, *length, *crc};
    return std::nullopt;
}

// Whether the body is as long as the header says, intact and ends with a whole line.
std::optional<std::string> CheckBody(std::string_view body, const Header& header) {
    // The size is compared before the checksum, so a file that was cut short is reported as
    // truncated and not just as a mismatch.
    if (body.size() < header.length) {
        return "truncated: body has " + std::to_string(body.size()) + " of " + std::to_string(header.length) +
               " bytes";
    }
    if (body.size() > header.length) {
        return "trailing bytes after the body (" + std::to_string(body.size() - header.length) + ")";
    }
    if (Crc32(body) != header.crc) {
        return "checksum mismatch";
    }
    // ParsePreferenceFile relies on this: with a final newline, its search for the end of a line
    // cannot fail.
    if (!body.empty() && body.back() != '\n') {
        return "last entry is not terminated";
    }
    return std::nullopt;
}

// One entry line into the entries; the reason when it is malformed or repeats a key.
std::optional<std::string> ParseEntry(std::string_view line, int lineNumber, PreferenceEntries& entries) {
    std::vector<std::string_view> fields = SplitFields(line);
    // The one-character test also makes reading fields[0][0] below valid. An empty key or string
    // value is fine: it shows up as an empty field, and the count is still 3.
    if (fields.size() != 3 || fields[0].size() != 1) {
        return EntryError(lineNumber, "expected a type letter, a key and a value");
    }
    std::optional<std::string> key = Unescape(fields[1]);
    if (!key) {
        return EntryError(lineNumber, "key is badly escaped");
    }
    PreferenceStore::Value value;
    switch (fields[0][0]) {
        case 'i': {
            std::optional<int> number = ParseNumber<int>(fields[2]);
            if (!number) {
                return EntryError(lineNumber, "integer value is malformed or out of range");
            }
            value = *number;
            break;
        }
        case 'f': {
            std::optional<float> real = ParseNumber<float>(fields[2]);
            if (!real) {
                return EntryError(lineNumber, "float value is malformed or out of range");
            }
            value = *real;
            break;
        }
        case 's': {
            std::optional<std::string> text = Unescape(fields[2]);
            if (!text) {
                return EntryError(lineNumber, "string value is badly escaped");
            }
            value = std::move(*text);
            break;
        }
        default:
            return EntryError(lineNumber, "unknown type '" + std::string(fields[0]) + "'");
    }
    // emplace does not replace an existing key, so a repeat shows as false and is refused instead
    // of one value silently winning.
    if (!entries.emplace(std::move(*key), std::move(value)).second) {
        return EntryError(lineNumber, "duplicate key");
    }
    return std::nullopt;
}

}  // namespace

// Entries are written in the container's own order. One integer "volume" with value 5 gives the
// body "i volume 5" plus newline, 11 bytes, so the header starts "sizeshift-prefs 1 1 11".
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
            // Anything that is neither int nor float is taken as a string; another alternative in
            // the value type would make std::get throw here.
            body += "s ";
            AppendEscaped(body, key);
            body += ' ';
            AppendEscaped(body, std::get<std::string>(value));
        }
        body += '\n';
    }
    // The header is built after the body because it holds the body's size and checksum.
    std::string header(Magic);
    header += ' ';
    AppendNumber(header, FormatVersion);
    header += ' ';
    AppendNumber(header, entries.size());
    header += ' ';
    AppendNumber(header, body.size());
    header += ' ';
    std::uint32_t crc = Crc32(body);
    // Writes the highest four bits first and keeps leading zeros, giving the eight digits
    // ParseHeader insists on.
    for (int shift = 28; shift >= 0; shift -= 4) {
        header += HexDigits[(crc >> shift) & 0xFu];
    }
    header += '\n';
    return header + body;
}

// All or nothing: the result holds either the complete entries or an error text with no entries.
PreferenceParseResult ParsePreferenceFile(std::string_view bytes) {
    PreferenceParseResult result;
    auto fail = [&result](std::string message) {
        // Entries read before the bad line are dropped, so a caller does not get part of a file.
        result.entries.clear();
        result.error = std::move(message);
        return result;
    };

    std::size_t headerEnd = bytes.find('\n');
    if (headerEnd == std::string_view::npos) {
        return fail(bytes.empty() ? "empty file" : "header line is not terminated");
    }
    Header header;
    if (std::optional<std::string> error = ParseHeader(bytes.substr(0, headerEnd), header)) {
        return fail(std::move(*error));
    }
    std::string_view body = bytes.substr(headerEnd + 1);
    if (std::optional<std::string> error = CheckBody(body, header)) {
        return fail(std::move(*error));
    }

    int lineNumber = 1;
    std::size_t start = 0;
    while (start < body.size()) {
        ++lineNumber;
        std::size_t end = body.find('\n', start);
        std::string_view line = body.substr(start, end - start);
        start = end + 1;
        if (std::optional<std::string> error = ParseEntry(line, lineNumber, result.entries)) {
            return fail(std::move(*error));
        }
    }
    // The checksum covers only the body, so a wrong count in the header is found here. Repeated
    // keys were refused above, so the map's size equals the number of entry lines.
    if (result.entries.size() != header.count) {
        return fail("header announces " + std::to_string(header.count) + " entries, body holds " +
                    std::to_string(result.entries.size()));
    }
    return result;
}

}  // namespace engine
