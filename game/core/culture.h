#pragma once
// Number and currency formats of the cultures the game formats money in, and the current culture
// that plain numbers follow (the invariant culture unless set).

#include <string>
#include <string_view>
#include <vector>

struct Culture {
    enum class SymbolPosition { Before, BeforeSpaced, After, AfterSpaced };

    std::string name;  // "en-US"; "" for the invariant culture
    std::string decimalSeparator;
    std::string groupSeparator;
    std::vector<int> groupSizes;  // from the decimal separator leftwards; the last size repeats
    std::string currencyCode;     // ISO 4217
    std::string currencySymbol;
    int currencyDecimals = 2;
    SymbolPosition symbolPosition = SymbolPosition::Before;

    [[nodiscard]] static const Culture& Invariant();
    [[nodiscard]] static const Culture& Current();
    // Sets the current culture by name (case-insensitive); false, and no change, for an unknown name.
    static bool SetCurrent(std::string_view cultureName);
    [[nodiscard]] static const Culture* Find(std::string_view cultureName);
    // The culture whose region uses the currency (code case-insensitive), or null.
    [[nodiscard]] static const Culture* ForCurrency(std::string_view isoCode);

    // The value with group separators and the given decimals, exact halves rounded away from zero.
    [[nodiscard]] std::string FormatNumber(double value, int decimals) const;
    [[nodiscard]] std::string FormatCurrency(double amount) const;
};
