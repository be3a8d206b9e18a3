// The local stand-in for the analytics and remote-configuration service: it answers as the service does, later and
// from a worker thread (or by the run's clock), as the run's StandIns script says.
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/run.h"
#include "sdk/firebase.h"
#include "sdk/local/answer_queue.h"
#include "sdk/local/remote_store.h"
#include "sdk/local/stand_ins.h"

namespace sdk::firebase {
namespace {

using Json = nlohmann::ordered_json;
using Values = std::map<std::string, std::string>;

// A remote value is text. Objects, numbers and true/false are taken as their JSON text, so a file may hold
// "game_config": {"show_inter_gameplay": false} instead of the same object escaped into a string.
std::string ValueText(const Json& value) {
    // A JSON string is unwrapped first, because dump() would keep its quotes: "easy" becomes easy,
    // while 3 becomes 3, true becomes true and {"a": 1} becomes {"a":1}.
    return value.is_string() ? value.get<std::string>() : value.dump();
}

// Reads one file of remote values into `values`, laid over what is there. False with `error` naming the file.
bool LayFile(const std::filesystem::path& path, Values& values, std::string& error) {
    // Binary mode hands the parser the bytes as they are on disk, with no newline translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the remote values file '" + path.string() + "'";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // The last argument turns parse exceptions off. A syntax error then comes back as a discarded
    // value, so a broken file takes the error path below instead of throwing inside a queued
    // answer.
    Json json = Json::parse(text.str(), nullptr, false);
    // An array or a bare number parses well but has no keys to lay. All the checks come before the
    // loop, so a failed read leaves `values` as it was.
    if (json.is_discarded() || !json.is_object()) {
        error = "the remote values file '" + path.string() + "' is not a JSON object";
        return false;
    }
    for (const auto& [key, value] : json.items()) {
        // A null takes away a key laid earlier. With {"a": 1, "b": 2} already in place, a file
        // holding {"a": null, "b": 3} leaves only b, as "3".
        if (value.is_null()) {
            values.erase(key);
        } else {
            values[key] = ValueText(value);
        }
    }
    return true;
}

StandIns& Script() {
    return StandIns::Current();
}

}  // namespace

std::string_view StatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdateRequired:
            return "UnavailableUpdaterequired";
        case DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    // The switch has no default label, so a number outside the enumerators ends up here.
    return "UnavailableOther";
}

// The one object is made on the first call and outlives any single run, so callers may keep the
// reference.
const App& DefaultApp() {
    static const App app{"[DEFAULT]"};
    return app;
}

// Answers through the run's queue, not inside this call. The outcome is read now, so a script
// changed before the answer is due does not alter it. A Silent outcome drops `done` without
// calling it, and every outcome other than Ok and Silent reports UnavailableOther.
void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
    StandIns& script = Script();
    const Outcome outcome = script.firebase.ready;
    if (outcome == Outcome::Silent) return;
    const DependencyStatus status =
        outcome == Outcome::Ok ? DependencyStatus::Available : DependencyStatus::UnavailableOther;
    script.Answers().Later(script.timing, script.firebase.answerSeconds,
                           [done = std::move(done), status] { done(status); });
}

// Reports in the calling thread at once, without the answer queue or its delay. The views are
// copied into strings, so a listener does not depend on the caller's buffers.
void LogEvent(std::string_view name, const std::vector<Parameter>& parameters) {
    Script().firebaseEvents(std::string(name), parameters);
}

void SetUserProperty(std::string_view name, std::string_view value) {
    Script().userProperties(std::string(name), std::string(value));
}

void CrashlyticsLog(std::string_view message) {
    Script().crashlytics(std::string(message));
}

void CrashlyticsSetCustomKey(std::string_view, std::string_view) {
    // Kept with the next crash report; the stand-in never crashes, so nothing is heard.
}

void CrashlyticsRecordException(std::string_view type, std::string_view message) {
    // Exceptions share the channel of plain log lines and are told apart by the prefix: type
    // "IOError" with message "disk full" is heard as "Exception IOError: disk full".
    Script().crashlytics("Exception " + std::string(type) + ": " + std::string(message));
}

// The bool argument changes nothing here. A refused request sets only `error`, leaving `end` at
// its initial value and the token unset; a Silent one never calls `done`.
void GetInstallationsToken(bool, std::function<void(const TokenResult&)> done) {
    StandIns& script = Script();
    if (script.firebase.token == Outcome::Silent) return;
    TokenResult result;
    if (script.firebase.token == Outcome::Ok) {
        result.end = TaskEnd::Succeeded;
        result.token = script.firebase.tokenValue;
    } else {
        result.error = "The installations service refused the token request";
    }
    script.Answers().Later(script.timing, script.firebase.answerSeconds,
                           [done = std::move(done), result = std::move(result)] { done(result); });
}

RemoteConfig& RemoteConfig::DefaultInstance() {
    static RemoteConfig instance;  // stateless: its values live in the run's stand-in store
    return instance;
}

// Replaces the whole set of defaults: a key missing from the new list is gone. Fetched and active
// values are not touched.
void RemoteConfig::SetDefaults(std::vector<std::pair<std::string, std::string>> defaults) {
    RemoteStore& store = *Script().Remote();
    // The answers to Fetch and Activate write to the same store, possibly from the worker, so each
    // access here takes its mutex.
    std::lock_guard lock(store.mutex);
    store.defaults = Values(defaults.begin(), defaults.end());
}

// Builds a complete set of values and puts it aside in `fetched`; GetValue does not see it until
// Activate copies it over. The first argument is ignored.
void RemoteConfig::Fetch(double, std::function<void(const FetchResult&)> done) {
    StandIns& script = Script();
    if (script.firebase.fetch == Outcome::Silent) return;
    // What the worker needs is copied now: it must not read the script or the run.
    const bool fail = script.firebase.fetch == Outcome::Fail;
    const int code = script.firebase.fetchErrorCode;
    const std::filesystem::path shipped = engine::Run::Current().Options().assetDir / "remote" / "default.json";
    const std::filesystem::path given = script.remoteFile;
    const std::vector<RemoteOverride> overrides = script.remoteOverrides;
    script.Answers().Later(script.timing, script.firebase.answerSeconds,
                           [store = script.Remote(), done = std::move(done), fail, code, shipped, given, overrides] {
                               FetchResult result;
                               // The script's error code stands until everything has succeeded, so
                               // an unreadable file reports this code too, with the message
                               // LayFile wrote.
                               result.errorCode = code;
                               Values values;
                               if (fail) {
                                   result.message = "The fetch failed: the remote-configuration server refused it";
                               } else if (LayFile(shipped, values, result.message) &&
                                          (given.empty() || LayFile(given, values, result.message))) {
                                   // Overrides go last and win over both files. If the shipped
                                   // file has speed 1, the given file 2 and an override "3", the
                                   // result is "3". An override without a value removes the key,
                                   // so after activation a reader falls back to the default.
                                   for (const auto& [key, value] : overrides) {
                                       if (value) {
                                           values[key] = *value;
                                       } else {
                                           values.erase(key);
                                       }
                                   }
                                   result.end = TaskEnd::Succeeded;
                                   result.errorCode = 0;
                                   // Taken only after the files are read, so readers of the store
                                   // do not wait for the disk. It is released at the end of this
                                   // block, before `done` runs, which lets the callback call
                                   // GetValue without locking the mutex twice.
                                   std::lock_guard lock(store->mutex);
                                   store->fetched = std::move(values);
                               }
                               done(result);
                           });
}

// The result is read from the script now, but the copy happens when the answer runs, so it takes
// whatever fetch has been stored by then.
void RemoteConfig::Activate(std::function<void(TaskEnd)> done) {
    StandIns& script = Script();
    const TaskEnd end = script.firebase.activation;
    script.Answers().Later(script.timing, script.firebase.answerSeconds,
                           [store = script.Remote(), done = std::move(done), end] {
                               if (end == TaskEnd::Succeeded) {
                                   std::lock_guard lock(store->mutex);
                                   // Copied, not moved, so a second activation finds the same set.
                                   // With nothing fetched yet the active values stay as they are,
                                   // and success is still reported.
                                   if (store->fetched) store->active = *store->fetched;
                               }
                               done(end);
                           });
}

// Looks in the active values first and then in the defaults. A key in neither gives an empty
// string, which a caller cannot tell from a value that is itself empty.
std::string RemoteConfig::GetValue(std::string_view key) const {
    const RemoteStore& store = *Script().Remote();
    std::lock_guard lock(store.mutex);
    const std::string name(key);
    if (auto found = store.active.find(name); found != store.active.end()) return found->second;
    if (auto found = store.defaults.find(name); found != store.defaults.end()) return found->second;
    return {};
}

std::vector<std::pair<std::string, std::string>> RemoteConfig::AllValues() const {
    const RemoteStore& store = *Script().Remote();
    std::lock_guard lock(store.mutex);
    // Laying the active values over the defaults gives the same precedence as GetValue: defaults
    // a=1, b=2 with active b=5 give a=1, b=5.
    Values all = store.defaults;
    for (const auto& [key, value] : store.active)
        all[key] = value;
    return {all.begin(), all.end()};
}

engine::Subscription OnMessagingToken(std::function<void(const std::string&)> received) {
    StandIns& script = Script();
    // The worker calls through this holder; unsubscribing empties it under the same lock.
    struct Holder {
        std::mutex mutex;
        std::function<void(const std::string&)> received;
    };
    // Shared by the queued answer and the subscription, so it lives as long as either still needs
    // it.
    auto holder = std::make_shared<Holder>();
    holder->received = std::move(received);
    // An empty token in the script means no token message is queued; the caller still gets a
    // subscription.
    if (const std::string token = script.firebase.messagingToken; !token.empty()) {
        script.Answers().Later(script.timing, script.firebase.answerSeconds, [holder, token] {
            std::lock_guard lock(holder->mutex);
            // The subscription may have ended while the answer was waiting. The lock is held
            // through the call, so an unsubscribe on another thread waits for a running callback,
            // and none starts after it.
            if (holder->received) holder->received(token);
        });
    }
    return engine::Subscription([holder] {
        std::lock_guard lock(holder->mutex);
        holder->received = nullptr;
    });
}

}  // namespace sdk::firebase
