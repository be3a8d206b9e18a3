#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Number and date text for the game's patterns. Nothing here reads the C or C++ locale: a player's system language
// never turns "1.5" into "1,5" nor changes what a saved file means.

/// Halves go to the even neighbour (2.5 -> 2, 3.5 -> 4), as game arithmetic expects. NaN gives 0; values past the
/// int range are clamped.
int RoundToInt(float value);

/// Fixed decimals ("F2" is Fixed(v, 2)). The exact binary value is rounded, an exact half away from zero
/// (0.125 -> "0.13"); a result that rounds to zero carries no minus sign. Decimals are clamped to 0..15.
std::string Fixed(double value, int decimals);

/// Group separators every three digits ("N0": 1234 -> "1,234"); the double overload rounds like Fixed.
std::string Grouped(std::int64_t value);
std::string Grouped(double value, int decimals);

/// At least `digits` digits, zeros in front ("00": 5 -> "05", -5 -> "-05").
std::string Padded(std::int64_t value, int digits);

/// "mm:ss" from seconds, whole seconds dropped toward zero (75.4 -> "01:15"); negative counts as 0. Minutes keep
/// growing past 59 (3600 s -> "60:00").
std::string TimerText(double seconds);

/// The shortest text that reads back as the same float: "0.283", "1", "1.5", "1e+20", "NaN", "Infinity".
std::string ShortestText(float value);

/// Whole number with optional blanks around it and a sign ("  -12 "); no separators, no decimals. Empty on
/// anything else or outside the 32-bit range.
std::optional<std::int32_t> ParseInt(std::string_view text);

/// Float with blanks around it, sign, group separators in the whole part ("1,000.5"), decimals and an exponent;
/// also "NaN", "Infinity" and "-Infinity". Too large gives infinity, too small gives zero.
std::optional<float> ParseFloat(std::string_view text);

/// A calendar moment as the clock hands it over: local fields plus their offset from UTC.
struct CalendarTime {
    int year = 1970, month = 1, day = 1;  // month and day from 1
    int hour = 0, minute = 0, second = 0;
    int ticks = 0;          // within the second, in 100 ns steps (0..9'999'999)
    int offsetMinutes = 0;  // local minus UTC, e.g. +420 for UTC+07:00
};

/// Fields of a moment given in 100 ns steps since 1970-01-01 UTC, shown at that offset.
CalendarTime CalendarFromUnixTicks(std::int64_t unixTicks, int offsetMinutes);
/// The inverse: 100 ns steps since 1970-01-01 UTC.
std::int64_t UnixTicks(const CalendarTime& time);

std::string DateStamp(const CalendarTime& time);  // "yyyyMMdd": "20261229"
std::string ClockText(const CalendarTime& time);  // "HH:mm:ss.fff": "08:15:00.123", milliseconds cut, not rounded
/// "O": "2026-12-29T08:15:00.1234567+07:00". ParseRoundTrip reads it back (also a "Z" suffix as +00:00).
std::string RoundTripText(const CalendarTime& time);
std::optional<CalendarTime> ParseRoundTrip(std::string_view text);
/// "u": "2026-12-29 08:15:00Z". The fields are written as they are; the time is not moved to UTC.
std::string SortableText(const CalendarTime& time);

}  // namespace engine
