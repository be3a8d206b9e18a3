#pragma once

#include <filesystem>
#include <string>

namespace game {

/// The game's start-up settings: assets/settings/default.json, with an optional file laid over it. The default file
/// names every setting there is, so a key it does not hold is a mistake (a typo, or a setting from another build)
/// and is refused rather than ignored. Service addresses go under "services" as the services arrive.
struct Settings {
    std::string firstScene;  // the scene the game opens with

    /// Where the vendor services are reached, and their keys. Never committed with values and never logged; a key
    /// left empty here is taken from the environment (NL_INGEST_API_KEY, NL_APPSFLYER_DEV_KEY).
    struct Services {
        std::string ingestUrl;  // empty: no event is uploaded
        std::string ingestApiKey;
        std::string appsFlyerDevKey;
        std::string appsFlyerAppId;
    } services;

    /// Reads the defaults from `assetDir` and lays `overlay` over them when it is not empty. Returns false with a
    /// one-line `error` naming the file and, for a bad value, the setting.
    static bool Load(const std::filesystem::path& assetDir, const std::filesystem::path& overlay, Settings& out,
                     std::string& error);
};

}  // namespace game
