#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "ads/core/manager/internet_reachability.h"
#include "analytics/firebase/firebase_manager.h"
#include "analytics/firebase/firebase_remote_config_helper.h"
#include "engine/content/scene_builder.h"
#include "meta/connectivity/internet_checker.h"
#include "meta/connectivity/no_internet_popup_controller.h"
#include "meta/connectivity/require_internet.h"
#include "meta/startup/loading_controller.h"
#include "meta_run.h"
#include "presentation/screens/manager.h"

namespace {

using game::RequireInternet;
using game::TrevikGames::TrevikAds::InternetReachability;
using game::TrevikGames::TrevikAds::NetworkReachability;
namespace View = game::Vx::View;

// The analytics objects of the Main scene (their fetch says whether the guards are wanted) and a guard with its
// overlay, built as the Main scene has them.
constexpr const char* kGuardScene = R"({"objects": [
  {"name": "FirebaseManager", "components": [{"class": "game::FirebaseManager"},
                                             {"class": "game::FirebaseRemoteConfigHelper"}]},
  {"name": "Guard", "components": [{"class": "game::RequireInternet", "fields": {"_group": "#overlay"%s}}],
   "children": [{"name": "Overlay", "id": "overlay", "active": false}]}
]})";

// The shipped remote values do not ask for the guards; `required` lays "require_internet" true over them.
void RequireTheGuards(bool required) {
    if (required) sdk::StandIns::Current().remoteOverrides.push_back({"require_internet", "true"});
}

/// The services and an InternetChecker in the active scene, as start-up leaves them.
bool StartChecker(meta_test::MetaRun& t) {
    engine::BuiltRoots built = engine::BuildFromText(t.run.GetWorld(), R"({"objects": [
      {"name": "FirebaseManager", "components": [{"class": "game::FirebaseManager"},
                                                 {"class": "game::FirebaseRemoteConfigHelper"}]},
      {"name": "Checker", "components": [{"class": "game::InternetChecker"}]}]})",
                                                     "checker.json");
    // A failed build is reported here and also returned, so the caller can stop. ASSERT would not
    // compile in a function that returns a value.
    EXPECT_TRUE(built.Ok()) << built.error;
    for (engine::Object* root : built.roots)
        t.run.GetWorld().AddToScene(*root, t.run.GetWorld().ActiveScene());
    return built.Ok();
}

// A run whose active scene already holds the analytics objects and one guard. The guard does
// nothing until a test calls Init on it.
struct GuardRun : meta_test::MetaRun {
    explicit GuardRun(bool required, const std::string& extraFields = "", double fetchSeconds = 0.1) {
        RequireTheGuards(required);
        // The answer's delay and the override above are in place before the scene is built, so the
        // fetch cannot start with other values.
        sdk::StandIns::Current().firebase.answerSeconds = fetchSeconds;
        std::string text = kGuardScene;
        // The placeholder sits right after the value of _group. Extra fields must therefore bring
        // their own leading comma, and an empty string leaves _group as the only field.
        text.replace(text.find("%s"), 2, extraFields);
        engine::BuiltRoots built = engine::BuildFromText(run.GetWorld(), text, "guard.json");
        EXPECT_TRUE(built.Ok()) << built.error;
        for (engine::Object* root : built.roots)
            run.GetWorld().AddToScene(*root, run.GetWorld().ActiveScene());
        guard = RequireInternet::Instance();
        // The overlay is searched for under the last root, so the guard has to remain the last
        // object in the scene text.
        overlay = built.roots.back()->FindDescendant("Overlay");
    }
    // Rounding keeps a product that lands just under a whole number from losing a frame: 1.1 s
    // gives 66 frames.
    void Seconds(double seconds) { Frames(static_cast<int>(std::lround(seconds * 60))); }
    float TimeScale() { return run.GetClock().TimeScale(); }
    // The guard's own flag, the visible overlay and the stopped clock must all agree.
    bool Frozen() { return guard->Showing() && overlay->ActiveSelf() && TimeScale() == 0.0f; }

    RequireInternet* guard = nullptr;
    engine::Object* overlay = nullptr;
};

TEST(RequireInternet, IsInertUntilInitThenFreezesOfflineAndThawsOnline) {
    GuardRun t(true);
    ASSERT_TRUE(t.guard);
    InternetReachability::Set(NetworkReachability::NotReachable);
    t.Seconds(3.0);  // the fetch has come and asks for the guard, but start-up has not let it act
    EXPECT_TRUE(t.guard->Required());
    EXPECT_FALSE(t.guard->Showing());
    EXPECT_EQ(t.TimeScale(), 1.0f);

    t.guard->Init();
    // Checks are a second apart, so 66 frames are sure to contain one wherever the interval began.
    t.Seconds(1.1);
    EXPECT_TRUE(t.Frozen());
    InternetReachability::Set(NetworkReachability::ViaCarrierDataNetwork);
    // Time is stopped at this point, so the checks have to run on real time. Counted in scaled
    // time, the one that lifts the freeze would never come.
    t.Seconds(1.1);
    EXPECT_FALSE(t.guard->Showing());
    EXPECT_FALSE(t.overlay->ActiveSelf());
    EXPECT_EQ(t.TimeScale(), 1.0f);
}

TEST(RequireInternet, AnOutageBetweenTwoChecksGoesUnnoticed) {
    GuardRun t(true);
    t.guard->Init();
    t.Seconds(2.0);
    // Find the frame of a check by what it does: the next one is a second of real time later.
    InternetReachability::Set(NetworkReachability::NotReachable);
    int frames = 0;
    // The loop stops on the very frame of a check, which fixes the phase of the interval for the
    // steps below. The cap of 120 frames spans two intervals, so a guard that never shows fails
    // the assertion instead of hanging.
    while (!t.guard->Showing() && frames < 120) {
        t.Frames(1);
        ++frames;
    }
    ASSERT_TRUE(t.guard->Showing());
    InternetReachability::Set(NetworkReachability::ViaLocalAreaNetwork);
    // The next check falls about 60 frames after the one just found, so these 66 frames end about
    // 6 past it.
    t.Seconds(1.1);
    ASSERT_FALSE(t.guard->Showing());
    // Just after that check: half a second offline, back before the next one.
    InternetReachability::Set(NetworkReachability::NotReachable);
    // These 30 frames end about 36 into the interval of 60, so the connection is back well before
    // the next check.
    t.Seconds(0.5);
    InternetReachability::Set(NetworkReachability::ViaLocalAreaNetwork);
    t.Seconds(2.0);
    EXPECT_FALSE(t.guard->Showing());
    EXPECT_EQ(t.TimeScale(), 1.0f);
}

TEST(RequireInternet, ALateFetchThatSwitchesItOffTakesTheOverlayDown) {
    GuardRun t(false, "", 2.0);  // readiness, then the fetch, come late
    t.guard->Init();
    InternetReachability::Set(NetworkReachability::NotReachable);
    t.Seconds(1.5);
    ASSERT_TRUE(t.Frozen());  // a fetch still to come leaves the guard on
    ASSERT_TRUE(t.guard->Required());
    for (int i = 0; i < 20 * 60 && !game::FirebaseRemoteConfigHelper::HasInitialized(false); ++i)
        t.Frames(1);
    ASSERT_TRUE(game::FirebaseRemoteConfigHelper::HasInitialized(false));
    // The fetch must really have come after the frozen state seen at 1.5 s, otherwise the test
    // would not show an overlay being withdrawn.
    ASSERT_GT(t.run.GetClock().RealTime(), 3.0);  // the overlay was up all along until then
    // No further frame is run once the fetch has landed, so the guard has to let go as it arrives
    // and not at its next check.
    EXPECT_FALSE(t.guard->Required());
    EXPECT_FALSE(t.guard->Showing());
    EXPECT_FALSE(t.overlay->ActiveSelf());
    EXPECT_EQ(t.TimeScale(), 1.0f);
}

TEST(RequireInternet, TheDebugSwitchStandsForTheConnectionAndASecondGuardRemovesItself) {
    GuardRun t(true, R"(, "_useDebug": true, "_reachDebug": false)");
    t.guard->Init();
    t.Seconds(1.1);
    EXPECT_TRUE(t.Frozen());  // online, but the switch says otherwise

    engine::Object& second = t.run.GetWorld().CreateObject("Second");
    second.AddComponent<RequireInternet>();
    t.Frames(2);
    EXPECT_EQ(RequireInternet::Instance(), t.guard);
    // The object itself goes, not just its extra component.
    EXPECT_EQ(t.run.GetWorld().ActiveScene().FindRoot("Second"), nullptr);
}

TEST(InternetChecker, StacksThePopupOfflineIgnoresTheBackKeyAndClosesWhateverIsOnTopOnline) {
    meta_test::MetaRun t;
    RequireTheGuards(true);
    ASSERT_TRUE(StartChecker(t));
    // With the default delay of 0.1 s the fetch lands during this second, while the connection is
    // still up.
    t.Frames(60);
    InternetReachability::Set(NetworkReachability::NotReachable);
    ASSERT_TRUE(t.Settle(0.5));
    t.Frames(70);
    ASSERT_TRUE(t.Settle());
    ASSERT_EQ(View::Manager::StackNames(), std::vector<std::string>{"NoInternetPopup"});
    EXPECT_TRUE(game::InternetChecker::Instance()->Showing());
    t.run.GetInput().PressBack();
    t.Frames(2);
    ASSERT_TRUE(t.Settle());
    EXPECT_EQ(View::Manager::StackNames(), std::vector<std::string>{"NoInternetPopup"});
    // Back online with another popup above it: the top one is what goes.
    View::Manager::Add("Popup");
    ASSERT_TRUE(t.Settle());
    // The stack is listed from the bottom up, so Popup is the one on top.
    ASSERT_EQ(View::Manager::StackNames(), (std::vector<std::string>{"NoInternetPopup", "Popup"}));
    InternetReachability::Set(NetworkReachability::ViaLocalAreaNetwork);
    t.Frames(70);
    ASSERT_TRUE(t.Settle());
    EXPECT_EQ(View::Manager::StackNames(), std::vector<std::string>{"NoInternetPopup"});
    // The checker counts itself as no longer showing although its popup is still on the stack: its
    // own record decides, not the stack's contents.
    EXPECT_FALSE(game::InternetChecker::Instance()->Showing());
}

TEST(LoadingScreen, SpellsChargingDotByDotAndStopsWhenDisabled) {
    // The expected texts fit a share of the eleven characters of the full text: 0.8 gives 8.8 and
    // nine are shown, 0.9 gives 9.9 and ten are shown. At 0.5 the share is 5.5, less than the
    // eight of the starting text, which stays whole.
    const struct {
        float progress;
        const char* text;
    } cases[] = {
        {0.0f, "Charging"}, {0.5f, "Charging"}, {0.8f, "Charging."}, {0.9f, "Charging.."}, {1.0f, "Charging..."}};
    for (const auto& c : cases)
        EXPECT_EQ(game::RevealText("Charging", "Charging...", c.progress), c.text) << c.progress;

    meta_test::MetaRun t;
    View::Manager::Add("Loading");
    ASSERT_TRUE(t.Settle());
    engine::Object* label = t.Find("Label");
    ASSERT_TRUE(label);
    auto* text = label->GetComponent<engine::Text>();
    std::set<std::string> seen;
    for (int i = 0; i < 6 * 60; ++i) {
        t.Frames(1);
        seen.insert(text->GetText());
    }
    // The set has gathered the text of 360 frames, so equality means that all four forms appeared
    // and no other text did.
    EXPECT_EQ(seen, (std::set<std::string>{"Charging", "Charging.", "Charging..", "Charging..."}));
    t.Find("Loading")->SetActive(false);
    const std::string held = text->GetText();
    t.Frames(120);
    EXPECT_EQ(text->GetText(), held);
}

TEST(InternetChecker, ALateFetchThatSwitchesItOffTakesThePopupDown) {
    meta_test::MetaRun t;
    sdk::StandIns::Current().firebase.answerSeconds = 2.0;  // the shipped remote values do not ask for it
    ASSERT_TRUE(StartChecker(t));
    InternetReachability::Set(NetworkReachability::NotReachable);
    // 80 frames are about 1.3 s, enough for a check but short of the fetch's 2 s. Until the answer
    // is in, the checker acts as if it were wanted.
    t.Frames(80);
    ASSERT_TRUE(t.Settle());
    ASSERT_EQ(View::Manager::StackNames(), std::vector<std::string>{"NoInternetPopup"});
    for (int i = 0; i < 20 * 60 && !game::FirebaseRemoteConfigHelper::HasInitialized(false); ++i)
        t.Frames(1);
    // Closing the popup takes a screen transition, so the stack is read only after it has settled.
    ASSERT_TRUE(t.Settle());
    EXPECT_TRUE(View::Manager::StackNames().empty());
    EXPECT_FALSE(game::InternetChecker::Instance()->Showing());
}

}  // namespace
