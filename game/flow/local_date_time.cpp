/*
 * Reads, writes and compares local dates in one fixed text form, leaning on the chrono calendar
 * for validity and day counts. Now goes through a replaceable clock, so code that depends on the
 * date can be tested with a set time.
 */
#include "game/flow/local_date_time.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace {

std::function<LocalDateTime()>& TestClock() {
    // An empty function means that the device clock is used.
    static std::function<LocalDateTime()> clock;
    return clock;
}

std::chrono::year_month_day Date(const LocalDateTime& t) {
    return std::chrono::year{t.year} / std::chrono::month{static_cast<unsigned>(t.month)} /
           std::chrono::day{static_cast<unsigned>(t.day)};
}

// The number of the given width at offset, or -1 when a character there is not a digit.
int Digits(std::string_view text, size_t offset, size_t width) {
    int value = 0;
    for (size_t i = offset; i < offset + width; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') {
            return -1;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

LocalDateTime LocalDateTime::Now() {
    if (TestClock()) {
        return TestClock()();
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm counts years from 1900 and months from 0, so December 2026 arrives as 126 and 11.
    return LocalDateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                         local.tm_hour,        local.tm_min,     local.tm_sec};
}

void LocalDateTime::SetClockForTests(std::function<LocalDateTime()> clock) {
    TestClock() = std::move(clock);
}

std::string LocalDateTime::Format() const {
    char text[32];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", month, day, year, hour, minute, second);
    return text;
}

std::optional<LocalDateTime> LocalDateTime::Parse(std::string_view text) {
    // Checking the length first keeps the fixed offsets below inside the text.
    if (text.size() != 19 || text[2] != '/' || text[5] != '/' || text[10] != ' ' || text[13] != ':' ||
        text[16] != ':') {
        return std::nullopt;
    }
    LocalDateTime t{Digits(text, 6, 4),  Digits(text, 0, 2),  Digits(text, 3, 2),
                    Digits(text, 11, 2), Digits(text, 14, 2), Digits(text, 17, 2)};
    // A part with a non-digit is -1 and fails the range checks before Date is called. Date then
    // rejects month 13 or 02/30 and accepts 02/29 only in leap years.
    if (t.year < 1 || t.month < 0 || t.day < 0 || t.hour < 0 || t.hour > 23 || t.minute < 0 ||
        t.minute > 59 || t.second < 0 || t.second > 59 || !Date(t).ok()) {
        return std::nullopt;
    }
    return t;
}

long long LocalDateTime::DaysUntil(const LocalDateTime& other) const {
    // From 12/31 23:59 to 01/01 00:01 is one day; an earlier other date gives a negative count.
    const auto from = std::chrono::sys_days(Date(*this));
    const auto to = std::chrono::sys_days(Date(other));
    return (to - from).count();
}
