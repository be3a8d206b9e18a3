#pragma once

#include <memory>
#include <string>

#include "ads/core/ports/view_ports.h"
#include "ads/networks/admob/admob_records.h"
#include "sdk/mobile_ads.h"

namespace game::TrevikGames::TrevikAds {

/// The AdMob banner: a banner port over one SDK banner view, made anew for every load with the request's size,
/// edge and collapsible extra. The view stays hidden until the port shows it. Center is placed at the bottom edge.
/// The view is replaced on the frame loop and read by event handlers on SDK threads: it is copied under a lock.
class AdmobBanner final : public BannerPort {
public:
    explicit AdmobBanner(std::shared_ptr<const AdFormatSetting> setting) : BannerPort(std::move(setting)) {}
    ~AdmobBanner() override;

    static sdk::mobileads::AdSize GetAdSize(const BannerRequestArgs& request);
    static sdk::mobileads::AdPosition GetAdPosition(BannerPosition position);
    /// No extras unless collapsible; then "collapsible" is the edge it expands from, "top" or "bottom".
    static sdk::mobileads::AdRequest BuildAdRequest(bool isCollapsible, BannerPosition bannerPosition);
    static std::string TryGetAdapterName(const sdk::mobileads::BannerView* view) {
        return admob::TryGetAdapterName(view);
    }
    static std::string TryGetResponseId(const sdk::mobileads::BannerView* view) {
        return admob::TryGetResponseId(view);
    }
    /// The view held now, or null.
    std::shared_ptr<sdk::mobileads::BannerView> View() const { return _bannerView.Get(); }

protected:
    void DestroyBannerInternal(const std::string& adUnitId) override;
    void HideBannerInternal(const std::string& adUnitId) override;
    /// The AdMob banner has no auto-refresh switch: nothing changes.
    void ToggleAutoRefreshInternal(const std::string& adUnitId, bool isOn) override;
    /// Reloads the held view in place with a plain request (a collapsible banner comes back as a plain one).
    void ManualRefreshInternal(const std::string& adUnitId) override;
    void ShowInternal(const std::string& adUnitId) override;
    void LoadInternal(const std::string& adUnitId, const Request& request) override;

private:
    void HandleLoaded();
    void HandleLoadFailed(const sdk::mobileads::LoadAdErrorPtr& error);
    void HandlePaid(const sdk::mobileads::AdValue& value);
    void HandleContentOpened();

    admob::SharedHandle<sdk::mobileads::BannerView> _bannerView;
    std::shared_ptr<admob::CallbackGate> _gate = std::make_shared<admob::CallbackGate>();
    admob::Subscriptions _subscriptions;  // last: they end first
};

}  // namespace game::TrevikGames::TrevikAds
