// The stored remote-configuration cache ("REMOTE_CONFIG_CACHE"), read before the first fetch of a launch.
#include <cstdio>
#include <cstdlib>

#include "analytics/firebase/cache_remote_config.h"
#include "analytics/firebase/firebase_remote_config_helper.h"
#include "analytics/session/remove_config_generic.h"
#include "engine/prefs/preferences.h"
#include "fuzz/support/file_guard.h"
#include "fuzz/support/game_run.h"

using game::FirebaseRemoteConfigHelper;
using game::Lumatra::FirebaseManagerNS::CacheConfigValue;
using game::Lumatra::FirebaseManagerNS::CacheRemoteConfig;

// Stores the input as the cached remote configuration, initializes the cache from the preferences,
// asks for each cached key as several types, then saves, loads and compares. The text has to be in
// the preferences before the cache is initialized. A crash, an open outside the allowed folders or
// a changed entry ends the process.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::GameRun run;
    run.Prefs().SetString(CacheRemoteConfig::PREF_KEY, fuzz::Text(data, size));
    auto& helper =
        run.Get().GetWorld().CreateObject("FirebaseRemoteConfigHelper").AddComponent<FirebaseRemoteConfigHelper>();
    helper._cacheConfig = game::CacheSetting::Yes;

    // Declared after the run, so it is destroyed first: the guard is off again when the run cleans
    // its world and data folder.
    fuzz::ArmedFiles armed(fuzz::AllowedFolders());
    CacheRemoteConfig::Initialize();
    // Every cached value through every getter, as the game's readers would ask for it.
    const std::vector<CacheConfigValue> cached = CacheRemoteConfig::data().configData;
    // The list is a copy, so the save and load below can't alter what the result is compared with.
    for (const CacheConfigValue& value : cached) {
        (void)FirebaseRemoteConfigHelper::GetInt(value.Key, 1);
        (void)FirebaseRemoteConfigHelper::GetFloat(value.Key, 1.0f);
        (void)FirebaseRemoteConfigHelper::GetBool(value.Key, true);
        (void)FirebaseRemoteConfigHelper::GetString(value.Key, "");
        (void)game::RemoveConfigGeneric::GetValue<bool>(value.Key, "show_inter_gameplay", true);
        (void)game::RemoveConfigGeneric::GetValue<std::string>(value.Key, "theme_id", "default");
    }
    // Written back, the cache reads the same.
    CacheRemoteConfig::Save();
    CacheRemoteConfig::Load();
    const std::vector<CacheConfigValue>& again = CacheRemoteConfig::data().configData;
    bool same = again.size() == cached.size();
    // Sizes are compared first, which keeps again[i] in range; order counts, and the first
    // difference stops the loop.
    for (size_t i = 0; same && i < cached.size(); ++i)
        same = again[i].Key == cached[i].Key && again[i].Data == cached[i].Data;
    // An input that yields no entries passes whatever the reload gives.
    if (!same && !cached.empty()) {
        std::fprintf(stderr, "the remote cache changes through a save: %zu entries, then %zu\n", cached.size(),
                     again.size());
        std::abort();
    }
    return 0;
}
