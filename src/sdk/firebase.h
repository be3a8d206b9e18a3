#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/event.h"

// The calls the game makes to the analytics, remote-configuration, crash-report, installations and messaging
// service. Answers come later and, as with the service itself, on one of its worker threads: a callback must hand
// what it wants to write to the frame loop (engine::Run::Posts) instead of writing game state there.
// Everything else is called from the frame loop.

namespace sdk::firebase {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdateRequired,
    UnavailableUpdating,
    UnavailableOther,
};
std::string_view StatusName(DependencyStatus status);

/// How an asynchronous operation of the service ended.
enum class TaskEnd { Succeeded, Faulted, Cancelled };

/// The default app, once the dependency check has found the service available.
struct App {
    std::string name;
};
const App& DefaultApp();

/// Checks (and on a phone would repair) what the service needs; answers once, on a worker thread.
void CheckAndFixDependencies(std::function<void(DependencyStatus)> done);

// Analytics.

/// One event parameter: a whole number, a floating-point number or a text.
struct Parameter {
    std::string name;
    std::variant<std::int64_t, double, std::string> value;
};
void LogEvent(std::string_view name, const std::vector<Parameter>& parameters = {});
void SetUserProperty(std::string_view name, std::string_view value);

// Crash reports.

void CrashlyticsLog(std::string_view message);
void CrashlyticsSetCustomKey(std::string_view key, std::string_view value);
/// `type` names the error's kind ("ArgumentException"), `message` says what happened.
void CrashlyticsRecordException(std::string_view type, std::string_view message);

// Installations.

struct TokenResult {
    TaskEnd end = TaskEnd::Faulted;
    std::string token;  // set when `end` is Succeeded
    std::string error;  // why, otherwise
};
/// The installation's auth token; answers once, on a worker thread.
void GetInstallationsToken(bool forceRefresh, std::function<void(const TokenResult&)> done);

// Remote configuration.

/// The service's error, with its code, when a fetch fails.
struct FetchResult {
    TaskEnd end = TaskEnd::Faulted;
    int errorCode = 0;
    std::string message;
};

/// The app's remote-configuration instance. Its values are safe to read from the frame loop while a fetch or an
/// activation is under way on a worker thread.
class RemoteConfig {
public:
    static RemoteConfig& DefaultInstance();

    /// In-app defaults, answered for keys the fetched values lack. Applied at once; the service's own completion is
    /// not reported.
    void SetDefaults(std::vector<std::pair<std::string, std::string>> defaults);
    /// Fetches values without applying them. Within `minimumIntervalSeconds` of a good fetch the service answers
    /// from what it already holds. Answers once, on a worker thread.
    void Fetch(double minimumIntervalSeconds, std::function<void(const FetchResult&)> done);
    /// Makes the last fetched values the active ones. Answers once, on a worker thread.
    void Activate(std::function<void(TaskEnd)> done);
    /// The active value's text; empty when neither the fetched values nor the defaults hold the key.
    std::string GetValue(std::string_view key) const;
    /// Every active key and value, defaults included, in key order.
    std::vector<std::pair<std::string, std::string>> AllValues() const;

private:
    RemoteConfig() = default;
};

// Messaging.

/// Calls `received` with each messaging token the service hands out, on a worker thread. Ends with the
/// subscription.
[[nodiscard]] engine::Subscription OnMessagingToken(std::function<void(const std::string&)> received);

}  // namespace sdk::firebase
