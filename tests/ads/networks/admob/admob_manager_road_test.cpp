/*
 * Starts the ads manager with the AdMob adapter registered and shows one interstitial, writing
 * pause hooks, hub events and the caller's answer into one shared list so that their order can be
 * checked. A second list takes the simulated network's trace, where a show of an app-open ad would
 * appear. The same run then leaves and returns for real, which proves that the earlier count of
 * zero did not come from a setup that could never show one.
 */
#include <gmock/gmock.h>

#include "ads/core/fake_adapter.h"
#include "ads/core/manager/trevik_ads_manager.h"
#include "ads/core/types/ads_manager_callbacks.h"
#include "ads/networks/admob/admob_ads_manager.h"
#include "engine/core/object.h"
#include "sdk/local/ad_network.h"

// The AdMob adapter behind the real ads manager, as the app registers it: a full-screen ad pauses the game around
// its display, and the return from it is not taken for a return from elsewhere.

namespace {

using ads_test::ManagerRun;
using game::TrevikGames::TrevikAds::AdFormat;
using game::TrevikGames::TrevikAds::AdsNetwork;
namespace ads = game::TrevikGames::TrevikAds;

/// A game object that notes its pause hooks next to the hub's displayed and closed events.
class Watch : public engine::Component {
public:
    // Not owned, and null after Spawn: the test sets it before the show, because OnPause uses it
    // unchecked.
    std::vector<std::string>* notes = nullptr;
    int updates = 0;

protected:
    void OnUpdate() override { ++updates; }
    void OnPause(bool paused) override { notes->push_back(paused ? "pause" : "resume"); }
};

TEST(AdmobManagerRoad, AnInterstitialPausesTheGameAndItsReturnShowsNoAppOpenAd) {
    ManagerRun run({{"time_between_inter_sec", "30"},
                    {"ads_placement_config_3", R"([{"PlacementId":"Common_Inter","Show":true,"Network":3},
                        {"PlacementId":"App_Resume_Ad","Show":true,"Network":3}])"},
                    {"app_resume_cooldown", "0"}});
    // The 120 frames stepped under the ad must fit within these 3 seconds, or the game would
    // resume and the update count would move. The 800 micros come back as the note "paid 800".
    run.StandIns().ads.formats["Interstitial"] = {sdk::AdScript{.seconds = 3.0, .micros = 800}};
    ads::RegisterAdmobAdapter();
    ads::AdapterSetting setting;
    setting._fallback.Set(ads_test::Units(AdsNetwork::Admob, {AdFormat::Interstitial, AdFormat::OpenAd}));
    setting._setting = {ads::AdFormatSetting({.format = AdFormat::Interstitial}),
                        ads::AdFormatSetting({.format = AdFormat::OpenAd})};
    ads::TrevikAdsManager& manager = run.Manager();
    manager._adapterSettings = {setting};
    ASSERT_EQ(run.Start(), true);
    ASSERT_EQ(manager.Adapters().size(), 1u);
    auto* adapter = dynamic_cast<ads::AdmobAdsManager*>(manager.Adapters()[0].second.get());
    ASSERT_TRUE(adapter);
    ASSERT_TRUE(run.FramesUntil([&] { return adapter->HasAdReady(AdFormat::Interstitial); }));

    std::vector<std::string> notes;
    Watch& watch = run.Spawn<Watch>("game");
    watch.notes = &notes;
    std::vector<engine::Subscription> heard;
    using Hub = ads::TrevikAdsManagerCallbacks;
    heard.push_back(Hub::Interstitial().OnInterstitialDisplayedEvent.Subscribe(
        [&](const ads::AdInfoPtr&, const ads::AdRevenuePtr&) { notes.push_back("displayed"); }));
    heard.push_back(
        Hub::Interstitial().OnInterstitialPaidEvent.Subscribe([&](const ads::AdInfoPtr&, const ads::AdRevenuePtr& rev) {
            notes.push_back("paid " + std::to_string(static_cast<int>(rev->RevenueMicros)));
        }));
    heard.push_back(Hub::Interstitial().OnInterstitialClosedEvent.Subscribe(
        [&](const ads::AdInfoPtr&, const ads::AdRevenuePtr&) { notes.push_back("closed"); }));
    std::vector<std::string> trace;
    heard.push_back(run.StandIns().adEvents.Subscribe(
        [&](const sdk::AdTraceEntry& e) { trace.push_back(e.format + " " + e.event); }));

    std::vector<bool> answered;
    manager.ShowInterstitial("Common_Inter", [&](bool value) {
        notes.push_back(value ? "answered true" : "answered false");
        answered.push_back(value);
    });
    ASSERT_TRUE(run.FramesUntil([&] { return run.Run().Paused(); }));
    // Taken once the run is paused, so any later growth means that the game ran under the ad.
    const int gameFrames = watch.updates;
    ASSERT_EQ(sdk::AdNetwork::Current().Panels().size(), 1u);
    run.Frames(120);
    EXPECT_EQ(watch.updates, gameFrames) << "the game stands still under the ad";
    ASSERT_TRUE(run.FramesUntil([&] { return !answered.empty(); }));
    run.Frames(30);
    // "resume" comes before "answered true", so the caller's callback runs in a game that is
    // already moving again, and "closed" reaches the hub last.
    EXPECT_THAT(notes, testing::ElementsAre("displayed", "paid 800", "pause", "resume", "answered true", "closed"));
    EXPECT_GT(watch.updates, gameFrames);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "OpenAd show"), 0) << "the return from the ad is no resume";
    // Checked before the real return below, which has to start with no block left over from the
    // interstitial.
    EXPECT_EQ(run.resume->BlockNextShowCount, 0);
    EXPECT_TRUE(sdk::AdNetwork::Current().Panels().empty());

    // A real return from elsewhere does show one.
    run.LeaveAndReturn();
    run.Frames(10);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "OpenAd show"), 1);
}

}  // namespace
