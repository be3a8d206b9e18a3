/*
 * Runs one load chain and one show at a time over a shared list of cached ads. A load passes the
 * capacity and status checks and goes out through the derived port's Load; the answer comes back
 * as Loaded, which caches the ad, or as LoadFailed, which schedules another attempt or ends the
 * chain. Show lends the oldest ad to the show port, and ShowFailed or AdClose takes it out of the
 * list. The awaitable loads poll the chain's status instead of receiving a callback.
 */
#include "ads/core/ports/ad_format_port.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "ads/core/units/network_factory.h"
#include "engine/task/waits.h"

namespace game::TrevikGames::TrevikAds {

namespace {
// Empty text counts as blank, since all_of holds for no characters. The unsigned char parameter
// keeps isspace defined for bytes above 127.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}
}  // namespace

AdFormatPortBase::AdFormatPortBase(std::shared_ptr<const AdFormatSetting> setting)
    : _setting(setting ? std::move(setting) : std::make_shared<const AdFormatSetting>()) {
    // The retry and time-out values are copied into the ports once, here; the capacity and the
    // expiry hours are read from _setting at each use.
    _loadPort.MaxWaitToReloadTime = _setting->MaxWaitToReloadTime();
    _loadPort.MaxReloadAttempts = _setting->MaxReloadAttempts();
    _loadPort.ReloadIfLoadedFail = _setting->ReloadIfLoadedFail();
    _loadPort.LoadTimeoutSeconds = _setting->LoadTimeoutSeconds();
    _loadPort.Status = LoadStatus::Ready2Load;
    _showPort.Status = ShowStatus::Idle;
    _showPort.ReloadAfterShow = _setting->ReloadAfterShow();
}

AdFormatPortBase::~AdFormatPortBase() {
    // A pending reload would resume into a port that is gone.
    for (auto& reload : _reloads)
        if (!reload.IsDone()) reload.Stop();
}

int32_t AdFormatPortBase::CachedCount() const {
    std::lock_guard lock(_gate);
    return static_cast<int32_t>(_loaded.size());
}

std::vector<AdInfoPtr> AdFormatPortBase::GetCachedAds() const {
    std::lock_guard lock(_gate);
    return _loaded;
}

bool AdFormatPortBase::HasReadyAd() const {
    std::lock_guard lock(_gate);
    return !_loaded.empty();
}

void AdFormatPortBase::ClearCachedAds() {
    std::lock_guard lock(_gate);
    _loaded.clear();
}

// The signed comparison makes a capacity of zero or less count as full, so no load starts then.
bool AdFormatPortBase::CacheFull() const {
    std::lock_guard lock(_gate);
    return static_cast<int64_t>(_loaded.size()) >= _setting->PreloadCapacity();
}

bool AdFormatPortBase::ValidLoad() const {
    return !CacheFull() && (_loadPort.Status == LoadStatus::Ready2Load || _loadPort.Status == LoadStatus::Reload);
}

void AdFormatPortBase::BaseLoad(AdRequestPtr request) {
    // Expired ads go first because they count against the capacity: with room for one ad, a single
    // expired one would block the load.
    RemoveInvalidAd();
    if (!ValidLoad()) return;
    if (_loadPort.Status != LoadStatus::Reload) {
        _loadPort.ResetPort();
        _loadPort.Request = std::move(request);
    }
    _loadPort.Load();
}

std::string AdFormatPortBase::GetAdUnitId2Load() const {
    return NetworkFactory::GetAdUnitId(_loadPort.Network(), Format(), _loadPort.TryAttempts);
}

bool AdFormatPortBase::ValidateLoadAdUnitId(const std::string& adUnitId) {
    if (!IsBlank(adUnitId)) return true;
    LoadFailed();
    return false;
}

AdInfoPtr AdFormatPortBase::Loaded(AdRevenuePtr rev) {
    _loadPort.Loaded();
    auto ad = std::make_shared<AdInfoArgs>();
    ad->Request = _loadPort.Request;
    ad->RequestTime = _loadPort.RequestTime;
    ad->LoadedTime = _loadPort.LoadedTime;
    // An expiry of 4 hours gives a time 14400 s after loading; RemoveInvalidAd drops the ad from
    // that very moment on.
    ad->ExpiredTime = AddSeconds(_loadPort.LoadedTime, static_cast<double>(_setting->AdExpiredHours()) * 3600.0);
    ad->LoadedDuration = _loadPort.RequestDuration();
    ad->EstimatedRev = std::move(rev);
    ad->TryLoadAttempts = _loadPort.TryAttempts;
    {
        std::lock_guard lock(_gate);
        _loaded.push_back(ad);
    }
    return ad;
}

void AdFormatPortBase::LoadFailed() {
    // While the chain may go on, the port's own LoadFailed is not called: Co_Reload sets the
    // status to Waiting, and the stored request serves the next attempt.
    if (_loadPort.CanReload()) {
        ScheduleReload(_loadPort.WaitNextLoad());
        return;
    }
    _loadPort.LoadFailed();
}

void AdFormatPortBase::ScheduleReload(float waitSeconds) {
    // A finished one may be the caller (its Load failed at once): dropping it then detaches it, at its very end.
    std::erase_if(_reloads, [](const engine::Task<>& reload) { return reload.IsDone(); });
    _reloads.push_back(Co_Reload(waitSeconds));
}

engine::Task<> AdFormatPortBase::Co_Reload(float waitSeconds) {
    _loadPort.Status = LoadStatus::Waiting;
    // Cut to whole milliseconds, with a negative wait taken as none: 1.2345 s becomes 1.234 s.
    const double milliseconds = std::floor(std::max(0.0, static_cast<double>(waitSeconds) * 1000.0));
    co_await engine::DelayRealtime(milliseconds / 1000.0);
    // Must come before LoadRequest: ValidLoad refuses a chain that is still Waiting, and Reload
    // tells BaseLoad to keep the request and the attempt count.
    _loadPort.Status = LoadStatus::Reload;
    LoadRequest(_loadPort.Request);
}

void AdFormatPortBase::RemoveInvalidAd() {
    const AdTime now = AdNow();
    std::lock_guard lock(_gate);
    // Going from the back, an erase moves only entries that were already checked.
    for (size_t i = _loaded.size(); i-- > 0;)
        if (!_loaded[i] || _loaded[i]->ExpiredTime <= now) _loaded.erase(_loaded.begin() + static_cast<ptrdiff_t>(i));
}

void AdFormatPortBase::Show(const std::string& placementId, AdClosedCallback onAdClosed) {
    RemoveInvalidAd();
    if (!_showPort.StatusCanShow()) {
        if (onAdClosed) onAdClosed(false);
        return;
    }
    AdInfoPtr ad;
    {
        std::lock_guard lock(_gate);
        if (_loaded.empty()) {
            if (onAdClosed) onAdClosed(false);  // under the lock, hence the recursive mutex
            return;
        }
        ad = _loaded.front();  // it stays cached while it shows
    }
    ad->SetPlacementId(placementId);
    _showPort.OnAdClose = std::move(onAdClosed);
    _showPort.Show(placementId, std::move(ad));
}

bool AdFormatPortBase::ValidateShowAdUnitId(const std::string& adUnitId) {
    if (!IsBlank(adUnitId)) return true;
    ShowFailed();
    return false;
}

// Matches by pointer. The ad may already have left the list, for example when it expired during
// its show and a load dropped it; then nothing is erased.
void AdFormatPortBase::RemoveShownAd() {
    if (!_showPort.AdInfo) return;
    std::lock_guard lock(_gate);
    const auto found = std::find(_loaded.begin(), _loaded.end(), _showPort.AdInfo);
    if (found != _loaded.end()) _loaded.erase(found);
}

void AdFormatPortBase::ShowFailed() {
    // Before ShowFail, while the show port still names the ad; the callback then finds it gone
    // from the cache.
    RemoveShownAd();
    _showPort.ShowFail();
}

void AdFormatPortBase::Hidden() {
    _showPort.Hidden();
}

void AdFormatPortBase::AdClose() {
    // A close with no shown ad (after a show failure, or twice) has nothing to close: no callback, no load.
    if (!_showPort.AdInfo) return;
    RemoveShownAd();
    // Taken before ShowSuccess, because the reload below needs the request after the show port has
    // let go of the ad.
    const AdRequestPtr request = _showPort.AdInfo->Request;
    _showPort.ShowSuccess();
    if (_showPort.ReloadAfterShow) LoadRequest(request);
}

engine::Task<bool> AdFormatPortBase::LoadAsyncAny(AdRequestPtr request, engine::CancellationToken token) {
    if (!ValidLoad()) co_return false;
    LoadRequest(std::move(request));
    LoadStatus observedStatus = _loadPort.Status;
    AdTime observedAt = AdNow();
    while (_loadPort.Status != LoadStatus::Ready2Load) {
        token.ThrowIfCancellationRequested();
        const LoadStatus status = _loadPort.Status;
        if (status != observedStatus) {
            // The time-out runs from the last status change seen, so each attempt gets the full
            // time and the back-off between attempts does not count.
            observedStatus = status;
            observedAt = AdNow();
        }
        // A late answer filled the cache while a reload was due: that reload is refused and the chain would sit in
        // Reload until some later load, so the ad that is ready ends the wait.
        if (status == LoadStatus::Reload && CacheFull()) break;
        const double timeout = _loadPort.LoadTimeoutSeconds;
        if (timeout > 0 && status == LoadStatus::Loading && SecondsBetween(observedAt, AdNow()) >= timeout) {
            LoadFailed();  // the attempt counts as failed; the chain goes on without us
            break;
        }
        co_await engine::DelayUnscaled(0.1, token);
    }
    // Answers for the cache, not for this load: an ad cached earlier gives true even when the load
    // failed.
    co_return HasReadyAd();
}

engine::Task<bool> AdFormatPortBase::LoadFullCapacityAsyncAny(AdRequestPtr request, engine::CancellationToken token) {
    int consecutiveFailures = 0;
    for (;;) {
        token.ThrowIfCancellationRequested();
        {
            std::lock_guard lock(_gate);
            if (static_cast<int64_t>(_loaded.size()) >= _setting->PreloadCapacity()) co_return true;
        }
        // LoadAsyncAny returns false at once while a chain is loading or waiting; without this
        // wait that refusal would count as a failed load and lengthen the back-off.
        co_await engine::WaitUntil(
            [this] { return _loadPort.Status == LoadStatus::Ready2Load || _loadPort.Status == LoadStatus::Reload; },
            token);
        const bool loaded = co_await LoadAsyncAny(request, token);
        if (loaded) {
            consecutiveFailures = 0;
        } else {
            // The count is raised after the wait, so the first failure waits 2^0 = 1 s; the sixth
            // would wait 32 s and is held to 30.
            co_await engine::DelayRealtime(PowerOfTwoCapped(consecutiveFailures, 30.0), token);
            // The wait has long reached its cap by 1000, so stopping there changes no delay and
            // keeps the counter from overflowing.
            if (consecutiveFailures < 1000) ++consecutiveFailures;
        }
    }
}

}  // namespace game::TrevikGames::TrevikAds
