/*
 * Passes events, user properties and crash reports to Firebase, gated by one readiness answer kept
 * in per-run state. Creating the manager registers it as the single instance and starts the
 * dependency check; the answer is posted to the frame loop, where ApplyReadiness stores it and
 * calls the waiting handlers. The static logging methods ask CheckInit first and drop their data
 * unless the answer was good. Event names are checked and echoed to the console only in
 * development builds.
 */
#include "analytics/firebase/firebase_manager.h"

#include <optional>

#include "engine/content/resource_path.h"
#include "engine/content/scene_builder.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/run.h"

namespace game {
namespace {

namespace fb = sdk::firebase;

// The manager's statics, kept per run.
struct FirebaseState {
    engine::Handle<FirebaseManager> instance;
    const fb::App* app = nullptr;
    std::optional<bool> firebaseReady;  // unknown until the dependency check has answered
    bool hasReportedReadyError = false;
    std::vector<BoolHandler> handleOnReady;  // never removed: the answer comes once
    // Written by OnCreate. Until a manager has been created in this run it is false, so name
    // checks and the console echo are off.
    bool isDebugBuild = false;
};

FirebaseState& State() {
    return engine::PerRun<FirebaseState>();
}

// On the frame loop: the answer of the dependency check is written here, never on the service's thread.
void ApplyReadiness(fb::DependencyStatus status) {
    FirebaseState& state = State();
    if (status == fb::DependencyStatus::Available) {
        state.app = &fb::DefaultApp();
        state.firebaseReady = true;
    } else {
        engine::Log::Error("Could not resolve all Firebase dependencies: {}", fb::StatusName(status));
        state.firebaseReady = false;
    }
    // Readiness is already stored at this point, so a handler that logs an event passes CheckInit.
    if (state.handleOnReady.empty()) return;
    // Handlers run from a copy because one of them may register another, and growing the vector
    // would invalidate the loop. A callback given to CheckWaitForReady from inside a handler runs
    // at once; one given to AddReadyHandler is not part of this round.
    const std::vector<BoolHandler> snapshot = state.handleOnReady;
    const bool ready = FirebaseManager::FirebaseReady();
    for (const BoolHandler& handler : snapshot)
        handler(nullptr, ready);
}

void StartDependencyCheck() {
    // The queue is looked up here, on the caller's thread, so the callback needs nothing but the
    // pointer. The queue has to outlive the check.
    engine::PostQueue* frameLoop = &engine::Run::Current().Posts();
    fb::CheckAndFixDependencies([frameLoop](fb::DependencyStatus status) {
        // The service's thread: hand the answer over and touch nothing else.
        frameLoop->Post([status] { ApplyReadiness(status); });
    });
}

// At least two characters, starting with an ASCII letter: "a_1" passes, while "a", "1a" and "a-b"
// fail.
bool IsWordName(const std::string& name) {
    if (name.size() < 2) return false;
    const auto letter = [](unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    if (!letter(static_cast<unsigned char>(name[0]))) return false;
    for (size_t i = 1; i < name.size(); ++i) {
        // Unsigned, so that bytes of multi-byte characters compare as 0x80 and above; as a signed
        // char they would be negative and be rejected below.
        const auto c = static_cast<unsigned char>(name[i]);
        // Letters of any script count as word characters; bytes of a multi-byte character are let through.
        if (!letter(c) && !(c >= '0' && c <= '9') && c != '_' && c < 0x80) return false;
    }
    return true;
}

void NotReady() {
    engine::Log::Info("Firebase not ready");
}

}  // namespace

void FirebaseManager::Describe(engine::Class<FirebaseManager>& type) {
    type.Field("logConsoleEditor", &FirebaseManager::logConsoleEditor)
        .Field("logConsolePlayerDebug", &FirebaseManager::logConsolePlayerDebug)
        .Field("_metricbinApiKey", &FirebaseManager::_metricbinApiKey);
}

const std::string& FirebaseManager::MetricbinApiKey() const {
    return _metricbinApiKey.empty() ? AnalyticsSettings::Current().ingestApiKey : _metricbinApiKey;
}

void FirebaseManager::OnCreate() {
    FirebaseState& state = State();
    state.isDebugBuild = IsDevelopmentBuild();
    // A second manager removes its whole object and starts no check. The first one stays
    // registered, since OnDestroy clears the handle only for the manager it points to.
    if (state.instance && state.instance.Get() != this) {
        engine::Run::Current().GetWorld().Destroy(GetObject());
        return;
    }
    state.instance = this;
    engine::Run::Current().GetWorld().DontDestroyOnLoad(GetObject());
    StartDependencyCheck();
}

void FirebaseManager::OnDestroy() {
    // Find may give null, in which case there is no registration to clear.
    if (FirebaseState* state = engine::Run::Current().Statics().Find<FirebaseState>();
        state && state->instance.Get() == this)
        state->instance.Reset();
}

FirebaseManager* FirebaseManager::instance() {
    FirebaseState& state = State();
    if (FirebaseManager* live = state.instance.Get()) return live;
    constexpr const char* kResource = "resources/FirebaseManager";
    const auto file =
        engine::ResolveResourceUnder(engine::Run::Current().Options().assetDir, engine::WithJsonExtension(kResource));
    std::error_code why;
    // The file is tested first, so a missing resource ends in a warning and null without an
    // attempt to instantiate it.
    if (!file || !std::filesystem::is_regular_file(*file, why)) {
        engine::Log::Warning("FirebaseManager not found in Resources. Please import Firebase Manager's extra files.");
        return nullptr;
    }
    if (engine::Object* copy = engine::Instantiate(kResource)) {
        // Its creation hook registered it, unless the resource holds no manager.
        if (!state.instance) state.instance = copy->GetComponentInChildren<FirebaseManager>(true);
    }
    // Read again through the handle, since the copy registers itself in OnCreate, which also
    // starts the dependency check.
    return state.instance.Get();
}

bool FirebaseManager::FirebaseReady() {
    return State().firebaseReady.value_or(false);
}

void FirebaseManager::CheckWaitForReady(BoolHandler callback) {
    if (!callback) return;
    FirebaseState& state = State();
    // A known false answer also calls back at once. The test and the append below take no lock, so
    // they belong on the frame loop, where ApplyReadiness writes the answer and reads the list.
    if (state.firebaseReady.has_value()) {
        callback(nullptr, FirebaseReady());
        return;
    }
    state.handleOnReady.push_back(std::move(callback));
}

void FirebaseManager::AddReadyHandler(BoolHandler callback) {
    if (callback) State().handleOnReady.push_back(std::move(callback));
}

bool FirebaseManager::CheckInit() {
    FirebaseState& state = State();
    // Only the unknown state is reported. Once the check has answered that the service is
    // unavailable, this returns false without a log line.
    if (!state.firebaseReady.has_value() && !state.hasReportedReadyError) {
        engine::Log::Error("Firebase ready hasn't been set. Check if a firebase instance existed.");
        state.hasReportedReadyError = true;
    }
    return FirebaseReady();
}

// The LogEvent overloads ignore the result: a bad name is reported, but the event still goes out
// when the service is ready. An empty paramName or value means there is none and skips its checks.
bool FirebaseManager::CheckEventNameValid(const std::string& eventName, const std::string& paramName,
                                          const std::string& value) {
    if (!State().isDebugBuild) return true;
    bool valid = true;
    // The limit is inclusive: a length of 40 passes and 41 is reported. The checks do not stop at
    // the first failure, so an overlong name that also holds a '-' is reported twice, once here
    // and once for its characters.
    if (Utf16Length(eventName) > 40 || (!paramName.empty() && Utf16Length(paramName) > 40)) {
        LogException(ArgumentError("Event '" + eventName + "', '" + paramName + "' name exceeds 40 characters"), true);
        valid = false;
    }
    if (!value.empty() && Utf16Length(value) > 100) {
        LogException(ArgumentError("Event '" + eventName + "', '" + paramName + "', param value '" + value +
                                   "' exceeds 100 characters"),
                     true);
        valid = false;
    }
    if (!IsWordName(eventName) || (!paramName.empty() && !IsWordName(paramName))) {
        LogException(
            ArgumentError("Event '" + eventName + "' with param '" + paramName + "' contains invalid characters"),
            true);
        return false;
    }
    return valid;
}

void FirebaseManager::LogConsole(const std::string& name, const std::string& paramName, const std::string& value) {
    // Tested before instance(), which can load a manager from the resources; a release build must
    // not create one just to echo a line.
    if (!State().isDebugBuild) return;
    FirebaseManager* manager = instance();
    if (!manager || !manager->logConsolePlayerDebug) return;
    engine::Log::Info("<color=yellow>firebase log:</color> {}, {}, {}", name, paramName, value);
}

void FirebaseManager::LogEvent(const std::string& name) {
    // The check and the echo come before the readiness gate, so a developer sees them even for an
    // event that is then dropped.
    CheckEventNameValid(name, "", "");
    LogConsole(name, "", "");
    if (!CheckInit()) return NotReady();
    fb::LogEvent(name);
}

void FirebaseManager::LogEvent(const std::string& name, const std::string& paramName, const std::string& value) {
    CheckEventNameValid(name, paramName, value);
    LogConsole(name, paramName, value);
    if (!CheckInit()) return NotReady();
    fb::LogEvent(name, {{paramName, value}});
}

void FirebaseManager::LogEvent(const std::string& name, const std::string& paramName, int value) {
    // The value is passed as empty because the length limit concerns text only; the service
    // receives the number itself, widened to 64 bits.
    CheckEventNameValid(name, paramName, "");
    LogConsole(name, paramName, std::to_string(value));
    if (!CheckInit()) return;
    fb::LogEvent(name, {{paramName, std::int64_t{value}}});
}

void FirebaseManager::LogEvent(const std::string& name, const std::string& paramName, double value) {
    CheckEventNameValid(name, paramName, "");
    // The text is for the console alone: 0.5 is echoed as "0.5", while the service gets the
    // double.
    LogConsole(name, paramName, fmt::format("{}", value));
    if (!CheckInit()) return;
    fb::LogEvent(name, {{paramName, value}});
}

void FirebaseManager::LogEvent(const std::string& name, const std::vector<fb::Parameter>& parameters) {
    // Only the event name is checked here; the parameters are neither checked nor echoed.
    CheckEventNameValid(name, "", "");
    if (!CheckInit()) return NotReady();
    fb::LogEvent(name, parameters);
}

void FirebaseManager::LogGameEvent(const std::string& paramName, const std::string& value) {
    // Uses the text overload, so the name checks, the echo and the readiness gate apply here as
    // well.
    LogEvent("game_event_release", paramName, value);
}

void FirebaseManager::LogScreenView(const std::string& screenName, const std::string& screenClass) {
    if (!CheckInit()) return NotReady();
    fb::LogEvent("screen_view", {{"screen_name", screenName}, {"screen_class", screenClass}});
    // Echoed after sending, unlike in LogEvent, so a dropped screen view does not show up in the
    // console.
    LogConsole("screen_view", "screen_name", screenName);
}

void FirebaseManager::SetUserProperties(const std::string& name, const std::string& property) {
    if (CheckInit()) fb::SetUserProperty(name, property);
}

void FirebaseManager::SetCustomKey(const std::string& key, const std::string& value) {
    if (CheckInit()) fb::CrashlyticsSetCustomKey(key, value);
}

void FirebaseManager::LogCrashlytics(const std::string& message) {
    if (CheckInit()) fb::CrashlyticsLog(message);
}

void FirebaseManager::LogException(const std::exception& error, bool logToConsole) {
    // The pointer form of dynamic_cast gives null on a mismatch instead of throwing. ArgumentError
    // derives from std::invalid_argument, so a failed name check is recorded as
    // "ArgumentException".
    const char* type = dynamic_cast<const std::invalid_argument*>(&error) ? "ArgumentException" : "Exception";
    if (logToConsole) engine::Log::Error("{}: {}", type, error.what());
    if (CheckInit()) fb::CrashlyticsRecordException(type, error.what());
}

void FirebaseManager::CheckGooglePlayService() {
    // The new answer passes through ApplyReadiness too, so it overwrites the stored readiness and
    // calls the kept handlers with it.
    StartDependencyCheck();
}

}  // namespace game
