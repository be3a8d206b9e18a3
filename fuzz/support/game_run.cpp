#include "fuzz/support/game_run.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "ads/core/ads_core_classes.h"
#include "ads/networks/ads_networks_classes.h"
#include "analytics/analytics_classes.h"
#include "engine/core/log.h"
#include "engine/prefs/preferences.h"
#include "foundation/foundation_classes.h"
#include "gameplay/gameplay_classes.h"
#include "presentation/presentation_classes.h"
#include "stage/stage_classes.h"

namespace fuzz {

std::filesystem::path AssetFolder() {
    const char* assets = std::getenv("NL_ASSETS");
    return std::filesystem::absolute(assets && *assets ? std::filesystem::path(assets) : "assets");
}

const std::filesystem::path& DataFolder() {
    static const std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "nl-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::perror("mkdtemp");
            std::abort();
        }
        // Removed when the fuzzer ends normally; a crash leaves it for a look. The handler keeps its own copy of
        // the name: it runs after this function's value is destroyed.
        static const char* name = strdup(pattern.c_str());
        std::atexit([] {
            std::error_code error;
            std::filesystem::remove_all(name, error);
        });
        return std::filesystem::path(pattern);
    }();
    return folder;
}

std::vector<std::filesystem::path> AllowedFolders() {
    return {AssetFolder(), DataFolder()};
}

namespace {

void EmptyDataFolder() {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(DataFolder(), error))
        std::filesystem::remove_all(entry.path(), error);
}

// Made on first use and kept to the end of the process.
engine::Run& SharedRun() {
    static engine::Run* shared = [] {
        engine::Log::SetEcho(false);
        EmptyDataFolder();
        engine::RunOptions options;
        options.assetDir = AssetFolder();
        options.dataDir = DataFolder();
        auto* run = new engine::Run(options);
        std::string why;
        auto prefs = engine::Preferences::Open(DataFolder().string(), &why);
        if (!prefs) {
            std::fprintf(stderr, "cannot open the preferences in %s: %s\n", DataFolder().c_str(), why.c_str());
            std::abort();
        }
        run->AttachPreferences(std::move(prefs));
        engine::Registry& registry = run->GetRegistry();
        game::RegisterFoundationClasses(registry);
        game::RegisterAnalyticsClasses(registry);
        game::RegisterPresentationClasses(registry);
        game::RegisterAdsCoreClasses(registry);
        game::RegisterAdsNetworksClasses(registry);
        game::RegisterGameplayClasses(registry);
        game::RegisterStageClasses(registry);
        return run;
    }();
    return *shared;
}

}  // namespace

GameRun::GameRun() : _run(SharedRun()) {}

// What the input left behind goes before the next one comes: the objects first (their destroy hooks may read
// per-run state), then that state, then the stored values and files.
GameRun::~GameRun() {
    _run.GetWorld().DestroyAll();
    _run.GetWorld().FlushDestroyed();
    _run.Statics().Clear();
    _run.Prefs()->DeleteAll();
    // The preferences' own files stay: their writer and lock live with the run.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(DataFolder(), error))
        if (!entry.path().filename().string().starts_with("prefs.")) std::filesystem::remove_all(entry.path(), error);
}

}  // namespace fuzz
