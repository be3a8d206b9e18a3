#pragma once

// A launch of the game from its first scene, over the meta run: the shipped Main scene, the two ad networks the
// app registers, and what the analytics stand-in heard.

#include <optional>
#include <string>
#include <vector>

#include "ads/networks/admob/admob_ads_manager.h"
#include "ads/networks/max/max_ads_manager.h"
#include "analytics/analytics_settings.h"
#include "engine/core/log.h"
#include "meta/startup/main_controller.h"
#include "meta_run.h"
#include "presentation/screens/manager.h"
#include "sdk/local/stand_ins.h"

namespace meta_test {

struct StartupRun : MetaRun {
    /// Without `adapters` the ads manager has no network to start and reports failure.
    explicit StartupRun(bool adapters = true) {
        if (adapters) {
            game::TrevikGames::TrevikAds::RegisterAdmobAdapter();
            game::TrevikGames::TrevikAds::MaxAds::MaxAdsManager::Register();
        }
        // The keys a release build carries: without them the Main scene's attribution wrapper warns it is off.
        game::AnalyticsSettings::Current().appsFlyerDevKey = "test-dev-key";
        game::AnalyticsSettings::Current().appsFlyerAppId = "test-app-id";
        sdk::StandIns& stand = sdk::StandIns::Current();
        _heard.push_back(
            stand.firebaseEvents.Subscribe([this](const std::string& name, const sdk::EventParameters& parameters) {
                events.push_back({name, parameters});
            }));
        _heard.push_back(stand.userProperties.Subscribe(
            [this](const std::string& name, const std::string& value) { properties.push_back(name + "=" + value); }));
    }

    /// Loads "Main" as the app does; it arrives in the next frame.
    void Launch() { run.Scenes().Load("Main", engine::LoadMode::Single); }
    /// Frames of 1/60 s until `done` or `seconds` have passed; whether it came true.
    template <class Predicate>
    bool Until(Predicate done, double seconds = 30.0) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (done()) return true;
            run.Frame(1.0 / 60.0);
        }
        return done();
    }
    /// A root object of that name in any loaded scene, or null.
    engine::Object* Root(const std::string& name) {
        for (const auto& scene : run.GetWorld().Scenes())
            if (engine::Object* root = scene->FindRoot(name)) return root;
        return nullptr;
    }
    game::MainController* Main() {
        engine::Object* root = Root("Main");
        return root ? root->GetComponent<game::MainController>() : nullptr;
    }
    int Count(const std::string& event) const {
        int n = 0;
        for (const auto& e : events)
            n += e.name == event;
        return n;
    }
    const sdk::EventParameters* Params(const std::string& event) const {
        for (const auto& e : events)
            if (e.name == event) return &e.parameters;
        return nullptr;
    }

    struct Event {
        std::string name;
        sdk::EventParameters parameters;
    };
    std::string Errors() const {
        std::string text;
        for (const engine::LogEntry& entry : log.Entries())
            if (entry.level == engine::LogLevel::Error) text += entry.text + "\n";
        return text;
    }

    std::vector<Event> events;
    std::vector<std::string> properties;
    engine::LogCapture log;

private:
    std::vector<engine::Subscription> _heard;
};

}  // namespace meta_test
