/*
 * Sends events, ad revenue, conversion answers and uninstall tokens between the game and
 * AppsFlyer. One wrapper component per run owns the set-up; the logging and revenue calls work
 * through run-wide state and need no pointer to it. Initialize must run first, since LogEvent
 * drops whatever comes before it. A revenue report becomes an ad-revenue record, then optionally
 * an ordinary event, and then goes to the extra trackers found on the wrapper's object. Answers
 * from service threads are posted to the frame loop before they touch game objects.
 */
#include "analytics/appsflyer/apps_flyer_wrapper.h"

#include <nlohmann/json.hpp>

#include "analytics/analytics_settings.h"
#include "analytics/firebase/firebase_manager.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/run.h"
#include "engine/text/format.h"
#include "sdk/firebase.h"
#include "sdk/tracking_consent.h"

namespace game::Lumatra::AppsFlyerWrapperNS {
namespace {

namespace af = sdk::appsflyer;

// What the wrapper's static calls share. It lives as long as the run, so a new run starts
// uninitialized and with ad revenue logged as events.
struct WrapperState {
    engine::Handle<AppsFlyerWrapper> instance;
    bool initialized = false;
    bool isDebug = false;
    bool logAdRevenueAsEvent = true;
    engine::Event<engine::Component*, int> onRequestResponse;
    engine::Subscription messagingTokens;  // for the run
};

WrapperState& State() {
    return engine::PerRun<WrapperState>();
}

// Needs at least two characters, the first an ASCII letter and the rest letters, digits or
// underscores. "ad_1" passes; "a", "1ad" and "ad-1" do not. Bytes from 0x80 up are accepted after
// the first, so accented letters pass there.
bool IsWordName(const std::string& name) {
    if (name.size() < 2) return false;
    const auto letter = [](unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    if (!letter(static_cast<unsigned char>(name[0]))) return false;
    for (size_t i = 1; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (!letter(c) && !(c >= '0' && c <= '9') && c != '_' && c < 0x80) return false;
    }
    return true;
}

// Reports only: a name that breaks a rule is logged as an error and the event is still sent.
// Outside development builds nothing is checked.
void CheckEventName(const std::string& name, const std::string& paramName) {
    if (!State().isDebug) return;
    if (Utf16Length(name) > 40 || Utf16Length(paramName) > 40)
        engine::Log::Error("ArgumentException: Event '{}' with param '{}' exceeds 40 characters", name, paramName);
    if (!IsWordName(name) || (!paramName.empty() && !IsWordName(paramName)))
        engine::Log::Error("ArgumentException: Event '{}' with param '{}' contains invalid characters", name,
                           paramName);
}

// Sets `key` to `value`: in place when present (the wrapper's own values win), else at the end.
void Put(af::Entries& entries, const std::string& key, std::string value) {
    for (auto& [name, held] : entries) {
        if (name == key) {
            held = std::move(value);
            return;
        }
    }
    entries.emplace_back(key, std::move(value));
}

// Common path of both ad networks; `value` is in currency units by now. The caller's extra entries
// go to the record and, filtered, to the event.
void TrackRevenue(bool admob, double value, const std::string& currencyCode, const std::string& eventName,
                  const AdditionalData& additionalData) {
    const std::string text = AppsFlyerWrapper::RevenueToString(value);
    af::Entries entries{{"af_quantity", "1"}, {"af_content_type", admob ? "admob_revenue" : "max_revenue"}};
    if (additionalData)
        for (const auto& [key, held] : *additionalData) {
            // The first entry with a key stays: a caller's "af_quantity" is dropped in favour of
            // the "1" above, and of two caller entries with the same key the earlier one is kept.
            bool taken = false;
            for (const auto& [name, unused] : entries)
                taken = taken || name == key;
            if (!taken) entries.emplace_back(key, held);
        }
    af::AdRevenue record;
    record.monetizationNetwork = admob ? "googleadmob" : "applovinmax";
    record.mediationNetwork = admob ? af::MediationNetwork::GoogleAdMob : af::MediationNetwork::ApplovinMax;
    record.currency = "USD";  // whatever the report's currency: the back end expects this
    record.revenue = value;
    // The record takes the caller's entries whole, including those the loop above left out of the
    // event.
    record.additionalParameters = additionalData.value_or(af::Entries{});
    af::LogAdRevenue(record);
    if (State().logAdRevenueAsEvent) {
        // Put rather than append, because the caller may have passed this key too. The report's
        // own currency and amount must replace it, not stand beside it.
        Put(entries, "af_currency", currencyCode);
        Put(entries, AppsFlyerWrapper::REVENUE_PARAM_NAME, text);
        // LogEvent drops this while the wrapper is not initialized. An empty event name becomes
        // "show_ad".
        AppsFlyerWrapper::LogEvent(eventName.empty() ? "show_ad" : eventName, entries);
    }
}

}  // namespace

// These texts are the names by which data files set the fields and reach Initialize, so they have
// to stay stable even if the members are renamed.
void AppsFlyerWrapper::Describe(engine::Class<AppsFlyerWrapper>& type) {
    type.Field("initializeAutomatically", &AppsFlyerWrapper::initializeAutomatically)
        .Field("devKey", &AppsFlyerWrapper::devKey)
        .Field("appID", &AppsFlyerWrapper::appID)
        .Field("getConversionData", &AppsFlyerWrapper::getConversionData)
        .Field("debugLogEvent", &AppsFlyerWrapper::debugLogEvent)
        .Field("eventLogOnAppLoseFocus", &AppsFlyerWrapper::eventLogOnAppLoseFocus)
        .Field("_initPurchaseConnector", &AppsFlyerWrapper::_initPurchaseConnector)
        .Operation("Initialize", &AppsFlyerWrapper::Initialize);
}

// Null before the first OnStart and after the wrapper is destroyed, so callers have to check it.
AppsFlyerWrapper* AppsFlyerWrapper::Instance() {
    return State().instance.Get();
}

bool AppsFlyerWrapper::Initialized() {
    return State().initialized;
}

// Returns a reference into the run's state: assigning to it switches the extra revenue event on or
// off for later reports.
bool& AppsFlyerWrapper::logAdRevenueAsEvent() {
    return State().logAdRevenueAsEvent;
}

engine::Event<engine::Component*, int>& AppsFlyerWrapper::OnRequestResponse() {
    return State().onRequestResponse;
}

// The first wrapper to start becomes the instance and survives scene changes. A later one, for
// example from a reloaded scene, has its whole object destroyed, including any other components on
// it, and never initializes.
void AppsFlyerWrapper::OnStart() {
    WrapperState& state = State();
    if (!state.instance) {
        state.instance = this;
    } else if (state.instance.Get() != this) {
        engine::Run::Current().GetWorld().Destroy(GetObject());
        return;
    }
    engine::Run::Current().GetWorld().DontDestroyOnLoad(GetObject());
    if (initializeAutomatically) Initialize();
}

// Looks the state up with a null check instead of going through State(). The instance test keeps a
// destroyed duplicate from clearing the real wrapper's handle.
void AppsFlyerWrapper::OnDestroy() {
    if (WrapperState* state = engine::Run::Current().Statics().Find<WrapperState>();
        state && state->instance.Get() == this)
        state->instance.Reset();
}

// The order matters: debug logging is set before the service is initialized, the service is
// initialized before it starts, and the initialized flag comes last, so events logged before the
// end are dropped.
void AppsFlyerWrapper::Initialize() {
    WrapperState& state = State();
    state.isDebug = IsDevelopmentBuild();
    af::SetDebugLog(state.isDebug);
    const AnalyticsSettings& settings = AnalyticsSettings::Current();
    // Values set on the component win; the app's settings only fill the blanks.
    if (devKey.empty()) devKey = settings.appsFlyerDevKey;
    if (appID.empty()) appID = settings.appsFlyerAppId;
    // A build without a key (every local one: keys are never committed) still starts the service, which then
    // attributes nothing. That is a known state of the build, not a fault of the run: one warning says so.
    if (devKey.empty())
        engine::Log::Warning(
            "[AppsFlyer] No dev key (setting services.appsflyer_dev_key or NL_APPSFLYER_DEV_KEY): attribution is off");
    // Stays empty when conversion data is not wanted, and is then passed to Init as it is.
    af::ConversionListener listener;
    if (getConversionData) {
        // The service answers on its thread; the answer reaches this wrapper on the frame loop, if it still lives.
        engine::PostQueue* frameLoop = &engine::Run::Current().Posts();
        engine::Handle<AppsFlyerWrapper> self(this);
        listener = [frameLoop, self](const af::ConversionAnswer& answer) {
            // The answer is captured by value, because the reference belongs to the service's call
            // and the posted work runs later.
            frameLoop->Post(self, [self, answer] {
                AppsFlyerWrapper& wrapper = *self;
                switch (answer.kind) {
                    case af::ConversionAnswer::Kind::ConversionData:
                        wrapper.onConversionDataSuccess(answer.text);
                        break;
                    case af::ConversionAnswer::Kind::ConversionFailed:
                        wrapper.onConversionDataFail(answer.text);
                        break;
                    case af::ConversionAnswer::Kind::AppOpenAttribution:
                        wrapper.onAppOpenAttribution(answer.text);
                        break;
                    case af::ConversionAnswer::Kind::AppOpenAttributionFailed:
                        wrapper.onAppOpenAttributionFailure(answer.text);
                        break;
                }
            });
        };
    }
    af::Init(devKey, appID, std::move(listener));
    if (_initPurchaseConnector) {
        // The purchase connector is optional: if starting it throws, the failure is logged and the
        // attribution service below still starts.
        try {
            af::PurchaseConnectorOptions options;
            options.sandbox = state.isDebug;
            af::StartPurchaseConnector(options);
        } catch (const std::exception& error) {
            engine::Log::Error("Exception: {}", error.what());
            engine::Log::Info(
                "AppsFlyer purchase connector failed to start; the in-app purchase package may be "
                "missing");
        }
    }
    af::Start();
    UninstallMeasurement::ListenForToken();
    // Cleared first, so a second Initialize does not list a tracker twice and double its reports.
    // A tracker added to the object later is not heard until Initialize runs again.
    _revenueTrackers.clear();
    for (AdRevenueTrackingBase* tracker : GetObject().GetComponents<AdRevenueTrackingBase>())
        _revenueTrackers.emplace_back(tracker);
    state.initialized = true;
}

void AppsFlyerWrapper::OnFocus(bool focused) {
    // Only losing focus logs, and a blank event name turns this off.
    if (!focused && !eventLogOnAppLoseFocus.empty()) LogEvent(eventLogOnAppLoseFocus);
}

void AppsFlyerWrapper::LogEvent(const std::string& name, const std::string& paramName, const std::string& value) {
    if (!Initialized()) return;
    CheckEventName(name, "");
    af::SendEvent(name, {{paramName, value}});
}

void AppsFlyerWrapper::LogEvent(const std::string& name, const std::string& paramName, int value) {
    // The number becomes text and takes the string overload, so the initialized check and the name
    // check apply here too.
    LogEvent(name, paramName, std::to_string(value));
}

void AppsFlyerWrapper::LogEvent(const std::string& name, const std::string& paramName, double value) {
    // Gives the short form, 0.25 as "0.25", unlike RevenueToString, which pads to a fixed number
    // of decimals.
    LogEvent(name, paramName, fmt::format("{}", value));
}

void AppsFlyerWrapper::LogEvent(const std::string& name) {
    LogEvent(name, "", "");
}

void AppsFlyerWrapper::LogEvent(const std::string& name, const af::Entries& values) {
    if (!Initialized()) return;
    CheckEventName(name, "");
    af::SendEvent(name, values);
}

// Seven decimals keep very small ad revenues visible: 0.0123 becomes "0.0123000", and one
// millionth becomes "0.0000010".
std::string AppsFlyerWrapper::RevenueToString(double value) {
    return engine::Fixed(value, 7);
}

// Takes millionths, unlike TrackRevenueMAX: 12500 is reported as 0.0125. Everything after the
// division, trackers included, gets currency units.
void AppsFlyerWrapper::TrackRevenueAdmob(double valueMicros, const std::string& currencyCode,
                                         const std::string& eventName, const AdditionalData& additionalData) {
    const double value = valueMicros / 1'000'000.0;
    TrackRevenue(true, value, currencyCode, eventName, additionalData);
    // Walks a copy of the list, so a tracker that causes it to be rebuilt cannot invalidate the
    // loop. The entries are handles and are tested one by one, because a tracker may have been
    // destroyed since Initialize.
    if (AppsFlyerWrapper* wrapper = Instance())
        for (const auto& tracker : std::vector(wrapper->_revenueTrackers))
            if (tracker) tracker->TrackRevenueAdmob(value, currencyCode, additionalData);
    engine::Log::Info("AppsFlyer tracked Admob " + RevenueToString(value) + " " + currencyCode);
}

// The value is already in currency units and must not be divided again.
void AppsFlyerWrapper::TrackRevenueMAX(double value, const std::string& currencyCode, const std::string& eventName,
                                       const AdditionalData& additionalData) {
    TrackRevenue(false, value, currencyCode, eventName, additionalData);
    if (AppsFlyerWrapper* wrapper = Instance())
        for (const auto& tracker : std::vector(wrapper->_revenueTrackers))
            if (tracker) tracker->TrackRevenueMAX(value, currencyCode, additionalData);
    engine::Log::Info("AppsFlyer tracked MAX {} {}", value, currencyCode);
}

// The last argument of parse turns exceptions off, so malformed text from the service yields a
// discarded value instead of a throw on the frame loop.
void AppsFlyerWrapper::onConversionDataSuccess(const std::string& conversionData) {
    engine::Log::Info("AppsFlyer: didReceiveConversionData {}", conversionData);
    (void)nlohmann::json::parse(conversionData, nullptr, false);  // parsed, as the service's sample does; unused
}

void AppsFlyerWrapper::onConversionDataFail(const std::string& error) {
    engine::Log::Info("AppsFlyer: didReceiveConversionDataWithError {}", error);
}

void AppsFlyerWrapper::onAppOpenAttribution(const std::string& attributionData) {
    engine::Log::Info("AppsFlyer: onAppOpenAttribution {}", attributionData);
    (void)nlohmann::json::parse(attributionData, nullptr, false);
}

void AppsFlyerWrapper::onAppOpenAttributionFailure(const std::string& error) {
    engine::Log::Info("AppsFlyer: onAppOpenAttributionFailure {}", error);
}

// Adds nothing to a validated purchase, whatever the products and transactions.
af::Entries AppsFlyerWrapper::PurchaseRevenueAdditionalParametersForProducts(const std::vector<std::string>&,
                                                                             const std::vector<std::string>&) {
    return {};
}

void AppsFlyerWrapper::didReceivePurchaseRevenueValidationInfo(const std::string& validationInfo) {
    engine::Log::Info("AppsFlyer: didReceivePurchaseRevenueValidationInfo {}", validationInfo);
}

void AppsFlyerWrapper::didReceivePurchaseRevenueError(const std::string& error) {
    engine::Log::Info("AppsFlyer: didReceivePurchaseRevenueError {}", error);
    engine::Log::Error("Purchase validation error: " + error);
}

// Passes the status code on to OnRequestResponse listeners, with this wrapper as the sender.
void AppsFlyerWrapper::AppsFlyerOnRequestResponse(int statusCode) {
    engine::Log::Info("AppsFlyer: AppsFlyerOnRequestResponse status code {}", statusCode);
    engine::Log::Info("AppsFlyerOnRequestResponse {}", statusCode);
    State().onRequestResponse(this, statusCode);
}

void UninstallMeasurement::Init() {
    ListenForToken();
}

// Waits for Firebase first, because the tokens come from its messaging service. If Firebase
// reports failure, no subscription is made and uninstalls go unmeasured.
void UninstallMeasurement::ListenForToken() {
    FirebaseManager::CheckWaitForReady([](engine::Component*, bool ready) {
        if (!ready) return;
        engine::PostQueue* frameLoop = &engine::Run::Current().Posts();
        // Tokens come on the messaging service's thread and go to the attribution service from the frame loop.
        State().messagingTokens = sdk::firebase::OnMessagingToken(
            [frameLoop](const std::string& token) { frameLoop->Post([token] { af::UpdateUninstallToken(token); }); });
    });
}

void AdRevenueTrackingForTiktok::Describe(engine::Class<AdRevenueTrackingForTiktok>& type) {
    type.Base<AdRevenueTrackingBase>().Field("_eventName", &AdRevenueTrackingForTiktok::_eventName);
}

// Builds the second revenue event. The network's name fills both network fields, and sending
// through LogEvent means nothing goes out before the wrapper is initialized.
void AdRevenueTrackingForTiktok::Track(const char* network, double value, const std::string& currencyCode,
                                       const AdditionalData& additionalData) {
    af::Entries entries{{monetization_network, network},
                        {mediation_network, network},
                        {event_revenue_currency, currencyCode},
                        {event_revenue, AppsFlyerWrapper::RevenueToString(value)}};
    if (additionalData)
        for (const auto& [key, held] : *additionalData) {
            bool present = false;
            for (const auto& [name, unused] : entries)
                present = present || name == key;
            // The four entries above win: a caller's "event_revenue" is logged as an error and
            // skipped, while "placement" is appended.
            if (present) {
                engine::Log::Error("adRevenueParams: key already exist: " + key);
                continue;
            }
            entries.emplace_back(key, held);
        }
    AppsFlyerWrapper::LogEvent(_eventName, entries);
}

// The wrapper has already turned millionths into currency units, so the value is used unchanged.
void AdRevenueTrackingForTiktok::TrackRevenueAdmob(double value, const std::string& currencyCode,
                                                   const AdditionalData& additionalData) {
    Track(googleadmob, value, currencyCode, additionalData);
    engine::Log::Info("AppsFlyer tracked admob 2 {} {}", value, currencyCode);
}

void AdRevenueTrackingForTiktok::TrackRevenueMAX(double value, const std::string& currencyCode,
                                                 const AdditionalData& additionalData) {
    Track(applovinmax, value, currencyCode, additionalData);
    engine::Log::Info("AppsFlyer tracked max 2 {} {}", value, currencyCode);
}

}  // namespace game::Lumatra::AppsFlyerWrapperNS

namespace game::Lumatra::iOSUtils {

namespace {
// One handler per run, so a callback set in one run is not carried into the next.
struct ConsentState {
    std::function<void(int)> onTrackingStatusReceived;
};
}  // namespace

void AppTrackingTransparencyHelper::Describe(engine::Class<AppTrackingTransparencyHelper>& type) {
    type.Field("initOnStart", &AppTrackingTransparencyHelper::initOnStart);
}

// The callback is what triggers the request: with an empty one, authorization is not requested at
// all.
void AppTrackingTransparencyHelper::Init(std::function<void(int)> callback) {
    if (callback) sdk::tracking::RequestAuthorization(std::move(callback));
}

// Returns the stored handler by reference; assign to it to listen, or assign an empty function to
// stop.
std::function<void(int)>& AppTrackingTransparencyHelper::onTrackingStatusReceived() {
    return engine::PerRun<ConsentState>().onTrackingStatusReceived;
}

void AppTrackingTransparencyHelper::AuthorizationTrackingReceived(int status) {
    engine::Log::Info("Tracking status received: {}", status);
    // The status is logged even when nobody listens; an empty handler must not be called, as
    // std::function would throw.
    if (auto& received = onTrackingStatusReceived()) received(status);
}

}  // namespace game::Lumatra::iOSUtils
