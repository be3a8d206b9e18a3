#include "app/app.h"

#include <chrono>
#include <random>
#include <thread>

#include "ads/core/ads_core_classes.h"
#include "ads/networks/admob/admob_ads_manager.h"
#include "ads/networks/ads_networks_classes.h"
#include "ads/networks/bridges/plugin_ad_settings.h"
#include "ads/networks/max/max_ads_manager.h"
#include "analytics/analytics_classes.h"
#include "analytics/analytics_settings.h"
#include "app/sandbox/sandbox.h"
#include "engine/core/log.h"
#include "engine/core/run.h"
#include "engine/device/links.h"
#include "engine/prefs/preferences.h"
#include "engine/registry/registry.h"
#include "engine/ui/layout/screen_info.h"
#include "engine/window/window.h"
#include "foundation/constants/const.h"
#include "foundation/foundation_classes.h"
#include "gameplay/gameplay_classes.h"
#include "level/level_classes.h"
#include "meta/meta_classes.h"
#include "presentation/presentation_classes.h"
#include "sdk/service_options.h"
#include "stage/stage_classes.h"

namespace game {

// Each layer above the engine fills the registry from one function of its own, lowest layer first, so that a class
// can name a base registered below it. The run registers the engine's own classes when it starts.
void RegisterLayerClasses(engine::Registry& registry) {
    // One call a layer, lowest first.
    RegisterFoundationClasses(registry);
    RegisterAnalyticsClasses(registry);
    RegisterPresentationClasses(registry);
    RegisterAdsCoreClasses(registry);
    RegisterAdsNetworksClasses(registry);
    RegisterGameplayClasses(registry);
    RegisterStageClasses(registry);
    RegisterLevelClasses(registry);
    RegisterMetaClasses(registry);
    // The app's own: the development room's glue.
    RegisterSandboxClasses(registry);
}

namespace {

// The ad networks whose adapters the ads manager can build.
void RegisterAdAdapters() {
    TrevikGames::TrevikAds::RegisterAdmobAdapter();
    TrevikGames::TrevikAds::MaxAds::MaxAdsManager::Register();
}

// The vendor services' addresses and keys, and the remote values the local stand-ins serve.
void ConfigureServices(const Settings& settings, const AppOptions& options) {
    AnalyticsSettings& analytics = AnalyticsSettings::Current();
    analytics.ingestUrl = settings.services.ingestUrl;
    analytics.ingestApiKey = settings.services.ingestApiKey;
    analytics.appsFlyerDevKey = settings.services.appsFlyerDevKey;
    analytics.appsFlyerAppId = settings.services.appsFlyerAppId;
    sdk::Configure({options.remoteFile, options.window && DisplayPresent()});
    PluginAdSettings& pluginAds = PluginAdSettings::Current();
    pluginAds.CompactAdUnit = settings.pluginAds.compactAdUnit;
    pluginAds.MediumAdUnit = settings.pluginAds.mediumAdUnit;
    pluginAds.DefaultAdUnitId = settings.pluginAds.defaultAdUnitId;
    Const::SetStoreListing(settings.links.storeListing, settings.links.applicationId);
    Const::SetPrivacyPolicyUrl(settings.links.privacyPolicy);
    // Links reach a browser only for a person at the screen; tests and tools keep them in the log.
    if (options.window && DisplayPresent()) engine::Links::SetOpener(&engine::Links::OpenWithDesktop);
}

}  // namespace

std::unique_ptr<App> App::Launch(const AppOptions& options, LaunchFailure& failure) {
    engine::RunOptions run;
    run.assetDir = options.assetDir.empty() ? DefaultAssetDir() : options.assetDir;
    if (run.assetDir.empty()) {
        failure = {"cannot find the game's assets folder; set NL_ASSETS to it", 1};
        return nullptr;
    }
    Settings settings;
    if (std::string error; !Settings::Load(run.assetDir, options.settingsFile, settings, error)) {
        failure = {error, 2};
        return nullptr;
    }
    run.dataDir = options.dataDir.empty() ? engine::Preferences::DefaultFolder() : options.dataDir.string();
    if (run.dataDir.empty()) {
        failure = {"cannot tell where the user's data folder is (HOME is not set); give one with --data-dir", 1};
        return nullptr;
    }
    // Opened before the run exists, so that a second copy of the game on the same folder stops here, having
    // touched nothing.
    std::string error;
    std::unique_ptr<engine::Preferences> prefs = engine::Preferences::Open(run.dataDir.string(), &error);
    if (!prefs) {
        failure = {error, 1};
        return nullptr;
    }
    run.seed = options.seed ? *options.seed : std::random_device{}();
    run.platform = settings.platform;

    auto app = std::unique_ptr<App>(new App(std::move(settings), std::make_unique<engine::Run>(std::move(run))));
    app->_run->AttachPreferences(std::move(prefs));
    RegisterLayerClasses(app->_run->GetRegistry());
    RegisterAdAdapters();
    ConfigureServices(app->_settings, options);
    if (options.window && DisplayPresent()) {
        app->_window = engine::Window::Open({}, error);
        if (!app->_window) {
            failure = {error, 1};
            return nullptr;
        }
        app->UpdateScreenInfo();
        const glm::ivec2 pixels = app->_window->PixelSize();
        engine::Log::Info(
            fmt::format("Window open: {} x {} pixels at {:.0f} dpi", pixels.x, pixels.y, app->_window->Dpi()));
    } else {
        engine::Log::Info("No display: running without a window");
    }
    // Arrives in the first frame, as every scene load does.
    app->_run->Scenes().Load(options.scene.empty() ? app->_settings.firstScene : options.scene,
                             engine::LoadMode::Single);
    return app;
}

App::App(Settings settings, std::unique_ptr<engine::Run> run) : _settings(std::move(settings)), _run(std::move(run)) {}

App::~App() = default;

void App::Frame(double realSeconds) {
    if (_window) UpdateScreenInfo();
    _run->Frame(realSeconds);
}

void App::UpdateScreenInfo() {
    const glm::ivec2 pixels = _window->PixelSize();
    if (pixels.x == _screenWidth && pixels.y == _screenHeight) return;
    _screenWidth = pixels.x;
    _screenHeight = pixels.y;
    engine::ScreenInfo::SetDpi(_window->Dpi());
    engine::ScreenInfo::SetSafeArea(
        engine::Rect{0.0f, 0.0f, static_cast<float>(pixels.x), static_cast<float>(pixels.y)});
}

void App::RunPaced(const std::atomic<bool>& stop) {
    if (_window) {
        engine::FramePacer pacer(kFrameSeconds);
        while (!stop.load() && !_run->QuitRequested())
            Frame(pacer.Wait(_window->VsyncActive()));
        Quit();
        return;
    }
    using Clock = std::chrono::steady_clock;
    const auto frame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrameSeconds));
    Clock::time_point last = Clock::now();
    Clock::time_point due = last + frame;
    while (!stop.load() && !_run->QuitRequested()) {
        std::this_thread::sleep_until(due);
        const Clock::time_point now = Clock::now();
        Frame(std::chrono::duration<double>(now - last).count());
        last = now;
        due += frame;
        if (due < now) due = now + frame;
    }
    Quit();
}

void App::Quit() {
    _run->Quit();
}

}  // namespace game
