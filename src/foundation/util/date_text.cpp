/*
 * Reads the run's clock as local calendar fields and writes calendar fields as text from a
 * pattern. LocalNow takes the UTC offset from the C library and the fields from the clock's own
 * tick count. FormatDateTime depends on its two arguments alone: it walks the pattern in runs of
 * equal characters, and the length of a run picks the width.
 */
#include "foundation/util/date_text.h"

#include <chrono>
#include <ctime>

#include "engine/core/run.h"

namespace game {

engine::CalendarTime LocalNow() {
    const auto now = engine::Run::Current().GetClock().Now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // Counts in units of 100 nanoseconds, so the fraction of the second that time_t drops survives
    // for the f pattern.
    const auto ticks =
        std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>>(now.time_since_epoch())
            .count();
    // tm_gmtoff is in seconds east of UTC, so two hours ahead gives 7200 / 60 = 120 minutes.
    return engine::CalendarFromUnixTicks(ticks, static_cast<int>(local.tm_gmtoff / 60));
}

std::string FormatDateTime(const engine::CalendarTime& time, std::string_view pattern) {
    std::string out;
    for (size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c)
            ++run;
        const auto number = [&](int value, int digits) { out += engine::Padded(value, digits); };
        switch (c) {
            case 'y':
                number(run <= 2 ? time.year % 100 : time.year, static_cast<int>(run <= 2 ? 2 : run));
                break;
            case 'M':
                // Runs longer than two count as two, so "MMM" writes the month number just as "MM"
                // does.
                number(time.month, static_cast<int>(std::min<size_t>(run, 2)));
                break;
            case 'd':
                number(time.day, static_cast<int>(std::min<size_t>(run, 2)));
                break;
            case 'H':
                number(time.hour, static_cast<int>(std::min<size_t>(run, 2)));
                break;
            case 'h':
                // Midnight and noon both show as 12, and 13 becomes 1.
                number(time.hour % 12 == 0 ? 12 : time.hour % 12, static_cast<int>(std::min<size_t>(run, 2)));
                break;
            case 'm':
                number(time.minute, static_cast<int>(std::min<size_t>(run, 2)));
                break;
            case 's':
                number(time.second, static_cast<int>(std::min<size_t>(run, 2)));
                break;
            case 'f': {
                // Dividing cuts from the right without rounding: 1234567 ticks with "fff" lose
                // four digits and leave 123. Runs beyond seven are consumed but still write seven
                // digits.
                const size_t digits = std::min<size_t>(run, 7);
                int value = time.ticks;
                for (size_t k = digits; k < 7; ++k)
                    value /= 10;
                number(value, static_cast<int>(digits));
                break;
            }
            case 't':
                out += time.hour < 12 ? (run == 1 ? "A" : "AM") : (run == 1 ? "P" : "PM");
                break;
            case '\'': {
                const size_t close = pattern.find('\'', i + 1);
                const size_t end = close == std::string_view::npos ? pattern.size() : close;
                out += pattern.substr(i + 1, end - i - 1);
                // The quote moves the index itself, so `continue` must skip the run step below.
                // Without a closing quote the rest of the pattern is literal.
                i = end == pattern.size() ? end : end + 1;
                continue;
            }
            case '\\':
                // A backslash that ends the pattern writes nothing, and the step of two then ends
                // the loop.
                if (i + 1 < pattern.size()) out += pattern[i + 1];
                i += 2;
                continue;
            default:
                out.append(run, c);
                break;
        }
        i += run;
    }
    return out;
}

}  // namespace game
