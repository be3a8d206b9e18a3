#pragma once

#include <filesystem>
#include <string>

#include "engine/device/platform.h"

namespace game {

/// The game's start-up settings: assets/settings/default.json, with an optional file laid over it. The default file
/// names every setting there is, so a key it does not hold is a mistake (a typo, or a setting from another build)
/// and is refused rather than ignored. Service addresses go under "services" as the services arrive.
struct Settings {
    std::string firstScene;  // the scene the game opens with
    /// What the engine reports as the platform: "Android" (the phone's code paths, the ad plug-ins included),
    /// "Linux" or "IPhone".
    engine::Platform platform = engine::Platform::Android;

    /// The built-in ad unit ids of the two Android ad plug-ins: the native ad's two layouts and the full-screen
    /// native ad (used when the remote values name none).
    struct PluginAds {
        std::string compactAdUnit;
        std::string mediumAdUnit;
        std::string defaultAdUnitId;
    } pluginAds;

    /// Where the vendor services are reached, and their keys. Never committed with values and never logged; a key
    /// left empty here is taken from the environment (NL_INGEST_API_KEY, NL_APPSFLYER_DEV_KEY).
    struct Services {
        std::string ingestUrl;  // empty: no event is uploaded
        std::string ingestApiKey;
        std::string appsFlyerDevKey;
        std::string appsFlyerAppId;
    } services;

    /// The pages that link buttons open: the privacy policy, and the store listing (its web address is the
    /// listing base followed by the application id; the store app's own is built from the id).
    struct Links {
        std::string privacyPolicy;
        std::string storeListing;
        std::string applicationId;
    } links;

    /// Reads the defaults from `assetDir` and lays `overlay` over them when it is not empty. Returns false with a
    /// one-line `error` naming the file and, for a bad value, the setting.
    static bool Load(const std::filesystem::path& assetDir, const std::filesystem::path& overlay, Settings& out,
                     std::string& error);
};

}  // namespace game
