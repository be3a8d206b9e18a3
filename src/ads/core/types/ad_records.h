#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "ads/core/types/ad_enums.h"
#include "ads/core/types/ad_request_args.h"
#include "ads/core/types/ad_time.h"
#include "engine/registry/ordered_map.h"

// The three records that travel with every ad event. They are shared by reference (std::shared_ptr) and mutable:
// the port that loads an ad hands the same AdInfoArgs to every event about it, and later writers (a paid event, a
// reward) change it in place, so subscribers see the newest state. Main thread only, like the events.

namespace game::TrevikGames::TrevikAds {

namespace detail {
/// The general value conversion of the extras: number to number, text to number or bool, bool to number, anything
/// listed to text. False when the stored value is none of those or does not convert.
bool ConvertExtra(const std::any& stored, bool& out);
bool ConvertExtra(const std::any& stored, int32_t& out);
bool ConvertExtra(const std::any& stored, int64_t& out);
bool ConvertExtra(const std::any& stored, float& out);
bool ConvertExtra(const std::any& stored, double& out);
bool ConvertExtra(const std::any& stored, std::string& out);
template <class T>
bool ConvertExtra(const std::any&, T&) {
    return false;  // other types are only ever answered when stored as exactly that type
}
}  // namespace detail

/// Free values by key, in the order they were first added; none until the first AddExtra.
class AdExtras {
public:
    using Map = engine::OrderedMap<std::string, std::any>;

    /// Adds the key, or replaces its value in place.
    void AddExtra(const std::string& key, std::any value);
    /// The stored value as a T (converted when it is another type), or `defaultValue`. Never throws.
    template <class T>
    T GetExtra(const std::string& key, T defaultValue) const {
        T value{};
        return TryGetExtra(key, value) ? value : defaultValue;
    }
    /// False, with `value` at T's default, when the key is missing or its value does not convert.
    template <class T>
    bool TryGetExtra(const std::string& key, T& value) const {
        value = T{};
        const std::any* stored = Find(key);
        if (!stored) return false;
        if (const T* exact = std::any_cast<T>(stored)) {
            value = *exact;
            return true;
        }
        T converted{};
        if (!detail::ConvertExtra(*stored, converted)) return false;
        value = std::move(converted);
        return true;
    }
    /// Null until the first AddExtra.
    const Map* Extras() const { return _extras ? &*_extras : nullptr; }

private:
    const std::any* Find(const std::string& key) const;
    std::optional<Map> _extras;
};

/// One revenue report of an ad: the estimate made at load, or a paid event while it showed.
class AdRevenue : public AdExtras {
public:
    std::string AdUnitId;
    /// The network's label for how exact the value is.
    std::string PrecisionType;
    /// Millionths of the currency unit.
    double RevenueMicros = 0.0;
    /// The network or mediated source that served the ad.
    std::string NetworkName;
};
using AdRevenuePtr = std::shared_ptr<AdRevenue>;

/// One loaded ad, from the moment it enters a port's cache until it closes.
class AdInfoArgs : public AdExtras {
public:
    AdRequestPtr Request;
    AdRevenuePtr EstimatedRev;
    /// The latest paid event while the ad showed; null until one arrives.
    AdRevenuePtr ConfirmRev;
    AdTime RequestTime = kMinAdTime;  // when the successful attempt was requested
    AdTime LoadedTime = kMinAdTime;
    AdTime ExpiredTime = kMinAdTime;  // invalid from this instant on
    AdTime ShowTime = kMinAdTime;     // when last handed to the show port
    float LoadedDuration = 0.0f;      // seconds from RequestTime to LoadedTime
    int32_t TryLoadAttempts = 0;      // 1 when the first attempt succeeded

    AdFormat Format() const { return Request ? Request->Format() : AdFormat::None; }
    AdsNetwork Network() const { return Request ? Request->Network() : AdsNetwork::None; }
    /// The placement it was shown for, else the request's, else empty.
    std::string PlacementId() const;
    void SetPlacementId(std::string placementId) { _placementId = std::move(placementId); }
    /// The estimate's unit id, else the confirmed revenue's, else empty.
    std::string AdUnitId() const;

private:
    std::optional<std::string> _placementId;  // none until shown
};
using AdInfoPtr = std::shared_ptr<AdInfoArgs>;

/// One load or display failure. The network wrapper fills network, format, unit id and message; the port adds the
/// attempt's duration and number (load) or the placement (display) before raising the event.
class AdErrorArgs {
public:
    std::string PlacementId;
    AdFormat Format = AdFormat::None;
    AdsNetwork Network = AdsNetwork::None;
    std::string AdUnitId;
    float LoadedDuration = 0.0f;  // seconds
    std::string ErrorMessage;
    int32_t TryAttempts = 0;
};
using AdErrorPtr = std::shared_ptr<AdErrorArgs>;

}  // namespace game::TrevikGames::TrevikAds
