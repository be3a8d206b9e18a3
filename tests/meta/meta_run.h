#pragma once

// A run for the screens around the levels: the game's assets, a fresh data folder, every layer up to meta
// registered as the app registers them, sound going nowhere, a 540 x 960 screen and the stand-ins on the run's
// clock. Taps go through the real pointer input, at the centre of a control found by its object name.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "ads/core/ads_core_classes.h"
#include "ads/networks/ads_networks_classes.h"
#include "analytics/analytics_classes.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/run.h"
#include "engine/gfx/renderer.h"
#include "engine/prefs/preferences.h"
#include "engine/prefs/temp_folder.h"
#include "engine/ui/layout/rect_transform.h"
#include "engine/ui/text/text.h"
#include "foundation/foundation_classes.h"
#include "gameplay/gameplay_classes.h"
#include "level/level_classes.h"
#include "meta/meta_classes.h"
#include "presentation/presentation_classes.h"
#include "presentation/screens/controller.h"
#include "presentation/screens/manager.h"
#include "sdk/local/stand_ins.h"
#include "stage/stage_classes.h"

namespace meta_test {

/// The assets under test: NL_ASSETS when set, else the shipped folder.
inline std::filesystem::path AssetDir() {
    const char* assets = std::getenv("NL_ASSETS");
    return assets ? std::filesystem::path(assets) : std::filesystem::path("assets");
}

/// Where a test's pictures go: NL_SHOTS when set, else `folder` in the test's temporary folder.
inline std::filesystem::path ShotDir(const std::string& folder) {
    const char* dir = std::getenv("NL_SHOTS");
    std::filesystem::path path = dir ? dir : std::filesystem::path(testing::TempDir()) / folder;
    std::filesystem::create_directories(path);
    return path;
}

struct MetaRun {
    MetaRun() : run(Options(data.Path())) {
        engine::Log::SetEcho(false);
        std::string error;
        if (auto prefs = engine::Preferences::Open(data.Path(), &error)) run.AttachPreferences(std::move(prefs));
        engine::Registry& registry = run.GetRegistry();
        game::RegisterFoundationClasses(registry);
        game::RegisterAnalyticsClasses(registry);
        game::RegisterPresentationClasses(registry);
        game::RegisterAdsCoreClasses(registry);
        game::RegisterAdsNetworksClasses(registry);
        game::RegisterGameplayClasses(registry);
        game::RegisterStageClasses(registry);
        game::RegisterLevelClasses(registry);
        game::RegisterMetaClasses(registry);
        engine::AudioSystem::Get().OpenSilent();
        engine::Renderer::Current().SetScreenSize({540, 960});
        sdk::StandIns::Current().timing = sdk::Timing::Clocked;
    }
    ~MetaRun() { engine::Log::SetEcho(true); }

    static engine::RunOptions Options(const std::string& dataDir) {
        engine::RunOptions options;
        options.assetDir = AssetDir();
        options.dataDir = dataDir;
        return options;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            run.Frame(1.0 / 60.0);
    }
    /// Frames until the screen stack is at rest, at most `seconds`; whether it came to rest.
    bool Settle(double seconds = 3.0) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            run.Frame(1.0 / 60.0);
            if (game::Vx::View::Manager::AtRest()) return true;
        }
        return false;
    }
    /// The object of that name under the top screen, or null.
    engine::Object* Find(const std::string& name) {
        game::Vx::View::Controller* top = game::Vx::View::Manager::TopController();
        if (!top) return nullptr;
        engine::Object& root = top->GetObject();
        return root.Name() == name ? &root : root.FindDescendant(name);
    }
    /// Presses and releases at the centre of the named control on the top screen; false when it is not there or not
    /// visible.
    bool Tap(const std::string& name) {
        engine::Object* object = Find(name);
        if (!object || !object->ActiveInHierarchy()) return false;
        const auto* rect = object->GetComponent<engine::RectTransform>();
        if (!rect) return false;
        const glm::vec2 at = rect->ScreenRect().Center();
        run.GetInput().PressPointer(at);
        Frames(1);
        run.GetInput().ReleasePointer(at);
        Frames(1);
        return true;
    }
    bool Visible(const std::string& name) {
        engine::Object* object = Find(name);
        return object && object->ActiveInHierarchy();
    }
    /// The text shown by the named object on the top screen, or "<none>".
    std::string TextOf(const std::string& name) {
        engine::Object* object = Find(name);
        const auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
        return text ? text->GetText() : "<none>";
    }
    /// The first text at or under the named object, inactive ones too (a button's label), or "<none>".
    std::string LabelOf(const std::string& name) {
        engine::Object* object = Find(name);
        const auto* text = object ? object->GetComponentInChildren<engine::Text>(true) : nullptr;
        return text ? text->GetText() : "<none>";
    }

    test::TempFolder data;  // before the run, which keeps its preferences there
    engine::Run run;
};

}  // namespace meta_test
