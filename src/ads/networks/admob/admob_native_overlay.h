#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "ads/core/manager/view_ad_request_args.h"
#include "ads/core/ports/ad_format_port.h"
#include "ads/core/ports/main_thread_poster.h"
#include "ads/networks/admob/admob_records.h"
#include "sdk/mobile_ads.h"

namespace game::TrevikGames::TrevikAds {

/// The AdMob native overlay: a native ad drawn by the SDK from its "small" or "medium" template at a screen edge or
/// corner, used in place of the banner. It is its own format port: it starts the SDK load, feeds the results to the
/// port core and raises the hub's NativeOverlay events, every SDK callback handed to the frame loop first.
///
/// A hidden overlay stays cached and the next Show puts the same ad back without a load; nothing but a destroy
/// removes it. A second Show while one shows answers false yet asks the SDK again, and a destroy reports Closed
/// while the show's callback hears false. An answer that finds an overlay already held (a timed-out attempt's, late)
/// is freed and dropped with no report, so the overlay on screen is never replaced.
class AdmobNativeOverlay final : public AdFormatPort<NativeOverlayRequestArgs> {
public:
    explicit AdmobNativeOverlay(std::shared_ptr<const AdFormatSetting> setting);
    ~AdmobNativeOverlay() override;

    static constexpr sdk::mobileads::NativeTemplateTextStyle PrimaryTextStyle{
        {1.0f, 1.0f, 1.0f, 1.0f},
        {0.0f, 0.0f, 0.0f, 1.0f},
        12,
        sdk::mobileads::NativeTemplateTextStyle::FontStyle::Normal};
    static constexpr sdk::mobileads::NativeTemplateTextStyle SecondaryTextStyle{
        {1.0f, 1.0f, 1.0f, 1.0f},
        {0.25f, 0.25f, 0.25f, 1.0f},
        10,
        sdk::mobileads::NativeTemplateTextStyle::FontStyle::Normal};
    static constexpr sdk::mobileads::NativeTemplateTextStyle CallToActionTextStyle{
        {0.1f, 0.45f, 0.95f, 1.0f},
        {1.0f, 1.0f, 1.0f, 1.0f},
        12,
        sdk::mobileads::NativeTemplateTextStyle::FontStyle::Bold};

    AdFormat Format() const override { return AdFormat::NativeOverlay; }
    void Load(Request request) override;
    void Show(const std::string& placementId, AdClosedCallback onAdClosed) override;
    void HideNativeOverlay();
    void DestroyNativeOverlay();

    static sdk::mobileads::AdPosition GetAdPosition(AdViewPosition position);
    /// "medium" for template 1, "small" for every other value, and the white card with the set text styles.
    static sdk::mobileads::NativeTemplateStyle TemplateStyleFor(const NativeOverlayRequestArgs* request);
    static std::string TryGetAdapterName(const sdk::mobileads::NativeOverlayAd* ad) {
        return admob::TryGetAdapterName(ad);
    }
    static std::string TryGetResponseId(const sdk::mobileads::NativeOverlayAd* ad) {
        return admob::TryGetResponseId(ad);
    }
    /// The overlay held now, or null.
    std::shared_ptr<sdk::mobileads::NativeOverlayAd> HeldAd() const { return _nativeOverlayAd.Get(); }

private:
    void DestroyInternal();
    void FireShowFailEvent(const std::string& adUnitId, const std::string& errorMessage);
    void OnAdLoaded(std::shared_ptr<sdk::mobileads::NativeOverlayAd> ad, sdk::mobileads::LoadAdErrorPtr error);
    void Loaded(const std::shared_ptr<sdk::mobileads::NativeOverlayAd>& ad, const Request& request);
    void LoadFailedWith(const sdk::mobileads::LoadAdErrorPtr& error);
    void OnNativeOverlayAdPaid(const sdk::mobileads::AdValue& value);
    void OnAdImpressionRecorded();
    void OnAdClicked();
    Request LastRequest() const;
    std::string LastLoadAdUnitId() const;

    admob::SharedHandle<sdk::mobileads::NativeOverlayAd> _nativeOverlayAd;
    mutable std::mutex _requestMutex;  // the two below are read where the SDK answers
    Request _lastRequest;
    std::string _lastLoadAdUnitId;
    std::shared_ptr<admob::CallbackGate> _gate = std::make_shared<admob::CallbackGate>();
    MainThreadPoster _poster;
    admob::Subscriptions _subscriptions;  // last: they end first
};

}  // namespace game::TrevikGames::TrevikAds
