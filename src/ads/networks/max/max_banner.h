#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ads/core/ports/view_ports.h"
#include "engine/core/event.h"
#include "sdk/max_sdk.h"

namespace game::TrevikGames::TrevikAds::MaxAds {

/// The banner port over the MAX SDK. The SDK raises no event when a banner appears: the port hears "displayed"
/// when the banner expands over the screen after a tap and "closed" when it collapses again, and a closed banner
/// leaves the cache (the next one is loaded by creating the view again). The SDK never reports a failed show.
/// Every banner event of the SDK reaches this port, whatever its unit.
class MaxBanner final : public BannerPort {
public:
    explicit MaxBanner(std::shared_ptr<const AdFormatSetting> setting);

    static sdk::max::BannerPosition GetBannerPosition(BannerPosition position);

protected:
    void DestroyBannerInternal(const std::string& adUnitId) override;
    void HideBannerInternal(const std::string& adUnitId) override;
    void ToggleAutoRefreshInternal(const std::string& adUnitId, bool isOn) override;
    void ManualRefreshInternal(const std::string& adUnitId) override;
    void ShowInternal(const std::string& adUnitId) override;
    /// Creates the view at the request's place (which loads it), then says whether the size is adaptive ("True" or
    /// "False") and that the ad plays muted ("true"). The port has already refused a blank unit.
    void LoadInternal(const std::string& adUnitId, const Request& request) override;

private:
    std::vector<engine::Subscription> _sdkEvents;  // for the port's life, which is the run's
};

}  // namespace game::TrevikGames::TrevikAds::MaxAds
