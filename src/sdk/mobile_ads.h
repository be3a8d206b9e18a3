#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "sdk/sdk_event.h"

// The calls the game makes to the mobile ads SDK of the AdMob network, and the events it listens to. Loads answer
// their callback once, with an ad or an error; ads report on their events. Both may come on any thread of the SDK:
// a handler that touches game state must hand the work to the frame loop. Everything else is called from the
// frame loop. Subscriptions belong to one ad object and are never removed. Destroy and reading response info may
// throw; the callers swallow that.

namespace sdk::mobileads {

/// An error the SDK reports: a failed load, or full-screen content that could not be shown.
class AdError {
public:
    explicit AdError(std::string message) : _message(std::move(message)) {}
    virtual ~AdError() = default;
    const std::string& GetMessage() const { return _message; }

private:
    std::string _message;
};
class LoadAdError : public AdError {
public:
    using AdError::AdError;
};
using AdErrorPtr = std::shared_ptr<const AdError>;
using LoadAdErrorPtr = std::shared_ptr<const LoadAdError>;

/// What one impression earned.
struct AdValue {
    enum class PrecisionType { Unknown = 0, Estimated = 1, PublisherProvided = 2, Precise = 3 };
    PrecisionType Precision = PrecisionType::Unknown;
    int64_t Value = 0;  // millionths of the currency unit
    std::string CurrencyCode;
};
/// "Unknown", "Estimated", "PublisherProvided" or "Precise".
std::string_view PrecisionName(AdValue::PrecisionType precision);

/// Where an ad came from.
class ResponseInfo {
public:
    ResponseInfo(std::string adapterClassName, std::string responseId)
        : _adapter(std::move(adapterClassName)), _responseId(std::move(responseId)) {}
    const std::string& GetMediationAdapterClassName() const { return _adapter; }
    const std::string& GetResponseId() const { return _responseId; }

private:
    std::string _adapter;
    std::string _responseId;
};
using ResponseInfoPtr = std::shared_ptr<const ResponseInfo>;

/// One ad request. `Extras` go to the network as they are ("collapsible": "top").
struct AdRequest {
    std::map<std::string, std::string> Extras;
};

/// What the rewarded ad's reward callback is handed (the game does not read it).
struct Reward {
    std::string Type;
    double Amount = 0.0;
};

/// The SDK's start: each mediated network's adapter and whether it started.
struct InitializationStatus {
    std::map<std::string, bool> AdapterReady;
};

/// The SDK as a whole.
class MobileAds {
public:
    /// Starts the SDK; `initComplete` is called once when every adapter has reported, started or not.
    static void Initialize(std::function<void(const InitializationStatus&)> initComplete);
    /// Opens the SDK's ad inspector; `closed` gets an error, or null, when it is closed.
    static void OpenAdInspector(std::function<void(AdErrorPtr)> closed);
};

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

/// A banner's size in points.
struct AdSize {
    enum class Kind { Standard, AnchoredAdaptive };
    /// The screen's width, for the adaptive sizes.
    static constexpr int FullWidth = -1;

    int Width = 320;
    int Height = 50;
    Kind Type = Kind::Standard;

    static AdSize Banner() { return {320, 50, Kind::Standard}; }
    static AdSize IABBanner() { return {468, 60, Kind::Standard}; }
    static AdSize MediumRectangle() { return {300, 250, Kind::Standard}; }
    static AdSize Leaderboard() { return {728, 90, Kind::Standard}; }
    /// The anchored adaptive banner for the current orientation at `width` points (FullWidth: the screen's).
    static AdSize GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(int width);

    bool operator==(const AdSize&) const = default;
};

/// A banner view. Made hidden; `Show` puts it on screen (with the ad it holds, now or once loaded). Each
/// `LoadAd` answers with loaded or load failed; a new fill replaces the ad the view held. Make it with
/// std::make_shared: its events keep it alive while they are on their way.
class BannerView : public std::enable_shared_from_this<BannerView> {
public:
    BannerView(std::string adUnitId, AdSize size, AdPosition position);
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    /// Takes the view off screen for good; may throw.
    void Destroy();
    std::string GetAdUnitID() const;
    /// Null before the first fill; may throw.
    ResponseInfoPtr GetResponseInfo() const;

    SdkEvent<> OnBannerAdLoaded;
    SdkEvent<LoadAdErrorPtr> OnBannerAdLoadFailed;
    SdkEvent<const AdValue&> OnAdPaid;
    SdkEvent<> OnAdClicked;
    SdkEvent<> OnAdImpressionRecorded;
    SdkEvent<> OnAdFullScreenContentOpened;  // a tap opened the ad's page over the game
    SdkEvent<> OnAdFullScreenContentClosed;

    struct State;  // the SDK's own

private:
    std::unique_ptr<State> _state;
};

/// What the full-screen formats share. A shown ad ends with full-screen content closed or failed; its impression
/// marks the display.
class FullScreenAd {
public:
    virtual ~FullScreenAd();
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    /// Frees the ad; may throw. Events already on their way still arrive.
    void Destroy();
    std::string GetAdUnitID() const;
    /// May throw.
    ResponseInfoPtr GetResponseInfo() const;

    SdkEvent<> OnAdImpressionRecorded;
    SdkEvent<> OnAdClicked;
    SdkEvent<const AdValue&> OnAdPaid;
    SdkEvent<> OnAdFullScreenContentOpened;
    SdkEvent<> OnAdFullScreenContentClosed;
    SdkEvent<AdErrorPtr> OnAdFullScreenContentFailed;

    struct State;  // the SDK's own

protected:
    explicit FullScreenAd(std::shared_ptr<State> state);
    void ShowFullScreen();
    std::shared_ptr<State> _state;
};

class InterstitialAd : public FullScreenAd {
public:
    using LoadCallback = std::function<void(std::shared_ptr<InterstitialAd> ad, LoadAdErrorPtr error)>;
    static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback);
    void Show();

    explicit InterstitialAd(std::shared_ptr<State> state) : FullScreenAd(std::move(state)) {}
};

class RewardedAd : public FullScreenAd {
public:
    using LoadCallback = std::function<void(std::shared_ptr<RewardedAd> ad, LoadAdErrorPtr error)>;
    static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback);
    /// `userRewardEarned` is called when the player has earned the reward, before the close.
    void Show(std::function<void(const Reward&)> userRewardEarned);

    explicit RewardedAd(std::shared_ptr<State> state) : FullScreenAd(std::move(state)) {}
};

class AppOpenAd : public FullScreenAd {
public:
    using LoadCallback = std::function<void(std::shared_ptr<AppOpenAd> ad, LoadAdErrorPtr error)>;
    static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback);
    void Show();

    explicit AppOpenAd(std::shared_ptr<State> state) : FullScreenAd(std::move(state)) {}
};

enum class MediaAspectRatio { Unknown = 0, Any = 1, Landscape = 2, Portrait = 3, Square = 4 };
/// The corner of a native ad that carries its AdChoices mark.
enum class AdChoicesCorner { TopRightCorner = 0, TopLeftCorner = 1, BottomRightCorner = 2, BottomLeftCorner = 3 };

/// How a native ad's media and its AdChoices mark are laid out.
struct NativeAdOptions {
    sdk::mobileads::MediaAspectRatio MediaAspectRatio = sdk::mobileads::MediaAspectRatio::Unknown;
    AdChoicesCorner AdChoicesPlacement = AdChoicesCorner::TopRightCorner;
};

/// A colour, each channel 0 to 1.
struct TemplateColor {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
    bool operator==(const TemplateColor&) const = default;
};

struct NativeTemplateTextStyle {
    enum class FontStyle { Normal, Bold, Italic, Monospace };
    TemplateColor BackgroundColor;
    TemplateColor TextColor{0.0f, 0.0f, 0.0f, 1.0f};
    int FontSize = 12;
    FontStyle Style = FontStyle::Normal;
    bool operator==(const NativeTemplateTextStyle&) const = default;
};

/// One of the SDK's built-in native templates ("small" or "medium") and its colours.
struct NativeTemplateStyle {
    std::string TemplateId = "small";
    TemplateColor MainBackgroundColor;
    NativeTemplateTextStyle PrimaryText;
    NativeTemplateTextStyle SecondaryText;
    NativeTemplateTextStyle TertiaryText;
    NativeTemplateTextStyle CallToActionText;
};

/// A native ad the SDK draws from one of its templates, over the game at a screen edge or corner. Hidden until
/// `Show`.
class NativeOverlayAd {
public:
    using LoadCallback = std::function<void(std::shared_ptr<NativeOverlayAd> ad, LoadAdErrorPtr error)>;
    static void Load(const std::string& adUnitId, const AdRequest& request, const NativeAdOptions& options,
                     LoadCallback callback);

    ~NativeOverlayAd();
    NativeOverlayAd(const NativeOverlayAd&) = delete;
    NativeOverlayAd& operator=(const NativeOverlayAd&) = delete;

    /// Lays the ad out in the template at the position; shown at the next `Show`.
    void RenderTemplate(const NativeTemplateStyle& style, AdPosition position);
    void Show();
    void Hide();
    /// May throw.
    void Destroy();
    /// May throw.
    ResponseInfoPtr GetResponseInfo() const;

    SdkEvent<const AdValue&> OnAdPaid;
    SdkEvent<> OnAdImpressionRecorded;
    SdkEvent<> OnAdClicked;
    SdkEvent<> OnAdFullScreenContentOpened;
    SdkEvent<> OnAdFullScreenContentClosed;

    struct State;  // the SDK's own
    explicit NativeOverlayAd(std::unique_ptr<State> state);

private:
    std::unique_ptr<State> _state;
};

}  // namespace sdk::mobileads
