/*
 * Builds one JSON object per event from the run's common properties and the event's own
 * parameters, then posts it or hands it to a substitute transport. The static LogEvent forms go
 * through Instance(), which finds or creates the registered component, and on to SendDataEvent.
 * Sending needs Initialize, which runs once FirebaseManager reports ready, whereas properties can
 * be stored earlier. The user and session properties arrive by a separate callback, when the
 * remote config outcome is known.
 */
#include "analytics/metricbin/metricbin_uploader.h"

#include <chrono>
#include <ctime>
#include <nlohmann/json.hpp>

#include "analytics/analytics_settings.h"
#include "analytics/firebase/firebase_manager.h"
#include "analytics/firebase/firebase_remote_config_helper.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/run.h"
#include "engine/core/version.h"
#include "engine/device/device_info.h"
#include "engine/text/format.h"
#include "engine/text/json.h"

namespace game::TrevikGames::Tracking {
namespace {

using Json = nlohmann::ordered_json;
constexpr double kRequestTimeoutSeconds = 30.0;
constexpr const char* kMasked = "***";

// Kept per run and apart from the component, so listeners and the transport can be set before an
// uploader exists and stay when one is destroyed.
struct UploaderState {
    engine::Handle<MetricbinUploader> instance;
    engine::Event<const MetricbinUploader::Request&> requests;
    MetricbinUploader::Transport transport;
};

UploaderState& State() {
    return engine::PerRun<UploaderState>();
}

// The new object is kept across scene loads, so properties gathered on it last. The final
// dereference relies on OnCreate having filled state.instance during AddComponent.
MetricbinUploader& Instance() {
    UploaderState& state = State();
    if (MetricbinUploader* live = state.instance.Get()) return *live;
    engine::World& world = engine::Run::Current().GetWorld();
    engine::Object& object = world.CreateObject("MetricbinUploader_AutoCreated");
    world.DontDestroyOnLoad(object);
    object.AddComponent<MetricbinUploader>();  // registers itself in its creation hook
    return *state.instance;
}

// An unset value becomes JSON null, so its key still appears in the body; other values keep their
// own type.
Json ToJson(const ParamValue& value) {
    return std::visit(
        [](const auto& held) -> Json {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return nullptr;
            } else {
                return held;
            }
        },
        value);
}

std::int64_t UnixMilliseconds() {
    const auto now = engine::Run::Current().GetClock().Now();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
}

// "HH:mm:ss.f" of the run's calendar in local time.
std::string LocalClockTenths() {
    // The tenth is cut, not rounded: a remainder of 987 ms prints as 9.
    const std::int64_t ms = UnixMilliseconds();
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    return fmt::format("{:02}:{:02}:{:02}.{}", local.tm_hour, local.tm_min, local.tm_sec, (ms % 1000) / 100);
}

// The body as the console shows it: the pseudo user id comes from an auth token, so it is masked, and so is its
// copy inside the session id.
std::string MaskedForLog(Json body) {
    // The body was passed by value, so masking changes only this copy and not the one being sent.
    if (auto id = body.find("user_pseudo_id"); id != body.end() && !id->is_null()) *id = kMasked;
    if (auto session = body.find("session_id"); session != body.end() && session->is_string()) {
        const std::string text = session->get<std::string>();
        // The last colon splits off the time, whatever the user part contains: "p:abc:1700000000"
        // has it at index 5 and becomes "p:***:1700000000". With an empty user part,
        // "p::1700000000", it sits at index 2 and the whole text is masked.
        const size_t last = text.rfind(':');
        *session = last != std::string::npos && last > 2 ? std::string("p:") + kMasked + text.substr(last) : kMasked;
    }
    return engine::WriteJson(body);
}

}  // namespace

void MetricbinUploader::Settings::Describe(engine::Class<Settings>& type) {
    type.Field("LogSessionId", &Settings::LogSessionId)
        .Field("LogDeviceId", &Settings::LogDeviceId)
        .Field("LogPayloadToConsole", &Settings::LogPayloadToConsole);
}

void MetricbinUploader::Describe(engine::Class<MetricbinUploader>& type) {
    type.Field("_logSettings", &MetricbinUploader::_logSettings).Field("_url", &MetricbinUploader::_url);
}

engine::Event<const MetricbinUploader::Request&>& MetricbinUploader::Requests() {
    return State().requests;
}

void MetricbinUploader::SetTransport(Transport transport) {
    State().transport = std::move(transport);
}

void MetricbinUploader::OnCreate() {
    UploaderState& state = State();
    // The first live uploader stays registered; a later one does not displace it.
    if (!state.instance) state.instance = this;
    // An address set in the scene wins over the one in the settings.
    if (_url.empty()) _url = AnalyticsSettings::Current().ingestUrl;
    // Held by handle: a late readiness answer after this uploader is gone does nothing.
    engine::Handle<MetricbinUploader> self(this);
    FirebaseManager::CheckWaitForReady([self](engine::Component*, bool ready) {
        if (MetricbinUploader* uploader = self.Get(); uploader && ready) uploader->Initialize();
    });
}

void MetricbinUploader::OnDestroy() {
    _httpClient.reset();  // aborts what is in flight; no answer reaches this object afterwards
    // The state is looked up with Find and may be null, so teardown does not depend on it. Only
    // the registered uploader clears the handle; a second one going away leaves it alone.
    if (UploaderState* state = engine::Run::Current().Statics().Find<UploaderState>();
        state && state->instance.Get() == this)
        state->instance.Reset();
}

void MetricbinUploader::Initialize() {
    // A repeated call changes nothing, so the client and the requests it has in flight are kept.
    if (Initialized()) return;
    // The choice between transport and HTTP client is made once, here; a transport set later is
    // not picked up by this uploader.
    if (State().transport) {
        _transportInUse = true;
    } else {
        _httpClient = std::make_unique<engine::HttpClient>(engine::Run::Current().Posts());
    }
    if (FirebaseManager* manager = FirebaseManager::instance()) _apiKey = manager->MetricbinApiKey();
    if (_url.empty() && !_transportInUse) engine::Log::Info("No event-ingest address is set: events are not uploaded");
    const AnalyticsSettings& settings = AnalyticsSettings::Current();
    // Holds a place for the timestamp ahead of the properties added below; each send overwrites
    // the zero.
    SetProperty("_ts", std::int32_t{0});
    SetProperty("app_id", settings.appId);
    SetProperty("app_version", settings.appVersion.empty() ? std::string(engine::VersionText()) : settings.appVersion);
    SetProperty("app_name", settings.appName);
    SetProperty("country", std::string("Vietnam"));
    if (_logSettings.LogSessionId) {
        // The callback may run much later, so it holds a handle and gives up if the uploader has
        // gone.
        engine::Handle<MetricbinUploader> self(this);
        FirebaseRemoteConfigHelper::CheckAndHandleFetchConfig([self](engine::Component*, bool) {
            MetricbinUploader* uploader = self.Get();
            if (!uploader) return;
            // Called for its error line when no fetch has completed; the result is not needed, as
            // the token is used either way.
            FirebaseRemoteConfigHelper::HasInitialized(true);
            FirebaseRemoteConfigHelper* helper = FirebaseRemoteConfigHelper::instance();
            std::string token = helper ? helper->firebaseInstanceId : std::string();
            // Drops everything up to the first dot: "aaa.bbb.ccc" becomes "bbb.ccc". A token
            // without a dot stays whole.
            if (const size_t dot = token.find('.'); !token.empty() && dot != std::string::npos)
                token = token.substr(dot + 1);
            // Without a token the id is sent as null, and the session id has an empty user part.
            uploader->SetProperty("user_pseudo_id", token.empty() ? ParamValue{} : ParamValue{token});
            uploader->SetProperty("session_id", GenerateSessionId(token));
        });
    }
    if (_logSettings.LogDeviceId) {
        // With no data directory there is nowhere to keep an id, so the property is an empty
        // string.
        const auto& dataDir = engine::Run::Current().Options().dataDir;
        SetProperty("device_id", dataDir.empty() ? std::string() : engine::LoadOrMakeDeviceId(dataDir.string()));
    }
}

// Replaces a known name in place, so names stay unique and the body's order does not shift when a
// value changes.
void MetricbinUploader::SetProperty(const std::string& name, ParamValue value) {
    for (auto& [key, held] : _eventProperties) {
        if (key == name) {
            held = std::move(value);
            return;
        }
    }
    _eventProperties.emplace_back(name, std::move(value));
}

void MetricbinUploader::SendDataEvent(const std::string& eventName, const Parameters& parameters) {
    if (!Initialized()) {
        engine::Log::Error(
            "[Metricbin] Event '{}' dropped: the uploader has no HTTP client before the service is "
            "ready",
            eventName);
        return;
    }
    // The key may have been empty at Initialize, so it is read again on each event until there is
    // one.
    if (_apiKey.empty()) {
        FirebaseManager* manager = FirebaseManager::instance();
        if (manager && !manager->MetricbinApiKey().empty()) _apiKey = manager->MetricbinApiKey();
        engine::Log::Info("Api key is empty, try getting correct API key: ");
    }
    Json body = Json::object();
    for (const auto& [key, value] : _eventProperties)
        body[key] = ToJson(value);
    body["_ts"] = UnixMilliseconds();
    body["event_name"] = eventName;
    // Parameters come last and so win over a common property of the same name, for this event
    // only: a "country" parameter changes this body but not _eventProperties.
    for (const auto& [key, value] : parameters)
        body[key] = ToJson(value);  // an existing key keeps its place
    const std::string text = engine::WriteJson(body);
    if (_logSettings.LogPayloadToConsole)
        engine::Log::Info(">event: {} ({}): {}", eventName, LocalClockTenths(), MaskedForLog(body));
    // Comes after the console line, so without an address events still show there, but listeners
    // are not told of them.
    if (_url.empty() && !_transportInUse) return;

    Request request{_url, {{"X-API-KEY", _apiKey}, {"Content-Type", "application/json; charset=utf-8"}}, text};
    // Listeners hear the request before it leaves, on the transport path and the network path
    // alike.
    State().requests(request);
    // The answer is read and ignored; the callback owns all it touches.
    const auto answered = [](const engine::HttpResponse& response) {
        if (response.failure != engine::HttpFailure::None) engine::Log::Error("[HTTP] Exception: {}", response.error);
    };
    if (_transportInUse) {
        // Read afresh for each event; if the transport has since been cleared, the request goes
        // nowhere, because no HTTP client was made.
        if (const Transport& transport = State().transport) transport(request, answered);
        return;
    }
    _httpClient->Post(request.url, request.headers, request.body, kRequestTimeoutSeconds, answered);
}

void MetricbinUploader::LogEvent(const std::string& name, const std::string& paramName, int value) {
    Instance().SendDataEvent(name, {{paramName, std::int32_t{value}}});
}

void MetricbinUploader::LogEvent(const std::string& name, const std::string& paramName, double value) {
    Instance().SendDataEvent(name, {{paramName, value}});
}

void MetricbinUploader::LogEvent(const std::string& name, const std::string& paramName, const std::string& value) {
    Instance().SendDataEvent(name, {{paramName, value}});
}

void MetricbinUploader::LogEvent(const std::string& name) {
    Instance().SendDataEvent(name, {});
}

void MetricbinUploader::LogEvent(const std::string& name, const Parameters& parameters) {
    Instance().SendDataEvent(name, parameters);
}

// Order is kept, and when two entries share a key the later value ends up in the body.
void MetricbinUploader::LogEvent(const std::string& name, const std::vector<ParameterData>& parameters) {
    Parameters pairs;
    pairs.reserve(parameters.size());
    for (const ParameterData& parameter : parameters)
        pairs.emplace_back(parameter.Key(), parameter.Value());
    Instance().SendDataEvent(name, pairs);
}

// Works before the service is ready, but Initialize then overwrites the names it sets itself, such
// as "app_id".
void MetricbinUploader::SetUserProperties(const std::string& name, const std::string& value) {
    if (name.empty()) engine::Log::Error("name is null");
    Instance().SetProperty(name, value);
}

// User "abc" at second 1700000000 gives "p:abc:1700000000". MaskedForLog relies on this shape, so
// change both together. Two calls within the same second give the same id.
std::string MetricbinUploader::GenerateSessionId(const std::string& userId) {
    const auto now = engine::Run::Current().GetClock().Now();
    return fmt::format("p:{}:{}", userId,
                       std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count());
}

// Asks the manager each time instead of using the uploader's stored key; empty when there is no
// manager.
std::string MetricbinUploader::GetSettingsApiKey() {
    FirebaseManager* manager = FirebaseManager::instance();
    return manager ? manager->MetricbinApiKey() : std::string();
}

}  // namespace game::TrevikGames::Tracking
