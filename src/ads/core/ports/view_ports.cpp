/*
 * Carries out the hide, destroy and refresh calls of the view ad ports by pairing a state change
 * in the base port with a call to the network's own override. Where a unit id is needed, it comes
 * from a snapshot of the show port.
 */
#include "ads/core/ports/view_ports.h"

#include <algorithm>
#include <cctype>

#include "ads/core/units/network_factory.h"

namespace game::TrevikGames::TrevikAds {

namespace {
// True for an empty string too. The unsigned char parameter matters, since isspace is undefined
// for negative char values.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}
}  // namespace

void BannerPort::ToggleAutoRefresh(bool isOn) {
    std::string id = GetShowPortSnapshot().AdUnitId;
    if (IsBlank(id)) id = NetworkFactory::GetAdUnitId(AdsNetwork::Max, AdFormat::Banner, 1);
    if (!IsBlank(id)) ToggleAutoRefreshInternal(id, isOn);
}

void BannerPort::ManualRefresh() {
    const ShowPortSnapshot snapshot = GetShowPortSnapshot();
    std::string id = snapshot.AdUnitId;
    if (IsBlank(id)) id = NetworkFactory::GetAdUnitId(snapshot.Network, AdFormat::Banner, 1);
    if (!IsBlank(id)) ManualRefreshInternal(id);
}

void BannerPort::HideBanner() {
    // Read before Hidden(), so the network gets the unit that was on show when the call came.
    const ShowPortSnapshot snapshot = GetShowPortSnapshot();
    Hidden();
    HideBannerInternal(snapshot.AdUnitId);
}

void BannerPort::DestroyBanner() {
    const ShowPortSnapshot snapshot = GetShowPortSnapshot();
    DestroyBannerInternal(snapshot.AdUnitId);
    AdClose();
}

void SideBySidePort::HideSideBySideAd() {
    const ShowPortSnapshot snapshot = GetShowPortSnapshot();
    Hidden();
    HideInternal(snapshot.AdUnitId);
}

void SideBySidePort::DestroySideBySideAd() {
    DestroyAdInternal();
    AdClose();
}

void InGameDisplayPort::DestroyInGameDisplayAd() {
    DestroyAdInternal();
    AdClose();
}

}  // namespace game::TrevikGames::TrevikAds
