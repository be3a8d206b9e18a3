/*
 * Wires the full-screen plug-in object to a bridge's handlers and reports its paid events.
 * EnsureInitialized makes the poster and the plug-in object that MayStartLoad and ShowAd work on,
 * so it comes first. A plug-in call is posted and runs its handler on the frame loop, while the
 * flags and the waiting close callback stay in the route for the bridge to change.
 */
#include "ads/networks/bridges/fsn_route.h"

#include <fmt/format.h>

#include <vector>

#include "analytics/firebase/firebase_manager.h"
#include "analytics/metricbin/metricbin_wrapper.h"
#include "engine/core/log.h"
#include "foundation/debug/build_flags.h"

namespace game {

void FsnRoute::EnsureInitialized(const std::string& adUnitId, const std::shared_ptr<const Handlers>& handlers) {
    // A second call changes nothing, even with another unit. A blank unit leaves the flag unset,
    // so a later call with a real one still works.
    if (Has(Initialized) || BuildFlags::Platform() != RuntimePlatform::Android) return;
    if (IsBlank(adUnitId)) return;
    if (!_poster) _poster = std::make_shared<TrevikGames::TrevikAds::MainThreadPoster>();
    // Must agree with the first true passed to Init below, which tells the plug-in the same thing.
    loadNewAfterClose = true;
    fsnAd = std::make_unique<FsnAd>();
    fsnAd->Init(adUnitId, 5, true, false, true);
    // The plug-in calls these on its own threads: each only posts.
    const auto poster = _poster;
    fsnAd->SetFsnListener(
        [poster, handlers](int code, const std::optional<std::string>& message) {
            // The message is a reference that may end with the plug-in's call, so the task owns a
            // copy, with none turned into "".
            poster->Post(
                [handlers, code, message = message.value_or("")] { handlers->loadingCompleted(code, message); });
        },
        [poster, handlers] { poster->Post([handlers] { handlers->loadingStarted(); }); },
        [poster, handlers](const std::optional<std::string>& source, const std::optional<std::string>& unit,
                           double micros, const std::optional<std::string>& currency) {
            poster->Post(
                [handlers, source, unit, micros, currency] { handlers->adPaid(source, unit, micros, currency); });
        });
    // Set last: if a step above throws, the next call starts over with a new object.
    Add(Initialized);
}

// The null test comes first and guards the two plug-in calls. The plug-in is asked as well because
// the flags lag behind it until a posted handler has run.
bool FsnRoute::MayStartLoad() {
    return fsnAd && !Has(Loading) && !Has(Ready) && !fsnAd->IsAdLoading() && !fsnAd->IsAdReady();
}

void FsnRoute::ShowAd(const std::shared_ptr<const Handlers>& handlers) {
    const auto poster = _poster;
    // Needs the object and poster from EnsureInitialized. A missing message arrives as "", which
    // means shown and closed.
    fsnAd->ShowAd([poster, handlers](const std::optional<std::string>& message) {
        poster->Post([handlers, message = message.value_or("")] { handlers->adCompleted(message); });
    });
}

void FsnRoute::FlushPendingCallback(bool success) {
    // The field is emptied before the call, so a callback that stores a new one does not have it
    // wiped afterwards.
    std::function<void(bool)> callback = std::move(pendingCloseCallback);
    pendingCloseCallback = nullptr;
    if (callback) callback(success);
}

std::string FsnCurrency(const std::optional<std::string>& currencyCode) {
    // None, "" and "  " give "USD"; "EUR" passes unchanged, and so does " EUR " with its spaces.
    return currencyCode && !IsBlank(*currencyCode) ? *currencyCode : "USD";
}

bool IsBlank(const std::string& text) {
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

void ReportFsnPaid(const std::string& prefix, const std::string& eventName, const FsnPaid& paid) {
    const std::string micros = fmt::format("{}", paid.valueMicros);  // 1500 gives "1500"
    engine::Log::Info("{} OnAdPaid source={}, unit={}, micros={}, currency={}", prefix, paid.adSource, paid.adUnitId,
                      micros, paid.currency);
    FirebaseManager::LogEvent(eventName, std::vector<sdk::firebase::Parameter>{
                                             {"placement_id", paid.placementId},
                                             {"ad_unit_id", paid.adUnitId},
                                             {"ad_source", paid.adSource},
                                             {"value_micros", paid.valueMicros},
                                             {"currency", paid.currency},
                                         });
    using TrevikGames::Tracking::ParameterData;
    TrevikGames::Tracking::MetricbinWrapper::LogEvent(eventName, std::vector<ParameterData>{
                                                                     {"placement_id", paid.placementId},
                                                                     {"ad_unit_id", paid.adUnitId},
                                                                     {"ad_source", paid.adSource},
                                                                     {"value_micros", micros},
                                                                     {"currency", paid.currency},
                                                                 });
}

}  // namespace game
