#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ads/core/ads_core_classes.h"
#include "ads/networks/ads_networks_classes.h"
#include "analytics/analytics_classes.h"
#include "analytics/firebase/firebase_manager.h"
#include "analytics/firebase/firebase_remote_config_helper.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/run.h"
#include "engine/core/scene.h"
#include "engine/gfx/renderer.h"
#include "engine/prefs/preferences.h"
#include "engine/prefs/temp_folder.h"
#include "engine/registry/registry.h"
#include "engine/time/clock.h"
#include "foundation/bus/service_messages.h"
#include "foundation/bus/services_dispatch.h"
#include "foundation/foundation_classes.h"
#include "gameplay/gameplay_classes.h"
#include "gameplay/level/gameplay_service.h"
#include "gameplay/profile/user.h"
#include "level/level_classes.h"
#include "level/session/gameplay_controller.h"
#include "presentation/presentation_classes.h"
#include "presentation/screens/manager.h"
#include "sdk/local/stand_ins.h"
#include "stage/stage_classes.h"

namespace level_test {

inline std::filesystem::path GameAssets() {
    const char* assets = std::getenv("NL_ASSETS");
    return assets ? std::filesystem::path(assets) : std::filesystem::path("assets");
}

/// A run of the game's assets and every layer's classes, with stored preferences in a fresh data folder, a phone's
/// screen and silent sound: the level screen opened as the game opens it.
struct LevelRun {
    /// `above` registers the layers above the level's, for the test programs that link them (the screens the
    /// level stacks).
    explicit LevelRun(const std::function<void(engine::Registry&)>& above = {}) : run(Options(data.Path())) {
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
        if (above) above(registry);
        engine::Renderer::Current().SetScreenSize({540, 960});
        engine::AudioSystem::Get().OpenSilent();
        sdk::StandIns& standIns = sdk::StandIns::Current();
        standIns.timing = sdk::Timing::Clocked;
        standIns.firebase.answerSeconds = 0.02;
        standIns.appsFlyer.answerSeconds = 0.02;
        Listen();
    }
    ~LevelRun() {
        if (std::getenv("NL_SHOW_LOG"))
            for (const engine::LogEntry& entry : log.Entries())
                std::fprintf(stderr, "%s\n", entry.text.c_str());
        engine::Log::SetEcho(true);
    }

    static engine::RunOptions Options(const std::string& dataDir) {
        engine::RunOptions options;
        options.assetDir = GameAssets();
        options.dataDir = dataDir;
        options.seed = 7;
        return options;
    }

    void Frame() { run.Frame(1.0 / 60.0); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            Frame();
    }
    void Seconds(double seconds) {
        for (long i = 0, n = std::lround(seconds * 60.0); i < n; ++i)
            Frame();
    }
    /// What the level said, in order: "prop:<name>=<value>" (user properties), "fb:<event>" (analytics events),
    /// "bus:<command>" (the level's messages; "ChangePhase:<phase>", "GameLoaded:<intParam>", "JumpPhase:<seconds>"),
    /// "cb:GameLoaded" (start-up's notice), each with the scaled time it was heard at.
    struct Heard {
        std::string what;
        float at = 0.0f;
    };
    void Listen() {
        sdk::StandIns& standIns = sdk::StandIns::Current();
        _listening.push_back(standIns.userProperties.Subscribe(
            [this](const std::string& name, const std::string& value) { Note("prop:" + name + "=" + value); }));
        _listening.push_back(
            standIns.firebaseEvents.Subscribe([this](const std::string& name, const sdk::EventParameters& parameters) {
                Note("fb:" + name);
                events.push_back({name, parameters});
            }));
        _listening.push_back(game::ServicesDispatch::Add<game::GameplayService>([this](game::GameplayService& m) {
                                 std::string what = "bus:" + m.name;
                                 if (m.name == game::GameplayService::ChangePhase)
                                     what += ":" + std::string(game::EnumName(m.phase));
                                 if (m.name == game::GameplayService::GameLoadedEvent)
                                     what += ":" + std::to_string(m.intParam);
                                 if (m.name == game::GameplayService::JumpPhase)
                                     what += ":" + std::to_string(static_cast<int>(m.geneFloat));
                                 Note(what);
                             }).Scoped());
        _listening.push_back(game::ServicesDispatch::Add<game::CallbackService>([this](game::CallbackService& m) {
                                 Note("cb:" + m.name);
                             }).Scoped());
    }
    void Note(std::string what) { heard.push_back({std::move(what), engine::Time::Now()}); }
    /// The moment `what` was first heard, or -1.
    float When(const std::string& what) const {
        for (const Heard& h : heard)
            if (h.what == what) return h.at;
        return -1.0f;
    }
    int Count(const std::string& what) const {
        int n = 0;
        for (const Heard& h : heard)
            n += h.what == what;
        return n;
    }
    /// The heard entries that start with one of `prefixes`, in order.
    std::vector<std::string> Sequence(const std::vector<std::string>& prefixes) const {
        std::vector<std::string> found;
        for (const auto& h : heard)
            for (const std::string& prefix : prefixes)
                if (h.what.starts_with(prefix)) {
                    found.push_back(h.what);
                    break;
                }
        return found;
    }
    /// The parameters of the last analytics event of that name, or null.
    const sdk::EventParameters* Event(const std::string& name) const {
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->first == name) return &it->second;
        return nullptr;
    }

    /// Firebase ready, as start-up leaves it.
    void StartServices() {
        engine::Object& services = run.GetWorld().CreateObject("FirebaseManager");
        services.AddComponent<game::FirebaseManager>();
        services.AddComponent<game::FirebaseRemoteConfigHelper>();
        for (int i = 0; i < 120 && !game::FirebaseManager::FirebaseReady(); ++i)
            Frame();
    }

    /// Opens the level screen and waits until it is the only screen.
    game::GameplayController* Open() {
        if (!game::FirebaseManager::FirebaseReady()) StartServices();
        game::Vx::View::Manager::Load("Gameplay");
        for (int i = 0; i < 120; ++i) {
            Frame();
            if (auto* level = Level()) return level;
        }
        return nullptr;
    }
    /// Frames until the open level is Playing (after its intro), at most `seconds`; whether it got there.
    bool UntilPlaying(double seconds = 10.0) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (auto* level = Level(); level && level->State() == game::E_GameState::Playing) return true;
            Frame();
        }
        return false;
    }
    /// The object of that name anywhere in the level screen's scene, or null.
    static engine::Object* InLevel(const std::string& name) {
        game::GameplayController* level = Level();
        if (!level) return nullptr;
        const engine::Scene& scene = level->GetObject().GetScene();
        for (size_t i = 0; i < scene.RootCount(); ++i) {
            engine::Object& root = scene.Root(i);
            if (root.Name() == name) return &root;
            if (engine::Object* found = root.FindDescendant(name)) return found;
        }
        return nullptr;
    }
    static game::GameplayController* Level() {
        return dynamic_cast<game::GameplayController*>(game::Vx::View::Manager::MainController());
    }
    std::vector<std::string> Errors() const {
        std::vector<std::string> found;
        for (const engine::LogEntry& entry : log.Entries())
            if (entry.level == engine::LogLevel::Error) found.push_back(entry.text);
        return found;
    }

    test::TempFolder data;  // before the run, which holds the preferences in it
    engine::Run run;
    engine::LogCapture log;
    std::vector<Heard> heard;
    std::vector<std::pair<std::string, sdk::EventParameters>> events;

private:
    std::vector<engine::Subscription> _listening;
};

}  // namespace level_test
