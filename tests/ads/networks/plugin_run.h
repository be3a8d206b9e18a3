#pragma once

// A run for the plug-in bridges: the game's assets (the ad panels draw with its art), a fresh data folder, the layers
// up to the ad networks registered, the stand-ins on the run's clock, the plug-ins' built-in units set, and remote
// values fetched with the given overrides. The ad network's trace is collected as "format event" lines and the
// analytics events as their names.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/core/ads_core_classes.h"
#include "ads/networks/ads_networks_classes.h"
#include "ads/networks/bridges/plugin_ad_settings.h"
#include "analytics/analytics_classes.h"
#include "analytics/analytics_run.h"
#include "analytics/analytics_settings.h"
#include "analytics/firebase/firebase_manager.h"
#include "analytics/firebase/firebase_remote_config_helper.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/run.h"
#include "engine/gfx/renderer.h"
#include "engine/prefs/preferences.h"
#include "foundation/foundation_classes.h"
#include "presentation/presentation_classes.h"
#include "sdk/local/stand_ins.h"

namespace networks_test {

// An aggregate, so a test names just the fields it changes; the names must come in the order
// declared here.
struct PluginSetup {
    engine::Platform platform = engine::Platform::Android;
    std::vector<sdk::RemoteOverride> remote;  // laid over the shipped remote values before the fetch
    bool fetch = true;                        // false: no remote values come at all
};

class PluginRun {
public:
    explicit PluginRun(const PluginSetup& setup = {}) : _data(analytics_test::MakeTempFolder("plugins")) {
        engine::Log::SetEcho(false);
        engine::RunOptions options;
        // NL_ASSETS wins when it is set; otherwise the folder is looked for relative to the
        // working directory.
        const char* assets = std::getenv("NL_ASSETS");
        options.assetDir = assets ? std::filesystem::path(assets) : std::filesystem::path("assets");
        options.dataDir = _data;
        options.platform = setup.platform;
        _run = std::make_unique<engine::Run>(options);
        std::string error;
        _run->AttachPreferences(engine::Preferences::Open(_data.string(), &error));
        // The tests' limits for panel places rest on this size, such as 480 for half the height.
        engine::Renderer::Current().SetScreenSize({540, 960});
        engine::Registry& registry = _run->GetRegistry();
        game::RegisterFoundationClasses(registry);
        game::RegisterAnalyticsClasses(registry);
        game::RegisterPresentationClasses(registry);
        game::RegisterAdsCoreClasses(registry);
        game::RegisterAdsNetworksClasses(registry);
        sdk::StandIns& stand = Stand();
        // Answers come as frames advance the clock. A test that wants real threads changes this
        // after construction.
        stand.timing = sdk::Timing::Clocked;
        // 0.05 seconds is three frames at 1/60, so Firebase answers later and not within the call.
        stand.firebase.answerSeconds = 0.05;
        // Has to be in place before the fetch below, which is what brings the values in.
        stand.remoteOverrides = setup.remote;
        game::AnalyticsSettings::Current().developmentBuild = true;
        game::PluginAdSettings& units = game::PluginAdSettings::Current();
        // The ids differ so that a panel or slot shows which layout's unit it used. Setting them
        // for each run also undoes a test that cleared one.
        units.CompactAdUnit = "compact-unit";
        units.MediumAdUnit = "medium-unit";
        units.DefaultAdUnitId = "fsn-unit";
        // Subscribed before Firebase is spawned, so events from its start are recorded too. The
        // captured this stays valid because the class can be neither copied nor moved.
        _trace =
            stand.adEvents.Subscribe([this](const sdk::AdTraceEntry& e) { trace.push_back(e.format + " " + e.event); });
        _events =
            stand.firebaseEvents.Subscribe([this](const std::string& name, const sdk::EventParameters& parameters) {
                firebase.push_back({name, parameters});
            });
        Spawn<game::FirebaseManager>("FirebaseManager");
        if (setup.fetch) {
            Spawn<game::FirebaseRemoteConfigHelper>("FirebaseRemoteConfigHelper");
            std::optional<bool> fetched;
            game::FirebaseRemoteConfigHelper::CheckAndHandleFetchConfig(
                [&fetched](engine::Component*, bool success) { fetched = success; });
            EXPECT_TRUE(FramesUntil([&] { return fetched.has_value(); })) << "the remote fetch never ended";
        } else {
            FramesUntil([] { return game::FirebaseManager::FirebaseReady(); });
        }
    }
    // The subscriptions end first, so closing the run adds nothing to the lists. The run goes
    // before its data folder, where its preferences were opened, and the error code keeps a failed
    // removal from throwing out of the destructor.
    ~PluginRun() {
        _trace.Dispose();
        _events.Dispose();
        _run.reset();
        std::error_code ignored;
        std::filesystem::remove_all(_data, ignored);
        engine::Log::SetEcho(true);
    }

    engine::Run& Run() { return *_run; }
    sdk::StandIns& Stand() { return sdk::StandIns::Current(); }
    template <class T>
    T& Spawn(const std::string& name) {
        // The world owns the new object; the caller gets only a reference to its component.
        return _run->GetWorld().CreateObject(name).AddComponent<T>();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            _run->Frame(1.0 / 60.0);
    }
    // The condition is tested before each frame, so one that already holds runs no frame, and once
    // more for the result, so it must bear repeated calls. The default limit of 600 frames is ten
    // seconds of run time.
    bool FramesUntil(const std::function<bool()>& done, int limit = 600) {
        for (int i = 0; i < limit && !done(); ++i)
            _run->Frame(1.0 / 60.0);
        return done();
    }
    /// How many trace lines read `line`.
    int Count(const std::string& line) const {
        // Only whole lines count: "Native load" does not match a longer line that begins with it.
        int n = 0;
        for (const std::string& entry : trace)
            n += entry == line;
        return n;
    }
    /// The analytics events of that name, in order.
    std::vector<sdk::EventParameters> Events(const std::string& name) const {
        std::vector<sdk::EventParameters> found;
        for (const auto& [event, parameters] : firebase)
            if (event == name) found.push_back(parameters);
        return found;
    }

    std::vector<std::string> trace;
    std::vector<std::pair<std::string, sdk::EventParameters>> firebase;

private:
    std::filesystem::path _data;
    std::unique_ptr<engine::Run> _run;
    engine::Subscription _trace;
    engine::Subscription _events;
};

/// The parameters as "name=value" texts, numbers in their shortest form.
inline std::vector<std::string> Texts(const sdk::EventParameters& parameters) {
    // Quotes keep the types apart: the text 1500 gives value_micros='1500' and the whole number
    // gives value_micros=1500.
    std::vector<std::string> texts;
    for (const auto& p : parameters) {
        std::string value;
        if (const auto* text = std::get_if<std::string>(&p.value)) value = "'" + *text + "'";
        if (const auto* whole = std::get_if<std::int64_t>(&p.value)) value = std::to_string(*whole);
        if (const auto* number = std::get_if<double>(&p.value)) value = fmt::format("{}", *number);
        texts.push_back(p.name + "=" + value);
    }
    return texts;
}

}  // namespace networks_test
