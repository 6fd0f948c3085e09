#pragma once
// A text kept scrambled, in the key-store asset and in memory, and unscrambled only when read.
// The text is held as 16-bit units (UTF-16: a character outside the basic multilingual plane takes
// two); plain values cross this class as UTF-8. Each unit is stored XOR the low 16 bits of a
// per-instance random key XOR a fixed mask, so the same text scrambles differently in two
// instances. This keeps identifiers out of a plain-text search of the shipped files; it is not
// encryption.

#include <cstdint>
#include <string>
#include <string_view>

namespace KeyManagement::Internal {

class SecureAssetString {
public:
    // The tool that fills the key-store asset scrambles with the same mask.
    static constexpr uint16_t Mask = 0xB7C5;
    // Keys are drawn from [0, KeyBound).
    static constexpr int32_t KeyBound = 1 << 24;

    SecureAssetString() : SecureAssetString(std::string_view()) {}
    // A new instance holding the plain value (scrambled under a fresh key).
    SecureAssetString(std::string_view value);
    SecureAssetString(const char* value) : SecureAssetString(std::string_view(value)) {}
    // Adopts a scrambled text and its key as they are.
    SecureAssetString(std::u16string savedValue, int32_t savedKey);

    // Draws a new key from a freshly seeded generator, then scrambles and stores the value.
    void SetValue(std::string_view value);
    [[nodiscard]] std::string GetValue() const;
    // Re-scrambles the longer text under a new key.
    void AppendValue(std::string_view value);

    operator std::string() const { return GetValue(); }
    [[nodiscard]] std::string ToString() const { return GetValue(); }
    [[nodiscard]] bool Empty() const { return savedValue.empty(); }

    [[nodiscard]] const std::u16string& SavedValue() const { return savedValue; }
    [[nodiscard]] int32_t SavedKey() const { return savedKey; }

    // The scrambling; applying it twice with the same key gives the units back.
    [[nodiscard]] static std::u16string Scramble(std::u16string_view units, int32_t key);

    // UTF-8 to 16-bit units and back. Malformed UTF-8 and lone surrogates become U+FFFD.
    [[nodiscard]] static std::u16string ToUnits(std::string_view utf8);
    [[nodiscard]] static std::string FromUnits(std::u16string_view units);

private:
    std::u16string savedValue;
    int32_t savedKey = 0;
};

}  // namespace KeyManagement::Internal
