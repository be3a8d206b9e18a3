#pragma once

#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "ads/core/types/ad_records.h"
#include "engine/core/event.h"
#include "sdk/mobile_ads.h"

// What every AdMob wrapper builds from the SDK's answers: the revenue and error records of the ads layer, and the
// ad's adapter name and response id read defensively (the SDK may have no answer or throw while reading one).

namespace game::TrevikGames::TrevikAds::admob {

/// The ad's response info's mediation adapter class name; empty with no ad, no info, no name, or when reading
/// throws (swallowed).
template <class Ad>
std::string TryGetAdapterName(const Ad* ad) {
    try {
        if (!ad) return {};
        const sdk::mobileads::ResponseInfoPtr info = ad->GetResponseInfo();
        return info ? info->GetMediationAdapterClassName() : std::string();
    } catch (...) {
        return {};
    }
}

/// The same walk, ending in the response id.
template <class Ad>
std::string TryGetResponseId(const Ad* ad) {
    try {
        if (!ad) return {};
        const sdk::mobileads::ResponseInfoPtr info = ad->GetResponseInfo();
        return info ? info->GetResponseId() : std::string();
    } catch (...) {
        return {};
    }
}

/// Calls the ad's Destroy, swallowing what it throws.
template <class Ad>
void DestroyQuietly(Ad* ad) {
    if (!ad) return;
    try {
        ad->Destroy();
    } catch (...) {  // NOLINT(bugprone-empty-catch): an ad that fails to go away is gone for the game all the same
    }
}

/// The estimate made when a load succeeds: "Unknown" precision, no revenue.
AdRevenuePtr LoadedRevenue(const std::string& adUnitId, const std::string& adapterName);
/// A paid event: the value in micros as a double, the precision's name, then the extras "CurrencyCode" and
/// "ResponseId" in that order.
AdRevenuePtr PaidRevenue(const sdk::mobileads::AdValue& value, const std::string& adUnitId,
                         const std::string& adapterName, const std::string& responseId);
/// A load or show failure of the AdMob network; the port fills in the rest.
AdErrorPtr AdmobError(AdFormat format, const std::string& adUnitId, const std::string& message);
/// The SDK error's message, or `fallback` when there is no error.
std::string MessageOf(const sdk::mobileads::AdErrorPtr& error, const std::string& fallback);

/// Lets the SDK's threads reach a wrapper only while it lives. Callbacks run through Run; the wrapper's destructor
/// calls Close, which waits for a callback running on another thread and turns the later ones away.
class CallbackGate {
public:
    template <class Work>
    void Run(Work&& work) {
        std::lock_guard lock(_mutex);
        if (_open) work();
    }
    void Close() {
        std::lock_guard lock(_mutex);
        _open = false;
    }

private:
    std::recursive_mutex _mutex;  // a callback may re-enter (an event raised from inside another)
    bool _open = true;
};

/// A wrapper's subscriptions to the events of its SDK objects. Each is kept while the object it belongs to lives (a
/// paid event may still come after the wrapper freed that object) and ends with the wrapper; ending one waits for
/// its call on an SDK thread. Objects subscribe from SDK threads too, hence the lock.
class Subscriptions {
public:
    void Keep(const std::shared_ptr<void>& owner, engine::Subscription subscription) {
        std::lock_guard lock(_mutex);
        _kept.emplace_back(owner, std::move(subscription));
    }
    /// Ends the subscriptions of objects that are gone. Never inside a gated callback: ending one takes the lock
    /// its calls hold, which come before the gate's.
    void Prune() {
        std::vector<std::pair<std::weak_ptr<void>, engine::Subscription>> ended;
        {
            std::lock_guard lock(_mutex);
            for (auto it = _kept.begin(); it != _kept.end();) {
                if (it->first.expired()) {
                    ended.push_back(std::move(*it));
                    it = _kept.erase(it);
                } else {
                    ++it;
                }
            }
        }
    }

private:
    std::mutex _mutex;
    std::vector<std::pair<std::weak_ptr<void>, engine::Subscription>> _kept;
};

/// A handle shared with the SDK's threads, read and replaced under its own small lock.
template <class T>
class SharedHandle {
public:
    std::shared_ptr<T> Get() const {
        std::lock_guard lock(_mutex);
        return _value;
    }
    /// Stores `value` and returns the one it replaces.
    std::shared_ptr<T> Exchange(std::shared_ptr<T> value) {
        std::lock_guard lock(_mutex);
        _value.swap(value);
        return value;
    }
    /// Stores `value` only when nothing is held; false (nothing changed) otherwise.
    bool SetIfEmpty(const std::shared_ptr<T>& value) {
        std::lock_guard lock(_mutex);
        if (_value) return false;
        _value = value;
        return true;
    }

private:
    mutable std::mutex _mutex;
    std::shared_ptr<T> _value;
};

}  // namespace game::TrevikGames::TrevikAds::admob
