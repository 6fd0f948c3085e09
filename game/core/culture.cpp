/*
 * Formats numbers and money from a fixed table of cultures. FormatNumber has Digits produce
 * rounded decimal digits, has Group insert the separators, and joins the parts; FormatCurrency
 * builds on it and places the symbol and sign. Lookups return pointers into the table, which is
 * never changed after its creation, so they stay valid while the program runs.
 */
#include "game/core/culture.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace {

constexpr const char* Nbsp = "\u00A0";

using Position = Culture::SymbolPosition;

// The invariant culture must stay first, since Invariant() and the initial current culture both
// take the front entry. ForCurrency returns the first match, so a second entry with the same
// currency code would never be found by it.
const std::vector<Culture>& Cultures() {
    // One culture per currency, with the number format its region uses.
    static const std::vector<Culture> cultures = {
        {"", ".", ",", {3}, "", "\u00A4", 2, Position::Before},
        {"en-US", ".", ",", {3}, "USD", "$", 2, Position::Before},
        {"de-DE", ",", ".", {3}, "EUR", "\u20AC", 2, Position::AfterSpaced},
        {"en-GB", ".", ",", {3}, "GBP", "\u00A3", 2, Position::Before},
        {"ja-JP", ".", ",", {3}, "JPY", "\uFFE5", 0, Position::Before},
        {"zh-CN", ".", ",", {3}, "CNY", "\u00A5", 2, Position::Before},
        {"ru-RU", ",", Nbsp, {3}, "RUB", "\u20BD", 2, Position::AfterSpaced},
        {"en-IN", ".", ",", {3, 2}, "INR", "\u20B9", 2, Position::Before},
        {"pt-BR", ",", ".", {3}, "BRL", "R$", 2, Position::BeforeSpaced},
        {"ko-KR", ".", ",", {3}, "KRW", "\u20A9", 0, Position::Before},
        {"tr-TR", ",", ".", {3}, "TRY", "\u20BA", 2, Position::Before},
    };
    return cultures;
}

// Returns a reference to the pointer itself, so that SetCurrent can assign through it.
const Culture*& CurrentSlot() {
    static const Culture* current = &Cultures().front();
    return current;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal reads as many characters from b as a has.
    // The casts matter because tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Inserts the group separator into a run of integer digits.
std::string Group(std::string_view digits, const Culture& culture) {
    // For "1234567" with sizes {3, 2} the cuts are 3 and 5, which gives "12,34,567".
    std::vector<size_t> cuts;  // positions from the right where a separator goes
    size_t position = 0;
    size_t sizeIndex = 0;
    while (true) {
        const int size = culture.groupSizes.empty() ? 0 : culture.groupSizes[sizeIndex];
        if (size <= 0) {
            break;
        }
        position += static_cast<size_t>(size);
        // Stopping at equality keeps a separator from leading the number: "123" stays "123".
        if (position >= digits.size()) {
            break;
        }
        cuts.push_back(position);
        if (sizeIndex + 1 < culture.groupSizes.size()) {
            ++sizeIndex;
        }
    }
    std::string grouped;
    // The cuts grow from the right while the output is written from the left, so they are used
    // from the back.
    size_t next = cuts.size();
    for (size_t i = 0; i < digits.size(); ++i) {
        const size_t fromRight = digits.size() - i;
        if (next > 0 && cuts[next - 1] == fromRight) {
            grouped += culture.groupSeparator;
            --next;
        }
        grouped += digits[i];
    }
    return grouped;
}

// The decimal digits of |value| with `decimals` fraction digits, exact halves rounded up.
void Digits(double magnitude, int decimals, std::string& integerPart, std::string& fractionPart) {
    // Thirty digits past the last kept one are enough to tell an exact half of a double from its
    // neighbours.
    char buffer[512];
    // The longest double has 309 integer digits; with the point and at most 99 + 30 decimals that
    // makes 439 characters, which fits. The extra decimals also guarantee the point that the code
    // below searches for.
    const auto result =
        std::to_chars(buffer, buffer + sizeof(buffer), magnitude, std::chars_format::fixed, decimals + 30);
    std::string text(buffer, result.ptr);
    const size_t point = text.find('.');
    std::string digits = text.substr(0, point) + text.substr(point + 1, static_cast<size_t>(decimals));
    const bool roundUp = text[point + 1 + static_cast<size_t>(decimals)] >= '5';
    if (roundUp) {
        size_t i = digits.size();
        // Carries through trailing nines: 99.5 with no decimals starts as "99", becomes "00" and
        // gains a leading 1, giving "100".
        while (i > 0) {
            --i;
            if (digits[i] == '9') {
                digits[i] = '0';
            } else {
                ++digits[i];
                break;
            }
            if (i == 0) {
                digits.insert(digits.begin(), '1');
            }
        }
    }
    // Counted from the right end, because a carry may have added an integer digit.
    const size_t integerDigits = digits.size() - static_cast<size_t>(decimals);
    integerPart = digits.substr(0, integerDigits);
    fractionPart = digits.substr(integerDigits);
}

}  // namespace

const Culture& Culture::Invariant() {
    return Cultures().front();
}

const Culture& Culture::Current() {
    return *CurrentSlot();
}

bool Culture::SetCurrent(std::string_view cultureName) {
    const Culture* culture = Find(cultureName);
    if (culture == nullptr) {
        return false;
    }
    CurrentSlot() = culture;
    return true;
}

const Culture* Culture::Find(std::string_view cultureName) {
    for (const Culture& culture : Cultures()) {
        if (EqualsIgnoringCase(culture.name, cultureName)) {
            return &culture;
        }
    }
    return nullptr;
}

const Culture* Culture::ForCurrency(std::string_view isoCode) {
    for (const Culture& culture : Cultures()) {
        // The invariant culture has no code and is skipped, so an empty isoCode yields null.
        if (!culture.currencyCode.empty() && EqualsIgnoringCase(culture.currencyCode, isoCode)) {
            return &culture;
        }
    }
    return nullptr;
}

std::string Culture::FormatNumber(double value, int decimals) const {
    // NaN and infinities are answered here because Digits needs text with a decimal point.
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-Infinity" : "Infinity";
    }
    decimals = std::clamp(decimals, 0, 99);
    std::string integerPart;
    std::string fractionPart;
    Digits(std::fabs(value), decimals, integerPart, fractionPart);
    // Tested on the rounded digits, so -0.004 with two decimals prints "0.00" without a minus
    // sign.
    const bool zero = std::all_of(integerPart.begin(), integerPart.end(), [](char c) { return c == '0'; }) &&
                      std::all_of(fractionPart.begin(), fractionPart.end(), [](char c) { return c == '0'; });
    std::string text = (value < 0 && !zero) ? "-" : "";
    text += Group(integerPart, *this);
    if (decimals > 0) {
        text += decimalSeparator;
        text += fractionPart;
    }
    return text;
}

std::string Culture::FormatCurrency(double amount) const {
    // Formatted without its sign so that the minus can go ahead of the symbol: -5 in en-US gives
    // "-$5.00". Comparing with a formatted zero drops the minus from amounts that round to
    // nothing.
    std::string number = FormatNumber(std::fabs(amount), currencyDecimals);
    const bool negative = amount < 0 && number != FormatNumber(0.0, currencyDecimals);
    std::string text;
    switch (symbolPosition) {
        case SymbolPosition::Before:
            text = currencySymbol + number;
            break;
        case SymbolPosition::BeforeSpaced:
            text = currencySymbol + Nbsp + number;
            break;
        case SymbolPosition::After:
            text = number + currencySymbol;
            break;
        case SymbolPosition::AfterSpaced:
            text = number + Nbsp + currencySymbol;
            break;
    }
    return negative ? "-" + text : text;
}
