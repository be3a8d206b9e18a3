#pragma once

#include <chrono>

#include "engine/time/clock.h"

// Calendar arithmetic of the ads layer. Ad records start at the minimum date-time, and "minimum minus now" in the
// clock's own ticks overflows, so every difference and sum here goes through double seconds and saturates.

namespace game::TrevikGames::TrevikAds {

using AdTime = engine::Clock::Calendar;

/// The minimum date-time: "not yet" in every time field of an ad record.
inline constexpr AdTime kMinAdTime = AdTime::min();

/// The run's calendar (engine::Clock::Now). Main thread only.
AdTime AdNow();
/// `to` minus `from` in seconds, fractional; never overflows.
double SecondsBetween(AdTime from, AdTime to);
/// `from` plus `seconds`, clamped to the representable range.
AdTime AddSeconds(AdTime from, double seconds);
/// min(2^exponent, cap) for any exponent (a negative one counts as 0).
double PowerOfTwoCapped(int exponent, double cap);

}  // namespace game::TrevikGames::TrevikAds
