#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "ads/core/ports/ad_port_interfaces.h"
#include "ads/core/ports/port_state.h"
#include "engine/task/cancellation.h"
#include "engine/task/task.h"

namespace game::TrevikGames::TrevikAds {

/// The part of every format port that does not depend on the request type: the cache of loaded ads, one load
/// chain with automatic reloads under back-off, the show state, expiry, and the awaitable loads. It calls no
/// network: the per-format ports ask their network and feed its answers back through the protected operations.
///
/// Threads: everything runs on the main thread except the cache queries (HasReadyAd, CachedCount, GetCachedAds),
/// which take `_gate` and may be called from anywhere. `_gate` guards the cache list and nothing else.
///
/// Time: the reload back-off waits real time and the awaited load polls unscaled time, so both go on at time
/// scale 0; the load time-out and ad expiry read the calendar (engine::Clock::Now).
class AdFormatPortBase : public IAdFormatPort, public IAdFormatPortDiagnostics {
public:
    /// A null setting means the authored defaults.
    explicit AdFormatPortBase(std::shared_ptr<const AdFormatSetting> setting);
    ~AdFormatPortBase() override;
    AdFormatPortBase(const AdFormatPortBase&) = delete;
    AdFormatPortBase& operator=(const AdFormatPortBase&) = delete;

    AdFormat Format() const override = 0;
    const AdFormatSetting& Setting() const override { return *_setting; }
    /// The network of the current chain's request; None before the first load.
    AdsNetwork Network() const override { return _loadPort.Network(); }
    bool IsAdShowing() const override { return _showPort.Status == ShowStatus::Showing; }
    int32_t CachedCount() const override;
    std::vector<AdInfoPtr> GetCachedAds() const override;
    std::any GetLoadSnapshot() const override { return GetLoadPortSnapshot(); }
    std::any GetShowSnapshot() const override { return GetShowPortSnapshot(); }

    /// At least one ad is cached; expired ads that no load or show has dropped yet count.
    bool HasReadyAd() const;
    /// Nothing is showing (Idle or Hidden).
    bool CanShowAd() const { return _showPort.StatusCanShow(); }

    /// Hands the oldest cached ad to the show port. `onAdClosed` (may be null) gets false at once when nothing is
    /// cached or an ad already shows, else true or false when the network reports the outcome. Calls no network.
    virtual void Show(const std::string& placementId, AdClosedCallback onAdClosed);

protected:
    /// The typed Load of AdFormatPort<T>: reloads and the awaitable loads go through it.
    virtual void LoadRequest(AdRequestPtr request) = 0;

    /// Starts or continues an attempt: drops expired ads; stops when ValidLoad fails; a new chain (status not
    /// Reload) stores `request`, a scheduled reload keeps the chain's own; then the attempt count grows.
    void BaseLoad(AdRequestPtr request);
    /// Fewer ads cached than the capacity (expired ones count) and the chain is idle or due for a reload.
    bool ValidLoad() const;
    /// The unit id for the attempt about to be made: the chain's network, this format, the attempt number.
    std::string GetAdUnitId2Load() const;
    /// A blank id fails the attempt (the reload rule applies) without any event.
    bool ValidateLoadAdUnitId(const std::string& adUnitId);
    /// The network loaded an ad: it joins the end of the cache (even over capacity: a late answer still counts)
    /// and is returned for the Loaded event. `rev` must carry the unit id that loaded it.
    AdInfoPtr Loaded(AdRevenuePtr rev);
    /// The attempt failed: a reload after min(2^attempt, cap) s while the chain may go on, else the chain ends.
    void LoadFailed();
    /// A blank id fails the show.
    bool ValidateShowAdUnitId(const std::string& adUnitId);
    /// The shown ad leaves the cache and the show's callback gets false. No load follows.
    virtual void ShowFailed();
    /// A showing view becomes hidden; it stays cached and the next Show puts it back.
    virtual void Hidden();
    /// The shown ad leaves the cache, the show's callback gets true, and the next load starts when the setting
    /// asks for it. Nothing happens when no ad is shown (a late or repeated close).
    virtual void AdClose();

    LoadPortSnapshot GetLoadPortSnapshot() const { return LoadPortSnapshot::Of(_loadPort); }
    ShowPortSnapshot GetShowPortSnapshot() const { return ShowPortSnapshot::Of(_showPort); }
    void ClearCachedAds();
    /// When the current attempt was requested (load errors measure their duration from it).
    AdTime AttemptRequestTime() const { return _loadPort.RequestTime; }
    int32_t AttemptNumber() const { return _loadPort.TryAttempts; }
    /// The request of the chain in progress (null after a reset).
    const AdRequestPtr& ChainRequestAny() const { return _loadPort.Request; }

    /// One load, waiting until the chain settles (true when an ad is then cached). False at once when ValidLoad
    /// fails, so of two calls only the first waits. Each attempt in flight longer than LoadTimeoutSeconds counts as
    /// failed and ends the wait. Also ends, true, when a due reload is refused because the cache filled meanwhile.
    engine::Task<bool> LoadAsyncAny(AdRequestPtr request, engine::CancellationToken token);
    /// Loads until the cache holds PreloadCapacity ads, backing off 1, 2, 4, 8, 16, then 30 s of real time after
    /// failed loads. Completes only with true, or with TaskCanceled.
    engine::Task<bool> LoadFullCapacityAsyncAny(AdRequestPtr request, engine::CancellationToken token);

private:
    void RemoveInvalidAd();
    void RemoveShownAd();
    void ScheduleReload(float waitSeconds);
    engine::Task<> Co_Reload(float waitSeconds);
    bool CacheFull() const;

    std::vector<AdInfoPtr> _loaded;      // oldest first
    mutable std::recursive_mutex _gate;  // the show callback of an empty cache runs under it and may re-enter
    LoadPort _loadPort;
    ShowPort _showPort;
    std::shared_ptr<const AdFormatSetting> _setting;
    // Pending reloads, stopped with the port. Usually one; a late failure during a back-off adds a second.
    std::vector<engine::Task<>> _reloads;
};

/// A format port over requests of type T (an IAdRequestArgs record).
template <class T>
class AdFormatPort : public AdFormatPortBase {
public:
    using Request = std::shared_ptr<const T>;
    using AdFormatPortBase::AdFormatPortBase;

    /// Starts a load (see BaseLoad); the per-format ports override it to ask their network.
    virtual void Load(Request request) { BaseLoad(std::move(request)); }
    engine::Task<bool> LoadAsync(Request request, engine::CancellationToken token = {}) {
        return LoadAsyncAny(std::move(request), std::move(token));
    }
    engine::Task<bool> LoadFullCapacityAsync(Request request, engine::CancellationToken token = {}) {
        return LoadFullCapacityAsyncAny(std::move(request), std::move(token));
    }

protected:
    void LoadRequest(AdRequestPtr request) final { Load(std::dynamic_pointer_cast<const T>(request)); }
};

}  // namespace game::TrevikGames::TrevikAds
