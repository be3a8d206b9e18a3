#pragma once

#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "analytics/analytics_settings.h"
#include "engine/core/component.h"
#include "engine/registry/registry.h"
#include "sdk/firebase.h"

namespace game {

/// The game's gateway to analytics events, user properties, screen views and crash reports, and the owner of the
/// service's readiness. One lives for the whole run (the Main scene holds it); at creation it starts the dependency
/// check, whose answer is written on the frame loop and then announced once to CheckWaitForReady's callbacks.
/// Before readiness is known, and for the whole run when the service is unavailable, events are dropped.
class FirebaseManager : public engine::Component {
public:
    static void Describe(engine::Class<FirebaseManager>& type);

    bool logConsoleEditor = true;        // kept for authored files; the game never reads it
    bool logConsolePlayerDebug = false;  // echo events to the console in development builds
    std::string _metricbinApiKey;        // the ingest key; when empty the settings' key is used

    /// The ingest API key: the authored one, else the one the settings give.
    const std::string& MetricbinApiKey() const;

    /// The live manager; when there is none, a copy of the resource "resources/FirebaseManager", or null with a
    /// warning when that resource is missing.
    static FirebaseManager* instance();
    /// The dependency check's result; false while it is still unknown.
    static bool FirebaseReady();
    /// Calls back at once (no sender) when readiness is known, else once it is. Callbacks are kept for the run:
    /// one that reaches into an object must hold it by handle.
    static void CheckWaitForReady(BoolHandler callback);
    /// Appends to the readiness event without looking at whether readiness is known: when it is, the callback
    /// never runs.
    static void AddReadyHandler(BoolHandler callback);

    static void LogEvent(const std::string& name);
    static void LogEvent(const std::string& name, const std::string& paramName, const std::string& value);
    static void LogEvent(const std::string& name, const std::string& paramName, const char* value) {
        LogEvent(name, paramName, std::string(value));
    }
    static void LogEvent(const std::string& name, const std::string& paramName, int value);
    static void LogEvent(const std::string& name, const std::string& paramName, double value);
    static void LogEvent(const std::string& name, const std::vector<sdk::firebase::Parameter>& parameters);
    static void LogGameEvent(const std::string& paramName, const std::string& value);
    static void LogScreenView(const std::string& screenName, const std::string& screenClass);
    static void SetUserProperties(const std::string& name, const std::string& property);
    static void SetCustomKey(const std::string& key, const std::string& value);
    static void LogCrashlytics(const std::string& message);
    /// To crash reports when ready; to the console as an error when `logToConsole`, ready or not.
    static void LogException(const std::exception& error, bool logToConsole);
    /// Runs the dependency check again.
    static void CheckGooglePlayService();

    /// Readiness; logs once per run when it is still unknown.
    static bool CheckInit();
    /// Name and length checks of development builds (always true elsewhere); a failure goes to LogException.
    static bool CheckEventNameValid(const std::string& eventName, const std::string& paramName,
                                    const std::string& value);
    static void LogConsole(const std::string& name, const std::string& paramName, const std::string& value);

protected:
    void OnCreate() override;
    void OnDestroy() override;
};

/// An argument error, as the name checks report it.
class ArgumentError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

}  // namespace game
