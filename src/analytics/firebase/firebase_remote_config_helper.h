#pragma once

#include <functional>
#include <optional>
#include <string>

#include "analytics/analytics_settings.h"
#include "engine/core/component.h"
#include "engine/registry/registry.h"
#include "sdk/firebase.h"

namespace game {

enum class CacheSetting { No = 0, Yes = 1 };

/// Remote configuration for the run: once the service is ready it takes the installation token, fetches and
/// activates the remote values once, and announces the outcome. The typed getters answer from the fetched values,
/// before a good fetch from the stored cache (when `_cacheConfig` is Yes), and otherwise with the caller's default.
/// One lives for the whole run (the Main scene holds it).
class FirebaseRemoteConfigHelper : public engine::Component {
public:
    static void Describe(engine::Class<FirebaseRemoteConfigHelper>& type);

    std::string firebaseInstanceId;  // the installation's auth token once it has come; a secret, never logged
    CacheSetting _cacheConfig = CacheSetting::No;
    bool showFirebaseInstanceId = false;  // development builds: copy the token to the system clipboard

    /// The live helper; when there is none, a new one on "FirebaseRemoteConfigHelper Temp" (no cache), with a
    /// warning.
    static FirebaseRemoteConfigHelper* instance();
    /// True only once a fetch has completed; otherwise false, logged when `logError`.
    static bool HasInitialized(bool logError);

    static int GetInt(const std::string& key, int defaultValue);
    static float GetFloat(const std::string& key, float defaultValue);
    static bool GetBool(const std::string& key, bool defaultValue);
    static std::string GetString(const std::string& key, const std::string& defaultValue);

    /// Calls back at once (no sender) when the fetch outcome is known, else when it is. Callbacks are kept for the
    /// run: one that reaches into an object must hold it by handle.
    static void CheckAndHandleFetchConfig(BoolHandler callback);
    static sdk::firebase::RemoteConfig& GetFirebaseInstance();
    static std::string GetFirebaseInstallationId();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnFirebaseReady(engine::Component* sender, bool isReady);
    void Init();
};

}  // namespace game
