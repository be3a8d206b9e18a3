/*
 * Converts between a count of 100 ns steps since 1970-01-01 UTC and calendar fields at a given
 * offset, and between those fields and text. Both conversions go through whole days, which
 * std::chrono turns into a date and back, while the time of day is plain integer arithmetic. The
 * writers print the fields as they stand; only the reader checks them, so a CalendarTime filled by
 * hand must already hold a real date.
 */
#include <fmt/format.h>

#include <chrono>

#include "engine/text/format.h"

// The date and time patterns of format.h. fmt writes integers without looking at any locale.

namespace engine {
namespace {

constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr std::int64_t kSecondsPerDay = 86'400;

// Rounds down where `/` cuts toward zero, so moments before 1970 land in the day that contains
// them: FloorDiv(-1, 86'400) is -1, not 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// Reads exactly `count` digits at `at`; -1 when any is missing.
int Digits(std::string_view text, size_t at, size_t count) {
    if (at + count > text.size()) return -1;
    int value = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

}  // namespace

CalendarTime CalendarFromUnixTicks(std::int64_t unixTicks, int offsetMinutes) {
    // Shifting before the split makes the day change at local midnight.
    const std::int64_t local = unixTicks + std::int64_t{offsetMinutes} * 60 * kTicksPerSecond;
    const std::int64_t seconds = FloorDiv(local, kTicksPerSecond);
    const std::int64_t days = FloorDiv(seconds, kSecondsPerDay);
    const std::int64_t ofDay = seconds - days * kSecondsPerDay;
    const std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::days{days}}};
    CalendarTime time;
    time.year = int(date.year());
    time.month = int(unsigned(date.month()));
    time.day = int(unsigned(date.day()));
    time.hour = int(ofDay / 3600);
    time.minute = int(ofDay / 60 % 60);
    time.second = int(ofDay % 60);
    // Never negative, because the seconds were rounded down: -1 tick at offset 0 gives second -1
    // and ticks 9'999'999, which is 1969-12-31 23:59:59.9999999.
    time.ticks = int(local - seconds * kTicksPerSecond);
    time.offsetMinutes = offsetMinutes;
    return time;
}

std::int64_t UnixTicks(const CalendarTime& time) {
    using namespace std::chrono;
    const year_month_day date{year{time.year}, month{unsigned(time.month)}, day{unsigned(time.day)}};
    const std::int64_t days = sys_days{date}.time_since_epoch().count();
    // Taking the offset off again leads back to UTC: 07:00 on 1970-01-01 at +420 is 25'200 -
    // 25'200 = 0.
    const std::int64_t seconds = days * kSecondsPerDay + time.hour * 3600 + time.minute * 60 + time.second -
                                 std::int64_t{time.offsetMinutes} * 60;
    return seconds * kTicksPerSecond + time.ticks;
}

std::string DateStamp(const CalendarTime& time) {
    return fmt::format("{:04}{:02}{:02}", time.year, time.month, time.day);
}

std::string ClockText(const CalendarTime& time) {
    return fmt::format("{:02}:{:02}:{:02}.{:03}", time.hour, time.minute, time.second, time.ticks / 10'000);
}

std::string RoundTripText(const CalendarTime& time) {
    // The sign is written apart from the magnitude; dividing -30 by 60 would give 0 and lose it.
    const int offset = time.offsetMinutes < 0 ? -time.offsetMinutes : time.offsetMinutes;
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:07}{}{:02}:{:02}", time.year, time.month, time.day,
                       time.hour, time.minute, time.second, time.ticks, time.offsetMinutes < 0 ? '-' : '+', offset / 60,
                       offset % 60);
}

std::optional<CalendarTime> ParseRoundTrip(std::string_view text) {
    // yyyy-MM-ddTHH:mm:ss.fffffff then Z or +hh:mm / -hh:mm
    constexpr std::string_view shape = "0000-00-00T00:00:00.0000000";
    // The extra character guarantees that `zone` below is not empty.
    if (text.size() < shape.size() + 1) return std::nullopt;
    for (size_t i = 0; i < shape.size(); ++i)
        if (shape[i] != '0' && text[i] != shape[i]) return std::nullopt;
    CalendarTime time;
    time.year = Digits(text, 0, 4);
    time.month = Digits(text, 5, 2);
    time.day = Digits(text, 8, 2);
    time.hour = Digits(text, 11, 2);
    time.minute = Digits(text, 14, 2);
    time.second = Digits(text, 17, 2);
    time.ticks = Digits(text, 20, 7);
    const std::string_view zone = text.substr(shape.size());
    if (zone != "Z") {
        const int hours = Digits(zone, 1, 2), minutes = Digits(zone, 4, 2);
        // The length is tested first, so zone[3] is never read past the end.
        if (zone.size() != 6 || (zone[0] != '+' && zone[0] != '-') || zone[3] != ':' || hours < 0 || hours > 14 ||
            minutes < 0 || minutes > 59)
            return std::nullopt;
        time.offsetMinutes = (zone[0] == '-' ? -1 : 1) * (hours * 60 + minutes);
    }
    using namespace std::chrono;
    const year_month_day date{year{time.year}, month{unsigned(time.month)}, day{unsigned(time.day)}};
    // A missing digit left -1 in its field. Year and ticks need their own tests, since chrono
    // accepts negative years and never sees the ticks; ok() also refuses days such as 30 February.
    if (time.year < 0 || time.ticks < 0 || !date.ok() || time.hour < 0 || time.hour > 23 || time.minute < 0 ||
        time.minute > 59 || time.second < 0 || time.second > 59)
        return std::nullopt;
    return time;
}

std::string SortableText(const CalendarTime& time) {
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}Z", time.year, time.month, time.day, time.hour, time.minute,
                       time.second);
}

}  // namespace engine
