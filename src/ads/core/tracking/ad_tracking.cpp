/*
 * Turns ad lifecycle events into analytics calls for Firebase, Metricbin and AppsFlyer. Initialize
 * subscribes handlers to the callback hub, and those handlers reshape the ad info, revenue or
 * error they receive and pass it on. Paid events take the longest path: a Firebase event named per
 * format, then the revenue reports, where the units depend on the receiver. Interstitial and
 * rewarded paid events also advance a counter kept in the preferences, through a posted step.
 * Subscriptions and the poster live in one state object for the run, so Initialize has to run
 * before any hub event can reach the handlers.
 */
#include "ads/core/tracking/ad_tracking.h"

#include <fmt/format.h>

#include <memory>
#include <vector>

#include "ads/core/ports/main_thread_poster.h"
#include "ads/core/tracking/ads_tracking_names.h"
#include "ads/core/types/ads_manager_callbacks.h"
#include "analytics/appsflyer/apps_flyer_wrapper.h"
#include "analytics/firebase/firebase_manager.h"
#include "analytics/metricbin/metricbin_wrapper.h"
#include "engine/core/log.h"
#include "engine/core/run.h"
#include "engine/prefs/preferences.h"
#include "foundation/util/enum_table.h"

namespace game::TrevikGames::TrevikAds {

namespace {

using Tracking::MetricbinWrapper;
using Tracking::ParameterData;
using FirebaseParameters = std::vector<sdk::firebase::Parameter>;
using Name = AdsTrackingName;
using Param = AdsTrackingParam;

// Both text limits count UTF-8 characters, not bytes, because the cutting goes through Utf8Length
// and Utf8Prefix.
constexpr std::size_t kFirebaseTextLimit = 100;
constexpr std::size_t kIngestTextLimit = 100;
// Revenue is held in millionths of a currency unit, so 2500000 micros divided by this give 2.5.
// Being a double, it keeps the fraction in the division.
constexpr double kMicros = 1000000.0;
constexpr const char* kCurrency = "USD";

std::string FormatName(AdFormat format) {
    return std::string(EnumName(format));
}

// What the tracking keeps for the run: its subscriptions (never removed) and the poster of the counter steps.
struct TrackingState {
    std::vector<engine::Subscription> subscriptions;
    // Made on first need by Initialize or CountClose, whichever runs first, and reused from then
    // on.
    std::unique_ptr<MainThreadPoster> poster;
};
TrackingState& State() {
    return engine::PerRun<TrackingState>();
}

// A template because the hub's events differ in signature: request events pass no arguments,
// others pass info with revenue, or an error. It does not look for duplicates, so the same handler
// given twice is subscribed twice.
template <class Event, class Handler>
void On(Event& event, Handler handler) {
    State().subscriptions.push_back(event.Subscribe(std::move(handler)));
}

}  // namespace

// ---- UTF-8 ----

namespace {
// The top two bits of a continuation byte are 10. For the two bytes 0xC3 0xA9, which make one
// accented letter, 0xA9 & 0xC0 gives 0x80 and continues, while 0xC3 & 0xC0 gives 0xC0 and starts a
// character.
bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}
}  // namespace

// Counts the bytes that start a character, so three bytes made of one ASCII letter and one
// two-byte letter give 2. The text is not validated: a stray continuation byte simply adds
// nothing. A symbol composed of several code points counts once for each of them.
std::size_t Utf8Length(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text)
        if (!IsContinuation(static_cast<unsigned char>(c))) ++count;
    return count;
}

std::string Utf8Prefix(std::string_view text, std::size_t maxChars) {
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsContinuation(static_cast<unsigned char>(text[i]))) continue;
        // The cut falls right before the byte that starts character maxChars + 1, so the last kept
        // character has all its bytes. With maxChars 2 and a text of one ASCII letter, one
        // two-byte letter and another ASCII letter, the loop stops at index 3 and returns three
        // bytes. A maxChars of 0 returns an empty string at the first starting byte.
        if (chars == maxChars) return std::string(text.substr(0, i));
        ++chars;
    }
    // Reached when the text has maxChars characters or fewer, so it comes back whole.
    return std::string(text);
}

// ---- MetricbinTrackingEvent ----

std::string MetricbinTrackingEvent::LimitStringLength(const std::string& input, std::size_t maxLen) {
    // Keeps up to the full maxLen characters and lets an empty string through. The function of the
    // same name in HandleTrevikAdsManagerTrackingEvent differs on both points, so the two are not
    // interchangeable.
    if (Utf8Length(input) <= maxLen) return input;
    return Utf8Prefix(input, maxLen);
}

namespace {
// The empty case is replaced before the cut, since LimitStringLength here would return it
// unchanged. Failure rows therefore carry a non-empty error_code, where success rows carry "none".
std::string IngestError(const std::string& message) {
    return MetricbinTrackingEvent::LimitStringLength(message.empty() ? "unknown" : message, kIngestTextLimit);
}
}  // namespace

// The success half of ad_request, marked by is_load 1. LogAdLoadFail sends the same parameter
// names with is_load 0, so a parameter added to one belongs in the other too. Without info or
// revenue nothing is sent, because fields are read from both.
void MetricbinTrackingEvent::LogAdRequest(const AdInfoPtr& info, const AdRevenuePtr& rev) {
    if (!rev || !info) return;
    const std::string format = FormatName(info->Format());
    MetricbinWrapper::LogEvent(Name::ad_request, {
                                                     {Param::ad_format, format},
                                                     {Param::ad_unit_id, rev->AdUnitId},
                                                     {Param::ad_platform, format},
                                                     {Param::ad_network, rev->NetworkName},
                                                     {Param::placement, info->PlacementId()},
                                                     {Param::is_load, int32_t{1}},
                                                     {Param::error_code, "none"},
                                                     {Param::retry_count, info->TryLoadAttempts},
                                                     {Param::load_time, info->LoadedDuration},
                                                 });
}

// No platform or network is taken from the error, so both go out as empty strings instead of being
// dropped. That keeps the row in the same shape as a successful load.
void MetricbinTrackingEvent::LogAdLoadFail(const AdErrorPtr& args) {
    if (!args) return;
    MetricbinWrapper::LogEvent(Name::ad_request, {
                                                     {Param::ad_format, FormatName(args->Format)},
                                                     {Param::ad_unit_id, args->AdUnitId},
                                                     {Param::ad_platform, ""},
                                                     {Param::ad_network, ""},
                                                     {Param::placement, args->PlacementId},
                                                     {Param::is_load, int32_t{0}},
                                                     {Param::error_code, IngestError(args->ErrorMessage)},
                                                     {Param::retry_count, args->TryAttempts},
                                                     {Param::load_time, args->LoadedDuration},
                                                 });
}

// Pairs with LogAdDisplayFail on ad_show in the way the two load functions pair on ad_request, but
// without retry_count and load_time.
void MetricbinTrackingEvent::LogAdDisplay(const AdInfoPtr& info, const AdRevenuePtr& rev) {
    if (!rev || !info) return;
    const std::string format = FormatName(info->Format());
    MetricbinWrapper::LogEvent(Name::ad_show, {
                                                  {Param::ad_format, format},
                                                  {Param::ad_unit_id, rev->AdUnitId},
                                                  {Param::ad_platform, format},
                                                  {Param::ad_network, rev->NetworkName},
                                                  {Param::placement, info->PlacementId()},
                                                  {Param::is_load, int32_t{1}},
                                                  {Param::error_code, "none"},
                                              });
}

void MetricbinTrackingEvent::LogAdDisplayFail(const AdErrorPtr& args) {
    if (!args) return;
    MetricbinWrapper::LogEvent(Name::ad_show, {
                                                  {Param::ad_format, FormatName(args->Format)},
                                                  {Param::ad_unit_id, args->AdUnitId},
                                                  {Param::ad_platform, ""},
                                                  {Param::ad_network, ""},
                                                  {Param::placement, args->PlacementId},
                                                  {Param::is_load, int32_t{0}},
                                                  {Param::error_code, IngestError(args->ErrorMessage)},
                                              });
}

// Needs the revenue object for the unit id and network. A click that comes without one is dropped
// here, although OnAdClickCustomEvent still reports it to Firebase.
void MetricbinTrackingEvent::LogAdClick(const AdInfoPtr& info, const AdRevenuePtr& rev) {
    if (!rev || !info) return;
    const std::string format = FormatName(info->Format());
    MetricbinWrapper::LogEvent(Name::ad_click_db, {
                                                      {Param::ad_format, format},
                                                      {Param::ad_unit_id, rev->AdUnitId},
                                                      {Param::ad_platform, format},
                                                      {Param::ad_network, rev->NetworkName},
                                                      {Param::placement, info->PlacementId()},
                                                  });
}

// Sends the value in whole currency units: 1500 micros go out as 0.0015.
// LogRevenuePaidEventToFirebase calls it last, after refusing negative revenue; this function
// itself does not test the sign.
void MetricbinTrackingEvent::LogAdPaid(const AdInfoPtr& info, const AdRevenuePtr& rev) {
    if (!rev || !info) return;
    MetricbinWrapper::LogEvent(Name::ad_revenue, {
                                                     {Param::ad_format, FormatName(info->Format())},
                                                     {Param::ad_network, rev->NetworkName},
                                                     {Param::ad_unit_id, rev->AdUnitId},
                                                     {Param::value, rev->RevenueMicros / kMicros},
                                                     {Param::placement, info->PlacementId()},
                                                 });
}

void MetricbinTrackingEvent::LogAdComplete(const AdInfoPtr& info, const AdRevenuePtr& rev) {
    if (!rev || !info) return;
    const std::string format = FormatName(info->Format());
    // The duration is measured at the moment of this call, from the stored ShowTime, so the
    // function has to run when the ad closes. Any delay before the call is counted as viewing
    // time. The unit is seconds.
    const auto seconds = static_cast<float>(SecondsBetween(info->ShowTime, AdNow()));
    MetricbinWrapper::LogEvent(Name::ad_complete, {
                                                      {Param::ad_format, format},
                                                      {Param::ad_unit_id, rev->AdUnitId},
                                                      {Param::ad_platform, format},
                                                      {Param::ad_network, rev->NetworkName},
                                                      {Param::placement, info->PlacementId()},
                                                      {Param::ad_duration, seconds},
                                                  });
}

void MetricbinTrackingEvent::LogRewardAdComplete(const AdInfoPtr& info, const AdRevenuePtr& rev, bool receivedReward) {
    if (!rev || !info) return;
    const std::string format = FormatName(info->Format());
    // Measured like the duration in LogAdComplete but sent in milliseconds, so 12.5 seconds go out
    // as 12500.
    const auto millis = static_cast<float>(SecondsBetween(info->ShowTime, AdNow()) * 1000.0);
    MetricbinWrapper::LogEvent(Name::ad_complete, {
                                                      {Param::ad_format, format},
                                                      {Param::ad_unit_id, rev->AdUnitId},
                                                      {Param::ad_platform, format},
                                                      {Param::ad_network, rev->NetworkName},
                                                      {Param::placement, info->PlacementId()},
                                                      {Param::end_type, receivedReward ? "done" : "quit"},
                                                      {Param::ad_duration, millis},
                                                  });
}

// ---- HandleTrevikAdsManagerTrackingEvent ----

std::string HandleTrevikAdsManagerTrackingEvent::LimitStringLength(const std::string& message, std::size_t maxLen) {
    if (message.empty()) return "unknown";
    // A text of exactly maxLen characters passes whole, while a longer one is cut to maxLen - 1:
    // with a limit of 100, 100 characters stay 100 and 150 become 99. The subtraction is unsigned,
    // so maxLen must be at least 1.
    if (Utf8Length(message) > maxLen) return Utf8Prefix(message, maxLen - 1);
    return message;
}

// The Firebase click event uses these fixed names, whereas the Metricbin rows take theirs from
// EnumName, so the two spellings are independent. A format without a case yields an empty string,
// which means a new enum value needs a line here.
std::string HandleTrevikAdsManagerTrackingEvent::ConverAdFormatToParamValue(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "banner";
        case AdFormat::OpenAd:
            return "open_ad";
        case AdFormat::Native:
            return "native";
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            return "rewarded";
        case AdFormat::InterstitialReward:
            return "interstitial_rewarded";
        case AdFormat::Mrec:
            return "mrec";
        case AdFormat::NativeOverlay:
            return "native_overlay";
        default:
            return {};
    }
}

// Meant to run once per run state. The poster is guarded against being made twice, but the
// subscriptions are not, and a second call would make each handler fire twice per event.
void HandleTrevikAdsManagerTrackingEvent::Initialize() {
    using Hub = TrevikAdsManagerCallbacks;
    TrackingState& state = State();
    if (!state.poster) state.poster = std::make_unique<MainThreadPoster>();

    // Request events carry no arguments, so each lambda supplies the format that OnAdRequested
    // needs to pick the event name.
    On(Hub::Banner().OnBannerRequested, [] { OnAdRequested(AdFormat::Banner); });
    On(Hub::OpenAd().OnOpenAdRequested, [] { OnAdRequested(AdFormat::OpenAd); });
    On(Hub::NativeOverlay().OnNativeOverlayRequested, [] { OnAdRequested(AdFormat::NativeOverlay); });
    On(Hub::Interstitial().OnInterstitialRequested, [] { OnAdRequested(AdFormat::Interstitial); });
    On(Hub::Rewarded().OnRewardedAdRequested, [] { OnAdRequested(AdFormat::Rewarded); });

    // The five tracked formats, one table; the paid and closed handlers differ per format.
    for (const AdFormat format :
         {AdFormat::Banner, AdFormat::OpenAd, AdFormat::NativeOverlay, AdFormat::Interstitial, AdFormat::Rewarded}) {
        // The events come as pointers. Of those used here, displayBegin alone is tested for null,
        // with displayed standing in for it; the others are dereferenced directly, so EventsOf
        // must fill them for all five formats.
        const FormatEvents events = EventsOf(format);
        On(*events.loaded, &OnAdLoadedEvent);
        On(*events.loadFailed, &OnAdErrorLoadEvent);
        // Interstitial and rewarded ads count as shown when the network is asked to show them.
        On(events.displayBegin ? *events.displayBegin : *events.displayed, &OnAdDisplayedEvent);
        On(*events.failedToDisplay, &OnAdErrorShowEvent);
        On(*events.clicked, &OnAdClickCustomEvent);
    }
    // These are wired one by one because the handler fixes the Firebase event name, and for
    // interstitial and rewarded ads also the counter to advance.
    On(Hub::Banner().OnBannerPaidEvent, &OnBannerAdPaidEvent);
    On(Hub::OpenAd().OnOpenAdPaidEvent, &OnOpenAdPaidEvent);
    On(Hub::NativeOverlay().OnNativeOverlayPaidEvent, &OnNativeOverlayAdPaidEvent);
    On(Hub::Interstitial().OnInterstitialPaidEvent, &OnInterstitialAdPaidEvent);
    On(Hub::Rewarded().OnRewardedPaidEvent, &OnRewardedAdPaidEvent);
    On(Hub::Banner().OnBannerClosedEvent, &OnAdClosedEvent);
    On(Hub::OpenAd().OnOpenAdClosedEvent, &OnAdClosedEvent);
    On(Hub::NativeOverlay().OnNativeOverlayClosedEvent, &OnAdClosedEvent);
    On(Hub::Interstitial().OnInterstitialClosedEvent, &OnAdClosedEvent);
    // Rewarded ads get their own closed handler because the row must also say whether the reward
    // was earned.
    On(Hub::Rewarded().OnRewardedClosedEvent, &OnRewardedAdClosedEvent);
    On(Hub::Rewarded().OnRewardedCompleteEvent, &OnAdRewardCompletionEvent);
}

// Formats without a request event of their own, such as Mrec, fall to the default and send
// nothing.
void HandleTrevikAdsManagerTrackingEvent::OnAdRequested(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return FirebaseManager::LogEvent(Name::requested_ad_banner);
        case AdFormat::OpenAd:
            return FirebaseManager::LogEvent(Name::requested_ad_open_ads);
        case AdFormat::Interstitial:
            return FirebaseManager::LogEvent(Name::requested_ad_interstitial);
        case AdFormat::Rewarded:
            return FirebaseManager::LogEvent(Name::requested_ad_rewarded);
        case AdFormat::NativeOverlay:
            return FirebaseManager::LogEvent(Name::requested_ad_native_overlay);
        default:
            return;
    }
}

void HandleTrevikAdsManagerTrackingEvent::OnAdLoadedEvent(const AdInfoPtr& info, const AdRevenuePtr& rev) {
    MetricbinTrackingEvent::LogAdRequest(info, rev);
}

namespace {
// Shared by load and show failures so that both describe an error alike. It takes a reference, so
// callers must rule out a null pointer before dereferencing.
FirebaseParameters ErrorParameters(const AdErrorArgs& args) {
    return {
        {Param::error_reason,
         HandleTrevikAdsManagerTrackingEvent::LimitStringLength(args.ErrorMessage, kFirebaseTextLimit)},
        {Param::ad_unit_id, args.AdUnitId},
        {Param::placement_id, args.PlacementId},
    };
}
}  // namespace

void HandleTrevikAdsManagerTrackingEvent::OnAdErrorLoadEvent(const AdErrorPtr& args) {
    if (!args) return;
    FirebaseManager::LogEvent(Name::ad_error_load, ErrorParameters(*args));
    MetricbinTrackingEvent::LogAdLoadFail(args);
}

// For interstitial and rewarded ads this runs when display begins, if their event table has such
// an event. A failure after that adds a separate row through OnAdErrorShowEvent; the earlier row
// stays.
void HandleTrevikAdsManagerTrackingEvent::OnAdDisplayedEvent(const AdInfoPtr& info, const AdRevenuePtr& rev) {
    MetricbinTrackingEvent::LogAdDisplay(info, rev);
}

void HandleTrevikAdsManagerTrackingEvent::OnAdErrorShowEvent(const AdErrorPtr& args) {
    if (!args) return;
    FirebaseManager::LogEvent(Name::ad_error_show, ErrorParameters(*args));
    MetricbinTrackingEvent::LogAdDisplayFail(args);
}

void HandleTrevikAdsManagerTrackingEvent::OnAdClickCustomEvent(const AdInfoPtr& info, const AdRevenuePtr& rev) {
    if (!info) return;
    // Revenue may be missing here: the unit id is then empty and the event still goes out. Info
    // may not, since placement and format come from it.
    FirebaseManager::LogEvent(Name::ad_click_custom, FirebaseParameters{
                                                         {Param::ad_unit_id, rev ? rev->AdUnitId : std::string()},
                                                         {Param::placement_id, info->PlacementId()},
                                                         {Param::ad_format, ConverAdFormatToParamValue(info->Format())},
                                                     });
    MetricbinTrackingEvent::LogAdClick(info, rev);
}

// The paid handlers ignore the revenue argument of the event. LogAdPaidEvent reads
// info->ConfirmRev instead, so that field must be set before the paid event fires.
void HandleTrevikAdsManagerTrackingEvent::OnBannerAdPaidEvent(const AdInfoPtr& info, const AdRevenuePtr&) {
    LogAdPaidEvent(info, Name::paid_ad_banner);
}
void HandleTrevikAdsManagerTrackingEvent::OnOpenAdPaidEvent(const AdInfoPtr& info, const AdRevenuePtr&) {
    LogAdPaidEvent(info, Name::paid_ad_open_ads);
}
void HandleTrevikAdsManagerTrackingEvent::OnNativeOverlayAdPaidEvent(const AdInfoPtr& info, const AdRevenuePtr&) {
    LogAdPaidEvent(info, Name::paid_ad_native_overlay);
}
void HandleTrevikAdsManagerTrackingEvent::OnNativeAdPaidEvent(const AdInfoPtr& info, const AdRevenuePtr&) {
    LogAdPaidEvent(info, Name::paid_ad_native);
}
void HandleTrevikAdsManagerTrackingEvent::OnInterstitialAdPaidEvent(const AdInfoPtr& info, const AdRevenuePtr&) {
    LogAdPaidEvent(info, Name::paid_ad_interstitial);
    // The counter advances with each paid event, whether or not LogAdPaidEvent found revenue to
    // send.
    CountClose(InterAdClosedTotal, "Camp_InterClose_{}", "InterClose");
}
void HandleTrevikAdsManagerTrackingEvent::OnRewardedAdPaidEvent(const AdInfoPtr& info, const AdRevenuePtr&) {
    LogAdPaidEvent(info, Name::paid_ad_rewarded);
    CountClose(RewardAdClosedTotal, "Camp_RewardedComplete_{}", "RewardedComplete");
}

// The lambda captures the three pointers, not the characters behind them, and runs later from the
// poster. Arguments must therefore outlive the call, as string literals do; a pointer into a
// temporary string would dangle.
void HandleTrevikAdsManagerTrackingEvent::CountClose(const char* key, const char* campaignFormat,
                                                     const char* countEvent) {
    auto step = [key, campaignFormat, countEvent] {
        engine::Preferences* prefs = engine::Run::Current().Prefs();
        // Without preferences the count starts from 0 each time, so n is 1, nothing is stored, and
        // the count event still goes out.
        const int32_t n = (prefs ? prefs->GetInt(key, 0) : 0) + 1;
        if (prefs) prefs->SetInt(key, n);
        // Campaign events exist for 5, 10, 15 and 20. At n = 10 the interstitial counter sends
        // Camp_InterClose_10 and then the count event; at 7 or 25 just the count event follows.
        // fmt::runtime is needed because the format is a parameter, not a compile-time constant,
        // so a malformed one would throw when the step runs.
        if (n <= 20 && n % 5 == 0) FirebaseManager::LogEvent(fmt::format(fmt::runtime(campaignFormat), n));
        FirebaseManager::LogEvent(countEvent, "count", std::to_string(n));
    };
    TrackingState& state = State();
    // Repeats the creation done in Initialize, so a paid handler called directly before it still
    // has a poster.
    if (!state.poster) state.poster = std::make_unique<MainThreadPoster>();
    state.poster->Post(std::move(step));
}

void HandleTrevikAdsManagerTrackingEvent::OnAdClosedEvent(const AdInfoPtr& info, const AdRevenuePtr& rev) {
    MetricbinTrackingEvent::LogAdComplete(info, rev);
}

void HandleTrevikAdsManagerTrackingEvent::OnRewardedAdClosedEvent(const AdInfoPtr& info, const AdRevenuePtr& rev) {
    // The null test comes first because GetExtra is called through info. A null info gives false,
    // and LogRewardAdComplete then drops the event anyway; otherwise false means the row says
    // "quit" and true means "done".
    const bool earned = info && info->GetExtra<bool>("receive_rewarded", false);
    MetricbinTrackingEvent::LogRewardAdComplete(info, rev, earned);
}

void HandleTrevikAdsManagerTrackingEvent::OnAdRewardCompletionEvent(const AdInfoPtr& info, const AdRevenuePtr& rev) {
    if (!rev || !info) return;
    FirebaseManager::LogEvent(Name::ad_reward_completion, FirebaseParameters{
                                                              {Param::ad_unit_id, rev->AdUnitId},
                                                              {Param::placement_id, info->PlacementId()},
                                                          });
}

void HandleTrevikAdsManagerTrackingEvent::LogAdRequestEvent(const std::string& trackingName) {
    FirebaseManager::LogEvent(trackingName);
}

// Sends the per-format paid event, then hands over to the general revenue reports. The test for
// negative revenue comes later, in LogRevenuePaidEventToFirebase, so this event carries the micros
// as confirmed. If info or the confirmed revenue is missing, a warning is logged and neither stage
// runs.
void HandleTrevikAdsManagerTrackingEvent::LogAdPaidEvent(const AdInfoPtr& info, const std::string& trackingName) {
    if (!info) {
        engine::Log::Warning("Skip {} because AdInfoArgs is null.", trackingName);
        return;
    }
    const AdRevenuePtr& confirmed = info->ConfirmRev;
    if (!confirmed) {
        engine::Log::Warning("Skip {} because ConfirmRev is null. Placement={}", trackingName, info->PlacementId());
        return;
    }
    // Both revenue figures stay in micros here, unlike the divided value in ad_impression. Without
    // an estimate, revenue_init goes out as 0.0.
    FirebaseManager::LogEvent(trackingName,
                              FirebaseParameters{
                                  {Param::placement_id, info->PlacementId()},
                                  {Param::ad_unit_id, confirmed->AdUnitId},
                                  {Param::precision_type, confirmed->PrecisionType},
                                  {Param::revenue_micros, confirmed->RevenueMicros},
                                  {Param::ad_source_id, confirmed->AdUnitId},
                                  {Param::ad_source_name, confirmed->NetworkName},
                                  {Param::loading_time, static_cast<double>(info->LoadedDuration)},
                                  {Param::revenue_init, info->EstimatedRev ? info->EstimatedRev->RevenueMicros : 0.0},
                                  {Param::revenue_source, FormatName(info->Format())},
                              });
    LogRevenuePaidEventToFirebase(info);
}

// Repeats the null checks of LogAdPaidEvent so that it can also be called by itself. After them it
// feeds up to three receivers: Firebase for Max, then AppsFlyer and Metricbin for any network.
void HandleTrevikAdsManagerTrackingEvent::LogRevenuePaidEventToFirebase(const AdInfoPtr& info) {
    if (!info) {
        engine::Log::Warning("Skip revenue paid event to Firebase because AdInfoArgs is null.");
        return;
    }
    const AdRevenuePtr& confirmed = info->ConfirmRev;
    if (!confirmed) {
        engine::Log::Warning("Skip revenue paid event to Firebase because ConfirmRev is null. Placement={}",
                             info->PlacementId());
        return;
    }
    // A negative amount is treated as an error report and stops all the revenue calls below. Zero
    // is accepted and goes out as a value of 0.
    if (confirmed->RevenueMicros < 0.0) {
        engine::Log::Error("Ad revenue for placement {} returned {} due to an error.", info->PlacementId(),
                           confirmed->RevenueMicros);
        return;
    }
    const std::string format = FormatName(info->Format());
    // Other networks get no ad_impression from here, but the AppsFlyer and Metricbin reports after
    // this block still go out for them.
    if (info->Network() == AdsNetwork::Max) {
        FirebaseManager::LogEvent(Name::ad_impression, FirebaseParameters{
                                                           {Param::ad_platform, "AppLovin"},
                                                           {"ad_source", confirmed->NetworkName},
                                                           {"ad_unit_name", confirmed->AdUnitId},
                                                           {Param::ad_format, format},
                                                           {Param::value, confirmed->RevenueMicros / kMicros},
                                                           {Param::currency, kCurrency},
                                                       });
    }
    AppsFlyerAdData data;
    data.RevenueSource = confirmed->NetworkName;
    // Left in micros, because LogRevenuePaidEventToAppsFlyer chooses the unit by network.
    data.RevenueMicros = confirmed->RevenueMicros;
    data.PrecisionType = confirmed->PrecisionType;
    data.PlacementID = info->PlacementId();
    data.AdUnitID = confirmed->AdUnitId;
    data.AdFormat = format;
    LogRevenuePaidEventToAppsFlyer(data, info->Network());
    MetricbinTrackingEvent::LogAdPaid(info, confirmed);
}

void HandleTrevikAdsManagerTrackingEvent::LogRevenuePaidEventToAppsFlyer(const AppsFlyerAdData& data,
                                                                         AdsNetwork network) {
    using Lumatra::AppsFlyerWrapperNS::AppsFlyerWrapper;
    const sdk::appsflyer::Entries additional = {
        {"ad_unit_id", data.AdUnitID},          {"precision_type", data.PrecisionType}, {"ad_format", data.AdFormat},
        {"revenue_source", data.RevenueSource}, {"placement", data.PlacementID},
    };
    // The two calls take different units. For 2500000 micros, Max is passed 2.5 and the other
    // branch 2500000, so moving a network between branches changes the reported amount by a factor
    // of a million. Any network that is not Max takes the second branch.
    if (network == AdsNetwork::Max) {
        AppsFlyerWrapper::TrackRevenueMAX(data.RevenueMicros / kMicros, kCurrency, "", additional);
    } else {
        AppsFlyerWrapper::TrackRevenueAdmob(data.RevenueMicros, kCurrency, "", additional);
    }
}

}  // namespace game::TrevikGames::TrevikAds
