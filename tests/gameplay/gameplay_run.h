#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "analytics/analytics_classes.h"
#include "engine/core/log.h"
#include "engine/core/run.h"
#include "engine/prefs/preferences.h"
#include "engine/prefs/temp_folder.h"
#include "engine/registry/registry.h"
#include "foundation/foundation_classes.h"
#include "gameplay/gameplay_classes.h"
#include "presentation/presentation_classes.h"

namespace test {

/// The game's asset folder, as the test runner names it.
inline std::filesystem::path GameAssets() {
    const char* assets = std::getenv("NL_ASSETS");
    return assets ? std::filesystem::path(assets) : std::filesystem::path("assets");
}

/// A run over an asset folder (the game's by default) with stored preferences in a fresh data folder, and the
/// classes of the layers up to gameplay registered.
struct GameplayRun {
    explicit GameplayRun(std::filesystem::path assets = GameAssets()) : run(Options(std::move(assets), data.Path())) {
        std::string error;
        auto prefs = engine::Preferences::Open(data.Path(), &error);
        if (prefs) run.AttachPreferences(std::move(prefs));
        game::RegisterFoundationClasses(run.GetRegistry());
        game::RegisterAnalyticsClasses(run.GetRegistry());
        game::RegisterPresentationClasses(run.GetRegistry());
        game::RegisterGameplayClasses(run.GetRegistry());
    }

    static engine::RunOptions Options(std::filesystem::path assets, const std::string& dataDir) {
        engine::RunOptions options;
        options.assetDir = std::move(assets);
        options.dataDir = dataDir;
        return options;
    }

    TempFolder data;  // before the run, which holds the preferences in it
    engine::Run run;
};

}  // namespace test

#include "engine/content/scene_builder.h"

namespace test {

/// Builds scene text into the active scene (creation hooks run); fails the test on a refused file.
inline std::vector<engine::Object*> BuildScene(engine::Run& run, std::string_view text) {
    engine::BuiltRoots built = engine::BuildFromText(run.GetWorld(), text, "test.json");
    EXPECT_TRUE(built.Ok()) << built.error;
    for (engine::Object* root : built.roots)
        run.GetWorld().AddToScene(*root, run.GetWorld().ActiveScene());
    return built.roots;
}

}  // namespace test
