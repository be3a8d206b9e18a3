// The local stand-in for the mobile ads SDK, over the simulated ad network: its ads are the network's panels, its
// answers come in the run's timing (the answer worker, or the frame loop by the clock).
#include <mutex>
#include <stdexcept>

#include "sdk/local/ad_network.h"
#include "sdk/local/answer_queue.h"
#include "sdk/mobile_ads.h"

namespace sdk::mobileads {
namespace {

// Presents ads from the simulated network through banner, full-screen and native overlay classes.
// A load hands the network a callback; when an ad comes back, the callback attaches a listener
// that turns network events into the public events, and a failed load reports the network's error
// text instead. Show, hide and destroy calls pass to the network ad held in each object's state.
// Answers can arrive on another thread, so banner ads and flags, the reward callback and the
// overlay's placement are guarded by mutexes. The listeners capture weak pointers, so an event
// that arrives after its owner has died does nothing.
constexpr const char* kSdk = "AdMob";

// The network gives precision as text, so it is matched against PrecisionName: "Precise" fails the
// first two comparisons and sets the value on the third. Text that matches none of the three
// leaves Precision at the default of AdValue.
AdValue ValueOf(const AdPayment& payment) {
    AdValue value;
    value.Value = payment.micros;
    value.CurrencyCode = payment.currency;
    for (const auto precision : {AdValue::PrecisionType::Estimated, AdValue::PrecisionType::PublisherProvided,
                                 AdValue::PrecisionType::Precise})
        if (payment.precision == PrecisionName(precision)) value.Precision = precision;
    return value;
}

// The exception passes through the GetResponseInfo methods to their caller, so reading an ad's
// details can fail even though the ad is loaded.
ResponseInfoPtr InfoOf(const NetworkAd& ad) {
    if (ad.DetailsThrow()) throw std::runtime_error("The ad's response info could not be read");
    return std::make_shared<ResponseInfo>(ad.AdapterName(), ad.ResponseId());
}

void DestroyAd(NetworkAd& ad) {
    ad.Destroy();
    // Thrown after Destroy has run, so a caller that catches this holds an ad that is already
    // destroyed.
    if (ad.DestroyThrows()) throw std::runtime_error("The ad could not be destroyed cleanly");
}

AdSpot SpotOf(AdPosition position) {
    switch (position) {
        case AdPosition::Top:
            return AdSpot::Top;
        case AdPosition::TopLeft:
            return AdSpot::TopLeft;
        case AdPosition::TopRight:
            return AdSpot::TopRight;
        case AdPosition::BottomLeft:
            return AdSpot::BottomLeft;
        case AdPosition::BottomRight:
            return AdSpot::BottomRight;
        case AdPosition::Center:
            return AdSpot::Center;
        case AdPosition::Bottom:
            // Bottom leaves the switch and shares the final return with values outside the enum.
            // With no default case, a compiler that checks enum switches can point out a new
            // position.
            break;
    }
    return AdSpot::Bottom;
}

/// A click on a view opens the ad's page over the game, and coming back closes it.
template <class View>
void Clicked(View& view) {
    // The three events are raised back to back within the same call, so a game that pauses on
    // opened is resumed before the click returns. Full-screen ads raise just OnAdClicked, because
    // their opened and closed events follow the ad itself.
    view.OnAdClicked.Raise();
    view.OnAdFullScreenContentOpened.Raise();
    view.OnAdFullScreenContentClosed.Raise();
}

}  // namespace

// ValueOf compares payment text with these strings, so changing a spelling here also changes which
// payments are recognised.
std::string_view PrecisionName(AdValue::PrecisionType precision) {
    switch (precision) {
        case AdValue::PrecisionType::Estimated:
            return "Estimated";
        case AdValue::PrecisionType::PublisherProvided:
            return "PublisherProvided";
        case AdValue::PrecisionType::Precise:
            return "Precise";
        case AdValue::PrecisionType::Unknown:
            break;
    }
    return "Unknown";
}

void MobileAds::Initialize(std::function<void(const InitializationStatus&)> initComplete) {
    // The callback is moved into the closure because the network's answer may come after this call
    // has returned. An empty callback is accepted and skipped.
    AdNetwork::Current().Start(kSdk, [initComplete = std::move(initComplete)](bool started) {
        InitializationStatus status;
        status.AdapterReady["LocalTestAdAdapter"] = started;
        if (initComplete) initComplete(status);
    });
}

void MobileAds::OpenAdInspector(std::function<void(AdErrorPtr)> closed) {
    StandIns& script = StandIns::Current();
    script.Answers().Later(script.timing, 0.0, [closed = std::move(closed)] {
        // The null error reports a normal close. No inspector is displayed; the answer goes
        // through the queue with a delay of 0.0 under the run's timing.
        if (closed) closed(nullptr);
    });
}

AdSize AdSize::GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(int width) {
    // The height is 54 whatever the width: a width of 320 gives 320 by 54.
    return {width, 54, Kind::AnchoredAdaptive};
}

// Banner views.

struct BannerView::State {
    std::string unit;
    // Unit, size and position are set in the constructor and not changed afterwards, which is why
    // Place and GetAdUnitID read them without the lock.
    AdSize size;
    AdPosition position;
    // Guards ad, visible and destroyed. It is mutable so that the const method Current can lock
    // it.
    mutable std::mutex mutex;  // the fill is swapped on the thread that answers the load
    std::shared_ptr<NetworkAd> ad;
    // Records the caller's wish, not what is on screen: it can be true before any ad has loaded,
    // and LoadAd then shows the ad when it arrives.
    bool visible = false;
    // Goes from false to true once and is never reset, so a destroyed view cannot be shown or
    // filled again.
    bool destroyed = false;

    AdViewPlace Place() const {
        const bool rectangle = size == AdSize::MediumRectangle();
        // The FullWidth marker becomes a width of 0, while a fixed width passes through: 320 by 50
        // gives {320, 50}.
        const float width = size.Width == AdSize::FullWidth ? 0.0f : static_cast<float>(size.Width);
        return {rectangle ? AdLayout::Rectangle : AdLayout::Banner,
                SpotOf(position),
                {width, static_cast<float>(size.Height)}};
    }
    // Returns a shared copy, so the caller's ad stays alive even if a new fill replaces it right
    // after the lock is released.
    std::shared_ptr<NetworkAd> Current() const {
        std::lock_guard lock(mutex);
        return ad;
    }
};

BannerView::BannerView(std::string adUnitId, AdSize size, AdPosition position) : _state(std::make_unique<State>()) {
    _state->unit = std::move(adUnitId);
    _state->size = size;
    _state->position = position;
}

// Defined here because the unique_ptr needs the complete State type to delete it.
BannerView::~BannerView() = default;

void BannerView::LoadAd(const AdRequest&) {
    // The view must be owned by a shared_ptr. Otherwise this pointer is empty, and the answer
    // below destroys the fill without raising any event.
    const std::weak_ptr<BannerView> weak = weak_from_this();
    AdNetwork::Current().Load(kSdk, "Banner", _state->unit,
                              [weak](const std::shared_ptr<NetworkAd>& fill, const std::string& error) {
                                  const std::shared_ptr<BannerView> view = weak.lock();
                                  if (!view) {
                                      // The view died while the load was under way, so nobody else
                                      // would take charge of this ad.
                                      if (fill) fill->Destroy();
                                      return;
                                  }
                                  // A failed load leaves the earlier ad and its visibility
                                  // untouched.
                                  if (!fill) {
                                      view->OnBannerAdLoadFailed.Raise(std::make_shared<LoadAdError>(error));
                                      return;
                                  }
                                  // The view holds the ad and the ad holds its listener, so a
                                  // strong pointer to the view in these closures would form a
                                  // cycle that is never freed.
                                  AdListener listener;
                                  listener.displayed = [weak] {
                                      if (auto v = weak.lock()) v->OnAdImpressionRecorded.Raise();
                                  };
                                  listener.paid = [weak](const AdPayment& payment) {
                                      if (auto v = weak.lock()) v->OnAdPaid.Raise(ValueOf(payment));
                                  };
                                  listener.clicked = [weak] {
                                      if (auto v = weak.lock()) Clicked(*v);
                                  };
                                  // Attached before the ad is stored or shown, so its first
                                  // impression already finds a listener.
                                  fill->Listen(view, std::move(listener));
                                  std::shared_ptr<NetworkAd> replaced;
                                  bool visible = false;
                                  {
                                      std::lock_guard lock(view->_state->mutex);
                                      // Destroy may have been called between the request and this
                                      // answer.
                                      if (view->_state->destroyed) {
                                          fill->Destroy();
                                          return;
                                      }
                                      // The swap and the read of visible share one lock, so a
                                      // concurrent Show is not lost: if it ran earlier, visible is
                                      // true and the ad is shown below; if it runs later, it finds
                                      // the new ad itself.
                                      replaced = std::exchange(view->_state->ad, fill);
                                      visible = view->_state->visible;
                                  }
                                  if (replaced) replaced->Destroy();
                                  if (visible) fill->ShowView(view->_state->Place());
                                  // Raised last and outside the lock, so a handler can call Show
                                  // or GetResponseInfo, which lock the same mutex, and gets the
                                  // new ad.
                                  view->OnBannerAdLoaded.Raise();
                              });
}

void BannerView::Show() {
    std::shared_ptr<NetworkAd> ad;
    {
        std::lock_guard lock(_state->mutex);
        if (_state->destroyed) return;
        // Set even when there is no ad yet, which turns Show before a finished load into a
        // deferred show.
        _state->visible = true;
        ad = _state->ad;
    }
    if (ad) ad->ShowView(_state->Place());
}

void BannerView::Hide() {
    std::shared_ptr<NetworkAd> ad;
    {
        std::lock_guard lock(_state->mutex);
        // Also cancels a deferred show: an ad that loads after this stays hidden until the next
        // Show.
        _state->visible = false;
        ad = _state->ad;
    }
    if (ad) ad->HideView();
}

void BannerView::Destroy() {
    std::shared_ptr<NetworkAd> ad;
    {
        std::lock_guard lock(_state->mutex);
        _state->destroyed = true;
        _state->visible = false;
        ad = _state->ad;
    }
    // Runs after the flags are set and the lock is released, so the view counts as destroyed even
    // if DestroyAd throws.
    if (ad) DestroyAd(*ad);
}

std::string BannerView::GetAdUnitID() const {
    return _state->unit;
}

ResponseInfoPtr BannerView::GetResponseInfo() const {
    const std::shared_ptr<NetworkAd> ad = _state->Current();
    // Null until the first successful load.
    return ad ? InfoOf(*ad) : nullptr;
}

// Full-screen ads.

struct FullScreenAd::State {
    // Set before the ad object is built, so the methods below use it without a null check.
    std::shared_ptr<NetworkAd> ad;
    std::string unit;
    // Guards onReward alone; ad and unit stay fixed once the load has answered.
    std::mutex mutex;
    std::function<void(const Reward&)> onReward;  // the rewarded show's callback
};

namespace {

template <class Ad>
void LoadFullScreen(const char* format, const std::string& adUnitId, typename Ad::LoadCallback callback) {
    // The callback gets either an ad and a null error, or a null ad and an error. An empty
    // callback is tolerated in both cases.
    AdNetwork::Current().Load(
        kSdk, format, adUnitId,
        [adUnitId, callback = std::move(callback)](const std::shared_ptr<NetworkAd>& fill, const std::string& error) {
            if (!fill) {
                if (callback) callback(nullptr, std::make_shared<LoadAdError>(error));
                return;
            }
            auto state = std::make_shared<FullScreenAd::State>();
            state->ad = fill;
            state->unit = adUnitId;
            auto ad = std::make_shared<Ad>(state);
            const std::weak_ptr<Ad> weak = ad;
            AdListener listener;
            listener.displayed = [weak] {
                if (auto a = weak.lock()) {
                    // Opened comes before the impression, both from the single displayed event.
                    a->OnAdFullScreenContentOpened.Raise();
                    a->OnAdImpressionRecorded.Raise();
                }
            };
            listener.paid = [weak](const AdPayment& payment) {
                if (auto a = weak.lock()) a->OnAdPaid.Raise(ValueOf(payment));
            };
            listener.clicked = [weak] {
                if (auto a = weak.lock()) a->OnAdClicked.Raise();
            };
            listener.rewarded = [weakState = std::weak_ptr<FullScreenAd::State>(state)] {
                const auto state = weakState.lock();  // the ad holds its listener: no strong hold back
                if (!state) return;
                std::function<void(const Reward&)> reward;
                {
                    std::lock_guard lock(state->mutex);
                    // Copied under the lock and called outside it, so a reward callback may call
                    // Show again, which takes the same mutex.
                    reward = state->onReward;
                }
                if (reward) reward(Reward{"lantern oil", 1.0});
            };
            listener.closed = [weak] {
                if (auto a = weak.lock()) a->OnAdFullScreenContentClosed.Raise();
            };
            listener.showFailed = [weak](const std::string& message) {
                if (auto a = weak.lock()) a->OnAdFullScreenContentFailed.Raise(std::make_shared<AdError>(message));
            };
            // The listener is in place before the callback runs, because the callback may show the
            // ad at once.
            fill->Listen(ad, std::move(listener));
            // Hands the ad over to the caller, who has to keep the pointer: the event closures
            // hold weak ones and do not keep the ad alive.
            if (callback) callback(std::move(ad), nullptr);
        });
}

}  // namespace

FullScreenAd::FullScreenAd(std::shared_ptr<State> state) : _state(std::move(state)) {}

FullScreenAd::~FullScreenAd() = default;

void FullScreenAd::Destroy() {
    DestroyAd(*_state->ad);
}

std::string FullScreenAd::GetAdUnitID() const {
    return _state->unit;
}

ResponseInfoPtr FullScreenAd::GetResponseInfo() const {
    return InfoOf(*_state->ad);
}

void FullScreenAd::ShowFullScreen() {
    _state->ad->ShowFullScreen();
}

void InterstitialAd::Load(const std::string& adUnitId, const AdRequest&, LoadCallback callback) {
    LoadFullScreen<InterstitialAd>("Interstitial", adUnitId, std::move(callback));
}

void InterstitialAd::Show() {
    ShowFullScreen();
}

void RewardedAd::Load(const std::string& adUnitId, const AdRequest&, LoadCallback callback) {
    LoadFullScreen<RewardedAd>("Rewarded", adUnitId, std::move(callback));
}

void RewardedAd::Show(std::function<void(const Reward&)> userRewardEarned) {
    {
        std::lock_guard lock(_state->mutex);
        // Stored before the ad is shown, so a reward cannot arrive ahead of its callback. Each
        // show replaces the previous callback, and an empty one means the reward goes unreported.
        _state->onReward = std::move(userRewardEarned);
    }
    ShowFullScreen();
}

void AppOpenAd::Load(const std::string& adUnitId, const AdRequest&, LoadCallback callback) {
    LoadFullScreen<AppOpenAd>("OpenAd", adUnitId, std::move(callback));
}

void AppOpenAd::Show() {
    ShowFullScreen();
}

// Native overlays.

struct NativeOverlayAd::State {
    std::shared_ptr<NetworkAd> ad;
    std::mutex mutex;
    // Used when Show is called without RenderTemplate: a small panel at the bottom. The mutex
    // guards this field.
    AdViewPlace place{AdLayout::NativeSmall, AdSpot::Bottom, {}};
};

NativeOverlayAd::NativeOverlayAd(std::unique_ptr<State> state) : _state(std::move(state)) {}

NativeOverlayAd::~NativeOverlayAd() = default;

void NativeOverlayAd::Load(const std::string& adUnitId, const AdRequest&, const NativeAdOptions&,
                           LoadCallback callback) {
    // The request and the native options have no effect on what is loaded; the format and unit are
    // what the network receives.
    AdNetwork::Current().Load(
        kSdk, "NativeOverlay", adUnitId,
        [callback = std::move(callback)](const std::shared_ptr<NetworkAd>& fill, const std::string& error) {
            if (!fill) {
                if (callback) callback(nullptr, std::make_shared<LoadAdError>(error));
                return;
            }
            auto state = std::make_unique<State>();
            state->ad = fill;
            auto ad = std::make_shared<NativeOverlayAd>(std::move(state));
            const std::weak_ptr<NativeOverlayAd> weak = ad;
            AdListener listener;
            listener.displayed = [weak] {
                if (auto a = weak.lock()) a->OnAdImpressionRecorded.Raise();
            };
            listener.paid = [weak](const AdPayment& payment) {
                if (auto a = weak.lock()) a->OnAdPaid.Raise(ValueOf(payment));
            };
            listener.clicked = [weak] {
                if (auto a = weak.lock()) Clicked(*a);
            };
            fill->Listen(ad, std::move(listener));
            if (callback) callback(std::move(ad), nullptr);
        });
}

void NativeOverlayAd::RenderTemplate(const NativeTemplateStyle& style, AdPosition position) {
    std::lock_guard lock(_state->mutex);
    // The match is exact: "medium" gives a 340 by 320 panel, and any other id, including an empty
    // one, gives the small layout with a zero size.
    if (style.TemplateId == "medium") {
        // Only the placement is stored. An overlay already on screen is not moved until the next
        // Show.
        _state->place = {AdLayout::NativeMedium, SpotOf(position), {340.0f, 320.0f}};
    } else {
        _state->place = {AdLayout::NativeSmall, SpotOf(position), {}};
    }
}

void NativeOverlayAd::Show() {
    AdViewPlace place;
    {
        std::lock_guard lock(_state->mutex);
        // Copied so that the lock is not held during ShowView.
        place = _state->place;
    }
    _state->ad->ShowView(place);
}

void NativeOverlayAd::Hide() {
    // The stored placement survives, so a later Show returns to the same spot.
    _state->ad->HideView();
}

void NativeOverlayAd::Destroy() {
    DestroyAd(*_state->ad);
}

ResponseInfoPtr NativeOverlayAd::GetResponseInfo() const {
    return InfoOf(*_state->ad);
}

}  // namespace sdk::mobileads
