#pragma once

#include <string>
#include <string_view>

#include "engine/text/format.h"

namespace game {

/// The run's calendar clock as local fields with their offset from UTC.
engine::CalendarTime LocalNow();

/// A date and time written with a custom pattern: yyyy, yy, MM, M, dd, d, HH, H, hh, h, mm, m, ss, s, f to fffffff
/// (fractions of the second, cut), tt (AM/PM), 'quoted' literals and \-escaped characters; anything else is
/// copied. "HH:mm:ss.fff" gives "08:15:00.123".
std::string FormatDateTime(const engine::CalendarTime& time, std::string_view pattern);

}  // namespace game
