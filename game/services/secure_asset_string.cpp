/*
 * Converts plain UTF-8 to 16-bit units, XORs them with a pad made from the key, and does the
 * reverse on reading. SetValue draws a key, converts and scrambles; GetValue scrambles again,
 * which undoes the first pass, and converts back. The units and the key belong together: changing
 * one without the other makes the text unreadable.
 */
#include "game/services/secure_asset_string.h"

#include <random>
#include <utility>

namespace KeyManagement::Internal {
namespace {

constexpr char32_t Replacement = 0xFFFD;

// The lead byte tells the length and each further byte carries six bits: U+00E9 becomes C3 A9.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

void AppendUnits(std::u16string& out, char32_t c) {
    if (c < 0x10000) {
        out += static_cast<char16_t>(c);
    } else {
        // The 20 bits left after the subtraction are split in two halves: U+1F600 leaves 0xF600,
        // giving D83D and DE00.
        const char32_t v = c - 0x10000;
        out += static_cast<char16_t>(0xD800 + (v >> 10));
        out += static_cast<char16_t>(0xDC00 + (v & 0x3FF));
    }
}

// Decodes one character at text[i], advancing i; a malformed sequence yields U+FFFD for its first
// byte only, so decoding resumes at the next byte.
char32_t DecodeUtf8(std::string_view text, size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    size_t length = 0;
    char32_t c = 0;
    // The smallest character that needs this length. C0 80 would decode to 0, below 0x80, and is
    // refused as overlong.
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        c = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        c = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        c = lead & 0x07;
        minimum = 0x10000;
    } else {
        ++i;
        return Replacement;
    }
    // Keeps the loop below from reading past the end when the text stops inside a sequence.
    if (i + length > text.size()) {
        ++i;
        return Replacement;
    }
    for (size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) {
            ++i;
            return Replacement;
        }
        c = (c << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++i;
        return Replacement;
    }
    i += length;
    return c;
}

int32_t DrawKey() {
    std::random_device entropy;
    std::mt19937 generator(entropy());
    return std::uniform_int_distribution<int32_t>(0, SecureAssetString::KeyBound - 1)(generator);
}

}  // namespace

SecureAssetString::SecureAssetString(std::string_view value) {
    SetValue(value);
}

SecureAssetString::SecureAssetString(std::u16string value, int32_t key)
    : savedValue(std::move(value)), savedKey(key) {}

void SecureAssetString::SetValue(std::string_view value) {
    savedKey = DrawKey();
    savedValue = Scramble(ToUnits(value), savedKey);
}

std::string SecureAssetString::GetValue() const {
    return FromUnits(Scramble(savedValue, savedKey));
}

void SecureAssetString::AppendValue(std::string_view value) {
    // The old text is read in full before SetValue replaces the key it was scrambled with.
    SetValue(GetValue() + std::string(value));
}

std::u16string SecureAssetString::Scramble(std::u16string_view units, int32_t key) {
    // Key 1 gives the pad 0xB7C4, so the unit 0x0041 is stored as 0xB785, and the same XOR brings
    // 0x0041 back.
    const auto pad = static_cast<char16_t>((static_cast<uint32_t>(key) & 0xFFFFu) ^ Mask);
    std::u16string out(units);
    for (char16_t& unit : out) {
        unit = static_cast<char16_t>(unit ^ pad);
    }
    return out;
}

std::u16string SecureAssetString::ToUnits(std::string_view utf8) {
    std::u16string out;
    // Enough for any input: no sequence yields more units than it has bytes.
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        AppendUnits(out, DecodeUtf8(utf8, i));
    }
    return out;
}

std::string SecureAssetString::FromUnits(std::u16string_view units) {
    std::string out;
    out.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        const char16_t unit = units[i];
        // A high half counts only when a low half follows; the bounds test comes before units[i +
        // 1] is read.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF) {
            AppendUtf8(out,
                       0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            // Skips the low half, already used: D83D DE00 gave the single character U+1F600.
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            AppendUtf8(out, Replacement);
        } else {
            AppendUtf8(out, unit);
        }
    }
    return out;
}

}  // namespace KeyManagement::Internal
