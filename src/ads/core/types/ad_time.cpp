#include "ads/core/types/ad_time.h"

#include <algorithm>
#include <cmath>

#include "engine/core/run.h"

namespace game::TrevikGames::TrevikAds {

namespace {
double ToSeconds(AdTime time) {
    return std::chrono::duration<double>(time.time_since_epoch()).count();
}
}  // namespace

AdTime AdNow() {
    return engine::Run::Current().GetClock().Now();
}

double SecondsBetween(AdTime from, AdTime to) {
    return ToSeconds(to) - ToSeconds(from);
}

AdTime AddSeconds(AdTime from, double seconds) {
    if (std::isnan(seconds)) return from;
    // A second of margin: the limits themselves do not convert back exactly.
    const double low = ToSeconds(AdTime::min()) + 1.0, high = ToSeconds(AdTime::max()) - 1.0;
    const double target = ToSeconds(from) + seconds;
    if (target >= high) return AdTime::max();
    if (target <= low) return AdTime::min();
    using Seconds = std::chrono::duration<double>;
    // A step of up to a few decades keeps the clock's full precision; a longer one is made from the target.
    if (std::abs(seconds) < 1e9) return from + std::chrono::duration_cast<AdTime::duration>(Seconds(seconds));
    return AdTime(std::chrono::duration_cast<AdTime::duration>(Seconds(target)));
}

double PowerOfTwoCapped(int exponent, double cap) {
    if (exponent <= 0) return std::min(1.0, cap);
    if (exponent >= 1000) return cap;  // 2^1000 is still finite, but nothing needs more
    return std::min(std::ldexp(1.0, exponent), cap);
}

}  // namespace game::TrevikGames::TrevikAds
