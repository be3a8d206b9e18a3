/*
 * Sets up a stage room in which an ads manager is already running with an interstitial loaded and
 * waiting. The constructor registers the ad classes, fetches the remote values, installs a factory
 * that hands out fake adapters, and fills the manager's settings before it calls Initialize. It
 * then steps frames until the manager has answered and an ad is ready. From there a test drives
 * the ad by hand through Inter() and reads what the popup was opened with through popup.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ads/core/ads_core_classes.h"
#include "ads/core/fake_adapter.h"
#include "ads/core/resume/app_resume_handle.h"
#include "ads/networks/ads_networks_classes.h"
#include "ads/networks/api/ads_utils.h"
#include "foundation/config/config_sources.h"
#include "presentation/loading/loading_overlay.h"
#include "stage/items/popup_probe.h"
#include "stage/stage_room.h"

namespace test {

namespace ads = game::TrevikGames::TrevikAds;

/// The stage room with the game's ads: the ads manager started over a fake AdMob whose interstitials load at once
/// and stay on screen until the test closes them, the ads API started first as start-up does, and the
/// support-item popup standing in as a probe.
struct AdRoom : StageRoom {
    explicit AdRoom(std::vector<sdk::RemoteOverride> remote = {}) : popup(run) {
        game::RegisterAdsCoreClasses(run.GetRegistry());
        game::RegisterAdsNetworksClasses(run.GetRegistry());
        // Fetched ahead of the ads API and the manager, so a test's overrides are in place when
        // both of them start.
        EXPECT_TRUE(FetchRemote(std::move(remote)));
        sdk::StandIns::Current().consent.answerSeconds = 0.05;
        ads::AdapterFactory::Register(ads::AdsNetwork::Admob, [this](const ads::AdapterFactory::Settings& settings) {
            auto adapter = std::make_shared<ads_test::FakeAdapter>(ads::AdsNetwork::Admob, settings);
            adapter->startsWith = true;
            if (adapter->inter) adapter->inter->answer = ads_test::Answer::Ad;
            // A plain pointer for the tests to reach the fake; ownership goes out with the
            // returned shared_ptr, so it is valid only while the ads side keeps the adapter.
            adapters.push_back(adapter.get());
            return adapter;
        });
        engine::Object& holder = run.GetWorld().CreateObject("TrevikAdsManager");
        auto& manager = holder.AddComponent<ads::TrevikAdsManager>();
        ads::AdapterSetting setting;
        setting._fallback.Set(ads_test::Units(ads::AdsNetwork::Admob, {ads::AdFormat::Interstitial}));
        setting._setting.push_back(ads::AdFormatSetting({.format = ads::AdFormat::Interstitial}));
        manager._adapterSettings = {setting};
        manager._adsConfigFallback.Set(std::make_shared<game::TrevikGames::Core::FallbackSource>(
            std::vector<game::TrevikGames::Core::FallbackSource::FallbackEntry>{}));
        manager._appResume = engine::Handle<ads::AppResumeHandle>(&holder.AddComponent<ads::AppResumeHandle>());
        auto overlay = std::make_shared<game::TrevikGames::Core::LoadingOverlayConfig>();
        overlay->_minVisibleSeconds = 0.2f;
        manager._loadingOverlayConfig.Set(overlay);
        game::AdsUtils::Init();
        std::vector<bool> started;
        manager.Initialize([&started](bool success) { started.push_back(success); });
        // Ends as soon as success was reported once and an ad is ready; at 60 frames a second the
        // limit is about ten seconds.
        for (int i = 0; i < 600 && !(started.size() == 1 && manager.HasReadyInterstitialAd("")); ++i)
            Frame();
        EXPECT_EQ(started, std::vector<bool>{true});
        EXPECT_TRUE(manager.HasReadyInterstitialAd(""));
    }
    // The registered factory captures this room, so it must be cleared before the room's members
    // go.
    ~AdRoom() { ads::AdapterFactory::Clear(); }

    ads_test::FakeInterstitial& Inter() { return *adapters.at(0)->inter; }

    PopupProbe popup;
    std::vector<ads_test::FakeAdapter*> adapters;
};

}  // namespace test
