#include <gmock/gmock.h>

#include "ad_run.h"
#include "engine/core/object.h"

namespace {

using sdk::AdLayout;
using sdk::AdScript;
using sdk::AdSpot;
using sdk::Outcome;
using sdk_test::AdRun;
using sdk_test::Heard;
using testing::ElementsAre;

/// A game object that notes the pause hooks among an ad's events, and counts the game's frames.
class PauseWatch : public engine::Component {
public:
    Heard* heard = nullptr;
    int updates = 0;

protected:
    void OnUpdate() override { ++updates; }
    void OnPause(bool paused) override { heard->Note(paused ? "pause" : "resume"); }
};

TEST(AdNetwork, LoadsFollowTheFormatsScriptsInTurnAndTheLastRepeats) {
    AdRun run;
    run.Stand().ads.formats["Interstitial"] = {AdScript{.load = Outcome::Fail, .error = "no fill"},
                                               AdScript{.loadSeconds = 2.0}};
    run.Stand().ads.formats["Rewarded"] = {AdScript{.load = Outcome::Silent}};

    std::string error;
    EXPECT_FALSE(run.Load("Interstitial", &error));
    EXPECT_EQ(error, "no fill");
    for (int turn = 0; turn < 2; ++turn) {  // the second script, then again the second
        const double asked = run.Now();
        auto ad = run.Load("Interstitial");
        ASSERT_TRUE(ad);
        EXPECT_GE(run.Now() - asked, 2.0);
        EXPECT_LT(run.Now() - asked, 2.1);
        EXPECT_EQ(ad->Format(), "Interstitial");
        EXPECT_EQ(ad->Unit(), "unit-Interstitial");
        EXPECT_FALSE(ad->ResponseId().empty());
    }
    // A format with no script fills at once; a silent one never answers.
    EXPECT_TRUE(run.Load("Banner"));
    bool answered = false;
    run.Network().Load("AdMob", "Rewarded", "r", [&](auto, const std::string&) { answered = true; });
    run.Frames(600);
    EXPECT_FALSE(answered);
    EXPECT_THAT(run.trace, ElementsAre("Interstitial load", "Interstitial load_failed", "Interstitial load",
                                       "Interstitial loaded", "Interstitial load", "Interstitial loaded", "Banner load",
                                       "Banner loaded", "Rewarded load"));
}

// Displayed and paid go out before the pause; the countdown runs while the game stands still; the reward comes when
// it ends; the run resumes before the close is sent.
TEST(AdNetwork, AFullScreenAdPausesTheGameAndClosesInOrder) {
    AdRun run;
    run.Stand().ads.formats["Rewarded"] = {
        AdScript{.seconds = 2.0, .micros = 1500, .currency = "EUR", .precision = "Precise"}};
    Heard heard;
    PauseWatch& watch = run.Run().GetWorld().CreateObject("game").AddComponent<PauseWatch>();
    watch.heard = &heard;
    auto ad = run.Load("Rewarded");
    ASSERT_TRUE(ad);
    ad->Listen(ad, heard.Listener());
    EXPECT_TRUE(run.Network().Panels().empty());

    ad->ShowFullScreen();
    const double shown = run.Now();
    ASSERT_EQ(run.Network().Panels().size(), 1u);
    EXPECT_EQ(run.Network().Panels()[0].layout, AdLayout::FullScreen);
    ASSERT_TRUE(run.FramesUntil([&] { return run.Run().Paused(); }));
    const int gameFrames = watch.updates;
    run.Frames(60);
    EXPECT_EQ(watch.updates, gameFrames);
    EXPECT_THAT(heard.Events(), ElementsAre("displayed", "paid 1500 EUR Precise", "pause"));

    ASSERT_TRUE(run.FramesUntil([&] { return heard.Events().size() == 6; }));
    EXPECT_THAT(heard.Events(),
                ElementsAre("displayed", "paid 1500 EUR Precise", "pause", "rewarded", "resume", "closed"));
    EXPECT_NEAR(run.Now() - shown, 2.0, 0.1);
    EXPECT_TRUE(run.Network().Panels().empty());
    EXPECT_FALSE(run.Run().Paused());
    EXPECT_THAT(run.trace, ElementsAre("Rewarded load", "Rewarded loaded", "Rewarded show", "Rewarded displayed",
                                       "Rewarded paid", "Rewarded reward", "Rewarded closed"));

    ad->ShowFullScreen();  // once only
    run.Frames(2);
    EXPECT_EQ(heard.Events().back(), "show_failed The ad has already been shown.");
}

TEST(AdNetwork, AShowCanFailOrNeverAnswer) {
    const struct {
        Outcome show;
        std::vector<std::string> heard;
    } cases[] = {
        {Outcome::Fail, {"show_failed cannot show"}},
        {Outcome::Silent, {}},
    };
    for (const auto& c : cases) {
        AdRun run;
        run.Stand().ads.formats["Interstitial"] = {AdScript{.error = "cannot show", .show = c.show}};
        Heard heard;
        auto ad = run.Load("Interstitial");
        ad->Listen(ad, heard.Listener());
        ad->ShowFullScreen();
        run.Frames(300);
        EXPECT_EQ(heard.Events(), c.heard);
        EXPECT_FALSE(run.Run().Paused());
        EXPECT_TRUE(run.Network().Panels().empty());
    }
}

// The SDK object may be let go inside one event and still hear the ones already on their way.
TEST(AdNetwork, EventsKeepTheirListenerAliveUntilDelivered) {
    AdRun run;
    run.Stand().ads.formats["Interstitial"] = {AdScript{.micros = 10, .click = true}};
    auto ad = run.Load("Interstitial");
    auto owner = std::make_shared<int>(0);
    const std::weak_ptr<int> weak = owner;
    std::vector<std::string> heard;
    sdk::AdListener listener;
    listener.displayed = [&] { owner.reset(); };  // the game drops its ad
    listener.paid = [&, weak](const sdk::AdPayment&) { heard.push_back(weak.lock() ? "paid" : "paid to nobody"); };
    listener.clicked = [&, weak] { heard.push_back(weak.lock() ? "clicked" : "clicked nobody"); };
    listener.closed = [&, weak] { heard.push_back(weak.lock() ? "closed" : "closed nobody"); };
    ad->Listen(owner, listener);
    ad->ShowFullScreen();
    ad.reset();  // nor does anything else hold the ad while it is up
    ASSERT_TRUE(run.FramesUntil([&] { return heard.size() == 3; }));
    EXPECT_THAT(heard, ElementsAre("paid", "clicked", "closed nobody"));
    EXPECT_FALSE(run.Run().Paused());
}

// A person closes the ad with its close button, which appears when the countdown ends; taps reach it although
// the game is paused, and a tap on its button is a click.
TEST(AdNetwork, APersonClosesAFullScreenAdWithItsButtonAfterTheCountdown) {
    AdRun run;
    run.Stand().ads.closeByButton = true;
    run.Stand().ads.formats["Interstitial"] = {AdScript{.seconds = 1.0}};
    Heard heard;
    auto ad = run.Load("Interstitial");
    ad->Listen(ad, heard.Listener());
    ad->ShowFullScreen();
    ASSERT_TRUE(run.FramesUntil([&] { return run.Run().Paused(); }));
    sdk::AdPanelView panel = run.Network().Panels().at(0);
    EXPECT_FALSE(panel.closable);
    EXPECT_EQ(panel.closeAt, glm::vec2(0.0f)) << "no close button during the countdown";
    run.Tap(panel.actionAt);
    run.Frames(90);
    panel = run.Network().Panels().at(0);
    EXPECT_TRUE(panel.closable);
    EXPECT_TRUE(run.Run().Paused()) << "it waits for the person";
    EXPECT_GT(panel.closeAt.x, 270.0f);
    EXPECT_LT(panel.closeAt.y, 200.0f);
    run.Tap(panel.closeAt);
    run.Frames(3);
    EXPECT_THAT(heard.Events(), ElementsAre("displayed", "clicked", "closed"));
    EXPECT_FALSE(run.Run().Paused());
    EXPECT_TRUE(run.Network().Panels().empty());
}

// A view is invisible until shown, makes its impression (and pays) once, hides and comes back, takes taps as
// clicks, and is gone for good once destroyed.
TEST(AdNetwork, AViewShowsWhereAskedAndMakesOneImpression) {
    AdRun run;
    run.Stand().ads.formats["Banner"] = {AdScript{.micros = 700}};
    Heard heard;
    auto ad = run.Load("Banner");
    ad->Listen(ad, heard.Listener());
    run.Frames(2);
    EXPECT_TRUE(run.Network().Panels().empty());

    ad->ShowView({AdLayout::Banner, AdSpot::Bottom, {0.0f, 50.0f}});
    run.Frames(2);
    ASSERT_EQ(run.Network().Panels().size(), 1u);
    const engine::Rect strip = run.Network().Panels()[0].screen;  // 150 canvas units at half a pixel each
    EXPECT_FLOAT_EQ(strip.x, 0.0f);
    EXPECT_FLOAT_EQ(strip.width, 540.0f);
    EXPECT_FLOAT_EQ(strip.height, 75.0f);
    EXPECT_FLOAT_EQ(strip.y, 960.0f - 75.0f);
    ad->HideView();
    run.Frames(2);
    EXPECT_TRUE(run.Network().Panels().empty());
    ad->ShowView({AdLayout::Banner, AdSpot::Bottom, {0.0f, 50.0f}});
    run.Frames(2);
    run.Tap(run.Network().Panels().at(0).screen.Center());
    run.Frames(2);
    EXPECT_THAT(heard.Events(), ElementsAre("displayed", "paid 700 USD Estimated", "clicked"));

    // Moved: a rectangle in the top-left corner.
    ad->ShowView({AdLayout::Rectangle, AdSpot::TopLeft, {}});
    run.Frames(2);
    ASSERT_EQ(run.Network().Panels().size(), 1u);
    const engine::Rect card = run.Network().Panels()[0].screen;
    EXPECT_FLOAT_EQ(card.x, 0.0f);
    EXPECT_FLOAT_EQ(card.y, 0.0f);
    EXPECT_FLOAT_EQ(card.width, 450.0f);
    EXPECT_FLOAT_EQ(card.height, 375.0f);

    ad->Destroy();
    ad->ShowView({AdLayout::Banner, AdSpot::Bottom, {}});
    run.Frames(2);
    EXPECT_TRUE(run.Network().Panels().empty());
    EXPECT_EQ(heard.Events().size(), 3u);
    EXPECT_THAT(run.trace, ElementsAre("Banner load", "Banner loaded", "Banner show", "Banner displayed", "Banner paid",
                                       "Banner hide", "Banner show", "Banner clicked", "Banner destroy"));
}

}  // namespace
