/*
 * Runs the ads manager with MAX as its single network and checks what reaches the screen, the
 * game's pause hooks and analytics. ManagerRun builds the world and trims the manager's settings
 * in its constructor; Start() then initializes the manager and steps frames until it answers. The
 * tests put their ad and SDK scripts in place before Start(), since the start already runs by
 * them. Results come back as panels on screen, as trace lines and as recorded impressions, and
 * they appear only while frames are stepped.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <optional>
#include <variant>

#include "ads/core/ads_core_classes.h"
#include "ads/core/manager/trevik_ads_manager.h"
#include "ads/networks/ads_networks_classes.h"
#include "analytics/analytics_classes.h"
#include "analytics/firebase/firebase_manager.h"
#include "engine/core/object.h"
#include "foundation/foundation_classes.h"
#include "max_run.h"
#include "presentation/presentation_classes.h"

namespace {

using namespace max_test;
using ads::AdFormat;
using ads::AdsNetwork;
using sdk::AdScript;
using sdk::Outcome;
using testing::ElementsAre;

/// Counts the game's pause hooks.
class PauseWatch : public engine::Component {
public:
    int pauses = 0;
    int resumes = 0;

protected:
    // The conditional yields one of the two counters itself, so a call raises exactly one:
    // OnPause(true) adds to pauses, OnPause(false) to resumes.
    void OnPause(bool paused) override { ++(paused ? pauses : resumes); }
};

/// The game's own ads manager resource with only its MAX network, over the SDK stand-in, and the analytics
/// manager ready to hear the tracking.
class ManagerRun : public MaxRun {
public:
    // The order counts: classes are registered before objects using them are made, the impression
    // subscription stands before Firebase starts, and the settings are trimmed before anything
    // initializes the manager.
    ManagerRun() : MaxRun(false) {
        engine::Registry& registry = Run().GetRegistry();
        game::RegisterFoundationClasses(registry);
        game::RegisterAnalyticsClasses(registry);
        game::RegisterPresentationClasses(registry);
        game::RegisterAdsCoreClasses(registry);
        game::RegisterAdsNetworksClasses(registry);
        MaxAdapter::Register();
        Stand().consent.answerSeconds = 0.05;
        _events =
            Stand().firebaseEvents.Subscribe([this](const std::string& name, const sdk::EventParameters& parameters) {
                // Other analytics events are dropped here, so the size of impressions is the
                // number of ad_impression events alone.
                if (name == "ad_impression") impressions.push_back(parameters);
            });
        Run().GetWorld().CreateObject("FirebaseManager").AddComponent<game::FirebaseManager>();
        EXPECT_TRUE(FramesUntil([] { return game::FirebaseManager::FirebaseReady(); }));
        watch = &Run().GetWorld().CreateObject("game").AddComponent<PauseWatch>();
        manager = ads::TrevikAdsManager::Instance();
        EXPECT_TRUE(manager);
        auto& settings = manager->_adapterSettings;
        // The reference reaches the manager's own list, so the removal holds when Start()
        // initializes it. Adapter() relies on this when it takes the first adapter.
        std::erase_if(settings, [](const ads::AdapterSetting& s) { return s.Network() != AdsNetwork::Max; });
    }

    /// Starts the manager; its answer.
    std::optional<bool> Start() {
        std::optional<bool> started;
        manager->Initialize([&started](bool success) { started = success; });
        // The result of the wait is ignored on purpose of the return type: a manager that never
        // answers leaves nullopt, which equals neither true nor false in the tests.
        FramesUntil([&] { return started.has_value(); });
        return started;
    }
    // Null when the manager has no adapters or when the first is of another type. The manager
    // keeps ownership of the adapter.
    MaxAdapter* Adapter() {
        return manager->Adapters().empty() ? nullptr
                                           : dynamic_cast<MaxAdapter*>(manager->Adapters().front().second.get());
    }

    ads::TrevikAdsManager* manager = nullptr;
    PauseWatch* watch = nullptr;
    std::vector<sdk::EventParameters> impressions;

private:
    engine::Subscription _events;
};

// Finds the parameter by name and by type: one that holds text or a whole number is passed over,
// so a value sent in the wrong type gives nullopt and fails the comparison.
std::optional<double> Number(const sdk::EventParameters& parameters, const std::string& name) {
    for (const auto& parameter : parameters)
        if (parameter.name == name)
            if (const double* value = std::get_if<double>(&parameter.value)) return *value;
    return std::nullopt;
}

TEST(MaxWithTheAdsManager, AnInterstitialPausesTheGameOnceAndAnswersInTheResumedGame) {
    ManagerRun run;
    // The amount is in millionths of a currency unit: 250000 / 1000000 = 0.25, the value expected
    // in analytics below.
    run.Stand().ads.formats["Interstitial"] = {AdScript{.micros = 250000, .precision = "Precise"}};
    ASSERT_EQ(run.Start(), true);
    EXPECT_EQ(run.manager->FallbackNetwork(), AdsNetwork::Max);
    ASSERT_TRUE(run.Adapter());
    // The test asks for no load itself; the ad becomes ready in the frames that follow the start.
    ASSERT_TRUE(run.FramesUntil([&] { return run.manager->HasReadyInterstitialAd("Common_Inter"); }));

    std::vector<bool> answers;
    // Starts at true, so only a callback that runs in the unpaused game can clear it.
    bool pausedAtAnswer = true;
    run.manager->ShowInterstitial("Common_Inter", [&](bool closed) {
        pausedAtAnswer = run.Run().Paused();
        answers.push_back(closed);
    });
    // The panel is looked at once the game is paused, while the ad is still up and before any
    // answer is awaited.
    ASSERT_TRUE(run.FramesUntil([&] { return run.Run().Paused(); }));
    ASSERT_EQ(run.Panels().size(), 1u);
    EXPECT_EQ(run.Panels()[0].unit, "local-max-interstitial-0001-ios");
    ASSERT_TRUE(run.FramesUntil([&] { return !answers.empty(); }, 300));

    // Matches exactly one answer, so a callback called twice would fail here.
    EXPECT_THAT(answers, ElementsAre(true));
    EXPECT_FALSE(pausedAtAnswer);
    EXPECT_EQ(run.watch->pauses, 1);
    EXPECT_EQ(run.watch->resumes, 1);
    // The paid event reaches analytics as a MAX impression, in currency units.
    ASSERT_EQ(run.impressions.size(), 1u);
    EXPECT_EQ(Number(run.impressions[0], "value"), 0.25);
    // A superset check leaves room for other trace lines, such as loads, and says nothing about
    // order.
    EXPECT_THAT(run.network, testing::IsSupersetOf({"Interstitial show", "Interstitial displayed", "Interstitial paid",
                                                    "Interstitial closed"}));
}

// MAX does not fall back to success: an SDK that fails to start leaves the manager with no network to serve.
TEST(MaxWithTheAdsManager, AFailedSdkStartMeansTheAdsDoNotStart) {
    ManagerRun run;
    run.Stand().maxSdk.start = Outcome::Fail;
    // Start() must really answer false; a start that never ended would give nullopt and fail.
    EXPECT_EQ(run.Start(), false);
    // The failed adapter stays in the manager's list, where its own result can still be read.
    ASSERT_TRUE(run.Adapter());
    EXPECT_EQ(run.Adapter()->InitSuccess(), false);
    EXPECT_EQ(run.manager->InitializeSuccess(), false);
}

// A banner asked for the centre goes to the top on MAX; the MRec shows as a card where it was loaded.
TEST(MaxWithTheAdsManager, TheBannerAndTheMrecGoOnScreenWhereMaxPutsThem) {
    ManagerRun run;
    ASSERT_EQ(run.Start(), true);
    run.manager->ShowBanner("Common_Banner", false, ads::BannerSize::Adaptive, ads::BannerPosition::Center);
    run.manager->LoadMrec("", ads::BannerSize::Adaptive, ads::AdViewPosition::Bottom);
    // The MRec is shown only once it is loaded, so the show below has an ad to put up.
    ASSERT_TRUE(run.FramesUntil([&] { return run.Adapter()->HasAdReady(AdFormat::Mrec); }));
    run.manager->ShowMrec("");
    ASSERT_TRUE(run.FramesUntil([&] { return run.Panels().size() == 2; }));
    // Kept in one local list, so the iterators found below and the end they are compared with
    // belong to the same container.
    const auto panels = run.Panels();
    const auto banner = std::find_if(panels.begin(), panels.end(), [](const auto& p) { return p.format == "Banner"; });
    const auto mrec = std::find_if(panels.begin(), panels.end(), [](const auto& p) { return p.format == "Mrec"; });
    ASSERT_NE(banner, panels.end());
    ASSERT_NE(mrec, panels.end());
    // Screen y grows downwards: the banner's upper edge lies within 100 of the top, and the MRec's
    // lower edge, y plus height, lies past 860.
    EXPECT_LT(banner->screen.y, 100.0f);
    EXPECT_GT(mrec->screen.y + mrec->screen.height, 860.0f);
    EXPECT_EQ(mrec->layout, sdk::AdLayout::Rectangle);

    run.manager->HideMrec("");
    run.manager->HideBanner();
    run.Frames(2);
    EXPECT_TRUE(run.Panels().empty());
}

}  // namespace
