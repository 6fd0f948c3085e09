#pragma once
// A local calendar date and time of day, stored in the culture-invariant form
// "MM/dd/yyyy HH:mm:ss" ("12/17/2026 18:26:00").

#include <functional>
#include <optional>
#include <string>
#include <string_view>

struct LocalDateTime {
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    // 01/01/0001 00:00:00, which an absent stored date stands for.
    [[nodiscard]] static LocalDateTime Earliest() { return {}; }
    // The device's local date and time, or the clock set for tests.
    [[nodiscard]] static LocalDateTime Now();
    // Replaces the device clock (tests); an empty function restores it.
    static void SetClockForTests(std::function<LocalDateTime()> clock);

    [[nodiscard]] std::string Format() const;
    // Only the exact form with a real calendar date and time of day is accepted.
    [[nodiscard]] static std::optional<LocalDateTime> Parse(std::string_view text);

    // Whole calendar days from this date to the other, time of day ignored.
    [[nodiscard]] long long DaysUntil(const LocalDateTime& other) const;

    friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
};
