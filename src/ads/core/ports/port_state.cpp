/*
 * Moves the load chain and the shown ad from state to state and copies both into snapshots. An
 * attempt starts with Load and ends in Loaded or LoadFailed, which share one ending that notifies
 * the listener; a show starts with Show and ends in ShowSuccess or ShowFail. Nothing here
 * schedules a retry: the chain only supplies the attempt count and the delay.
 */
#include "ads/core/ports/port_state.h"

#include <utility>

namespace game::TrevikGames::TrevikAds {

float LoadPort::RequestDuration() const {
    return static_cast<float>(SecondsBetween(RequestTime, LoadedTime));
}

// The limits and the OnLoaded listener are kept, so a listener still waiting survives the reset.
void LoadPort::ResetPort() {
    Request.reset();
    TryAttempts = 0;
    RequestTime = kMinAdTime;
    LoadedTime = kMinAdTime;
    Status = LoadStatus::Ready2Load;
    Success.reset();
}

void LoadPort::Load() {
    // Stops at the maximum, because overflowing a signed integer is undefined.
    if (TryAttempts < INT32_MAX) ++TryAttempts;
    RequestTime = AdNow();
    Status = LoadStatus::Loading;
}

void LoadPort::Loaded() {
    EndChain(true);
}

void LoadPort::LoadFailed() {
    EndChain(false);
}

void LoadPort::EndChain(bool success) {
    LoadedTime = AdNow();
    Status = LoadStatus::Ready2Load;
    Success = success;
    // The listener is taken out before it runs, so a new one it registers for the next chain is
    // not cleared.
    if (auto listener = std::exchange(OnLoaded, nullptr)) listener(success);
}

float LoadPort::WaitNextLoad() const {
    // With a cap of 30, attempt 4 gives 16 seconds and attempt 5 gives 30 rather than 32.
    return static_cast<float>(PowerOfTwoCapped(TryAttempts, MaxWaitToReloadTime));
}

void ShowPort::Show(std::string placementId, AdInfoPtr adInfo) {
    AdInfo = std::move(adInfo);
    PlacementId = std::move(placementId);
    Status = ShowStatus::Showing;
    if (AdInfo) AdInfo->ShowTime = AdNow();
}

void ShowPort::Hidden() {
    if (Status == ShowStatus::Showing) Status = ShowStatus::Hidden;
}

void ShowPort::ShowSuccess() {
    // The caller hears the outcome before the reset, so it still sees this show.
    AdClosedCallback callback = OnAdClose;
    if (callback) callback(true);
    ResetPort();
}

void ShowPort::ShowFail() {
    // The caller hears the outcome before the reset, so it still sees this show.
    AdClosedCallback callback = OnAdClose;
    if (callback) callback(false);
    ResetPort();
}

void ShowPort::ResetPort() {
    Status = ShowStatus::Idle;
    PlacementId.clear();
    AdInfo.reset();
    OnAdClose = nullptr;
}

LoadPortSnapshot LoadPortSnapshot::Of(const LoadPort& port) {
    // The values are matched to the snapshot's fields by position, so their order must follow the
    // declaration.
    return {port.Status,     port.Format(),          port.Network(),   port.PlacementId(), port.RequestTime,
            port.LoadedTime, port.RequestDuration(), port.TryAttempts, port.Success};
}

ShowPortSnapshot ShowPortSnapshot::Of(const ShowPort& port) {
    ShowPortSnapshot snapshot;
    snapshot.Status = port.Status;
    snapshot.PlacementId = port.PlacementId;
    snapshot.AdUnitId = port.AdUnitId();
    snapshot.Format = port.Format();
    snapshot.Network = port.Network();
    snapshot.HasAd = static_cast<bool>(port.AdInfo);
    snapshot.AdInfo = port.AdInfo ? port.AdInfo : std::make_shared<AdInfoArgs>();
    return snapshot;
}

}  // namespace game::TrevikGames::TrevikAds
