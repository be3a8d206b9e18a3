#pragma once

// The screens' run with the services they talk to: analytics ready (the remote values fetched), every event the
// game logs and every sound it plays collected, and on request the shipped ads manager started over the simulated
// ad network, as start-up starts it.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ads/core/manager/trevik_ads_manager.h"
#include "ads/networks/admob/admob_ads_manager.h"
#include "ads/networks/api/ads_utils.h"
#include "ads/networks/max/max_ads_manager.h"
#include "analytics/firebase/firebase_manager.h"
#include "analytics/firebase/firebase_remote_config_helper.h"
#include "engine/core/object.h"
#include "meta_run.h"
#include "presentation/audio/audio_control.h"
#include "presentation/screens/manager.h"
#include "sdk/local/stand_ins.h"

namespace meta_test {

struct ServicesRun : MetaRun {
    ServicesRun() {
        sdk::StandIns& stand = sdk::StandIns::Current();
        stand.firebase.answerSeconds = 0.05;
        _events = stand.firebaseEvents.Subscribe(
            [this](const std::string& name, const sdk::EventParameters& params) { events.push_back({name, params}); });
        _sounds = game::AudioControl::Played().Subscribe([this](const std::string& clip) { sounds.push_back(clip); });
        // Start-up reads the asset catalogue before any screen opens.
        run.Catalogue().Initialize((AssetDir() / "catalogue.json").string());
        run.GetWorld().CreateObject("FirebaseManager").AddComponent<game::FirebaseManager>();
        run.GetWorld().CreateObject("FirebaseRemoteConfigHelper").AddComponent<game::FirebaseRemoteConfigHelper>();
        std::optional<bool> fetched;
        game::FirebaseRemoteConfigHelper::CheckAndHandleFetchConfig(
            [&fetched](engine::Component*, bool success) { fetched = success; });
        for (int i = 0; i < 600 && !fetched; ++i)
            Frames(1);
        EXPECT_EQ(fetched, true) << "the remote fetch never ended";
    }
    ~ServicesRun() {
        _events.Dispose();
        _sounds.Dispose();
    }

    /// The shipped ads manager over the simulated networks, started; interstitials may show from stage `stage` on.
    void StartAds(int stage = 10) {
        game::TrevikGames::TrevikAds::RegisterAdmobAdapter();
        game::TrevikGames::TrevikAds::MaxAds::MaxAdsManager::Register();
        game::AdsUtils::Init();
        game::AdsUtils::currentLevel() = stage;
        std::optional<bool> started;
        auto* manager = game::TrevikGames::TrevikAds::TrevikAdsManager::Instance();
        ASSERT_TRUE(manager);
        manager->Initialize([&started](bool success) { started = success; });
        for (int i = 0; i < 1200 && !started; ++i)
            Frames(1);
        ASSERT_EQ(started, true) << "the ads manager never started";
        Frames(60);  // the first ads load
    }

    /// The parameters of each event of that name, in order.
    std::vector<sdk::EventParameters> Events(const std::string& name) const {
        std::vector<sdk::EventParameters> found;
        for (const auto& [event, params] : events)
            if (event == name) found.push_back(params);
        return found;
    }
    int Count(const std::string& name) const { return static_cast<int>(Events(name).size()); }
    /// Frames until `done`, at most `seconds`; whether it came.
    template <class F>
    bool Until(F done, double seconds = 10.0) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i)
            Frames(1);
        return done();
    }

    std::vector<std::pair<std::string, sdk::EventParameters>> events;
    std::vector<std::string> sounds;

private:
    engine::Subscription _events;
    engine::Subscription _sounds;
};

/// A parameter's value as text: texts as they are, whole numbers and decimals in their shortest form; "<none>" when
/// the event has no parameter of that name.
inline std::string ParamOf(const sdk::EventParameters& params, const std::string& name) {
    for (const auto& p : params) {
        if (p.name != name) continue;
        if (const auto* text = std::get_if<std::string>(&p.value)) return *text;
        if (const auto* whole = std::get_if<std::int64_t>(&p.value)) return std::to_string(*whole);
        if (const auto* number = std::get_if<double>(&p.value)) return fmt::format("{}", *number);
        return "<other>";
    }
    return "<none>";
}

}  // namespace meta_test
