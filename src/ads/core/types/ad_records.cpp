/*
 * Implements the loosely typed extras and the fallback lookups of the ad records.
 * AdExtras::TryGetExtra first tries the exact stored type and calls ConvertExtra only when that
 * fails. Each listed overload then has Look reduce the std::any to a Seen, and turns that into the
 * wanted type or reports false. Failure is a return value throughout, which lets GetExtra fall
 * back to its default.
 */
#include "ads/core/types/ad_records.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <limits>

#include "foundation/config/config_converters.h"

namespace game::TrevikGames::TrevikAds {

namespace {

// What a stored extra is, seen as one of the three kinds the conversion knows.
struct Seen {
    enum class Kind { Other, Bool, Number, Text } kind = Kind::Other;
    bool flag = false;
    double number = 0.0;
    // Set for stored integers; `whole` then holds the exact value, because a double loses
    // precision above 2^53 (9007199254740993 would become 9007199254740992).
    bool integral = false;
    int64_t whole = 0;
    std::string text;
};

// The pointer form of any_cast gives null unless the type matches exactly, with no promotion. An
// empty std::any, an unsigned integer or a string_view therefore stays Kind::Other, and the listed
// conversions refuse it.
Seen Look(const std::any& stored) {
    Seen seen;
    auto number = [&](double value, bool integral, int64_t whole) {
        seen.kind = Seen::Kind::Number;
        seen.number = value;
        seen.integral = integral;
        seen.whole = whole;
    };
    if (const bool* b = std::any_cast<bool>(&stored)) {
        seen.kind = Seen::Kind::Bool;
        seen.flag = *b;
    } else if (const int32_t* i = std::any_cast<int32_t>(&stored)) {
        number(*i, true, *i);
    } else if (const int64_t* l = std::any_cast<int64_t>(&stored)) {
        number(static_cast<double>(*l), true, *l);
    } else if (const float* f = std::any_cast<float>(&stored)) {
        number(*f, false, 0);
    } else if (const double* d = std::any_cast<double>(&stored)) {
        number(*d, false, 0);
    } else if (const std::string* s = std::any_cast<std::string>(&stored)) {
        seen.kind = Seen::Kind::Text;
        seen.text = *s;
    } else if (const char* const* c = std::any_cast<const char*>(&stored)) {
        seen.kind = Seen::Kind::Text;
        // A null C string counts as empty text, since building a std::string from null is
        // undefined.
        seen.text = *c ? *c : "";
    }
    return seen;
}

bool ParseWhole(std::string_view text, int64_t& out) {
    text = Core::detail::TrimBlanks(text);
    // from_chars does not accept a leading plus sign, so it is dropped here: "+12" gives 12.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The end check refuses trailing text: "12abc" and "2.5" both stop early. `out` may already be
    // written by then, so callers pass a local.
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

bool ParseReal(std::string_view text, double& out) {
    text = Core::detail::TrimBlanks(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    // from_chars also reads "inf" and "nan"; the finite check turns them down.
    return error == std::errc() && end == text.data() + text.size() && !text.empty() && std::isfinite(out);
}

template <class I>
bool ToWhole(const Seen& seen, I& out) {
    int64_t whole = 0;
    switch (seen.kind) {
        case Seen::Kind::Bool:
            out = seen.flag ? 1 : 0;
            return true;
        case Seen::Kind::Number:
            if (seen.integral) {
                whole = seen.whole;
            } else {
                if (!std::isfinite(seen.number)) return false;
                // With the default rounding mode 2.5 gives 2 and 3.5 gives 4.
                const double rounded = std::nearbyint(seen.number);  // halves to even
                // Casting a double outside the int64_t range is undefined. The limit sits a little
                // below the true maximum of about 9.223e18, which a double cannot hold exactly.
                if (rounded < -9.2e18 || rounded > 9.2e18) return false;
                whole = static_cast<int64_t>(rounded);
            }
            break;
        case Seen::Kind::Text:
            if (!ParseWhole(seen.text, whole)) return false;
            break;
        case Seen::Kind::Other:
            return false;
    }
    // Refuses instead of wrapping: a stored 3000000000 does not convert to int32_t.
    if (whole < std::numeric_limits<I>::min() || whole > std::numeric_limits<I>::max()) return false;
    out = static_cast<I>(whole);
    return true;
}

template <class R>
bool ToReal(const Seen& seen, R& out) {
    double value = 0.0;
    switch (seen.kind) {
        case Seen::Kind::Bool:
            value = seen.flag ? 1.0 : 0.0;
            break;
        case Seen::Kind::Number:
            // A stored NaN or infinity passes through here, unlike in ToWhole.
            value = seen.integral ? static_cast<double>(seen.whole) : seen.number;
            break;
        case Seen::Kind::Text:
            if (!ParseReal(seen.text, value)) return false;
            break;
        case Seen::Kind::Other:
            return false;
    }
    out = static_cast<R>(value);
    return true;
}

}  // namespace

namespace detail {

bool ConvertExtra(const std::any& stored, bool& out) {
    const Seen seen = Look(stored);
    switch (seen.kind) {
        case Seen::Kind::Bool:
            out = seen.flag;
            return true;
        case Seen::Kind::Number:
            // A non-zero fraction such as 0.3 is true, and so is NaN.
            out = seen.integral ? seen.whole != 0 : seen.number != 0.0;
            return true;
        case Seen::Kind::Text:
            return Core::BoolConverter{}.TryConvert(seen.text, out);
        case Seen::Kind::Other:
            return false;
    }
    return false;
}
bool ConvertExtra(const std::any& stored, int32_t& out) {
    return ToWhole(Look(stored), out);
}
bool ConvertExtra(const std::any& stored, int64_t& out) {
    return ToWhole(Look(stored), out);
}
bool ConvertExtra(const std::any& stored, float& out) {
    return ToReal(Look(stored), out);
}
bool ConvertExtra(const std::any& stored, double& out) {
    return ToReal(Look(stored), out);
}
bool ConvertExtra(const std::any& stored, std::string& out) {
    const Seen seen = Look(stored);
    switch (seen.kind) {
        case Seen::Kind::Bool:
            out = seen.flag ? "True" : "False";
            return true;
        case Seen::Kind::Number:
            // A float was widened to double in Look, so its text shows the widened digits: 0.1f
            // becomes "0.10000000149011612".
            out = seen.integral ? std::to_string(seen.whole) : fmt::format("{}", seen.number);
            return true;
        case Seen::Kind::Text:
            out = seen.text;
            return true;
        case Seen::Kind::Other:
            return false;
    }
    return false;
}

}  // namespace detail

void AdExtras::AddExtra(const std::string& key, std::any value) {
    // The guard matters: emplace on a filled optional would destroy the extras stored so far.
    if (!_extras) _extras.emplace();
    _extras->Set(key, std::move(value));
}

const std::any* AdExtras::Find(const std::string& key) const {
    // Null covers both no map yet and an unknown key, which TryGetExtra treats alike.
    return _extras ? _extras->Find(key) : nullptr;
}

std::string AdInfoArgs::PlacementId() const {
    // A placement that was set wins even when it is empty; the request is asked only if none was
    // ever set.
    if (_placementId) return *_placementId;
    if (Request) return Request->PlacementId();
    return {};
}

std::string AdInfoArgs::AdUnitId() const {
    // Unlike PlacementId, an empty id counts as missing here, so an estimate without a unit id
    // falls through to the confirmed revenue.
    if (EstimatedRev && !EstimatedRev->AdUnitId.empty()) return EstimatedRev->AdUnitId;
    if (ConfirmRev && !ConfirmRev->AdUnitId.empty()) return ConfirmRev->AdUnitId;
    return {};
}

}  // namespace game::TrevikGames::TrevikAds
