/*
 * Drives the rating popup and the link buttons and watches what leaves the game: opened links,
 * crash log lines, reported events and the count of resume ads held back. RatingRun and LinkRun
 * subscribe when they are built, so their lists hold what happened since the start of the test. A
 * rating test goes through Open, which loads Home, adds the popup and sets the stars, and then
 * taps Rate. With a review running, the tests wait for the rating event, as the screen stack can
 * be at rest while the card is still up. The link tests need no screen: they put the component on
 * a bare object and call it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ads/core/resume/app_resume_handle.h"
#include "engine/device/links.h"
#include "engine/ui/widgets/slider.h"
#include "foundation/constants/const.h"
#include "meta/rating/open_url_script.h"
#include "meta/rating/rating_controller.h"
#include "sdk/local/review_stand_in.h"
#include "services_run.h"

// The rating popup over Home: the stars follow the slider, four or more go through the store's review (its
// stand-in), and every rating is reported before the popup closes.

namespace {

using game::Const;
using game::Vx::View::Manager;
using meta_test::ServicesRun;
using sdk::ReviewStandIn;
using sdk::review::ReviewErrorCode;

// The web listing expected below is these two joined as they stand, with nothing put between them.
constexpr const char* kListing = "https://store.test/listing?id=";
constexpr const char* kAppId = "games.test.nightlatch";

// The callbacks capture this, so a run has to stay where it was built; the tests keep it as a
// local and do not move it.
struct RatingRun : ServicesRun {
    RatingRun() {
        Const::SetStoreListing(kListing, kAppId);
        _links = engine::Links::Opened().Subscribe([this](const std::string& url) { links.push_back(url); });
        _crashlytics = sdk::StandIns::Current().crashlytics.Subscribe(
            [this](const std::string& line) { crashlytics.push_back(line); });
    }
    // Leaves the popup on top with the given stars, or returns false as soon as a screen does not
    // settle or the slider does not start at five. Callers assert the result, since the later
    // steps need the popup.
    bool Open(int stars) {
        Manager::Load("Home");
        if (!Settle()) return false;
        Manager::Add(game::RatingController::RATING_SCENE_NAME);
        if (!Settle()) return false;
        if (Slider()->Value() != 5.0f) return false;  // the screen starts at five
        Slider()->SetValue(static_cast<float>(stars));
        return true;
    }
    /// The ads manager's resume-ad handle (the ads must have started).
    static game::TrevikGames::TrevikAds::AppResumeHandle* ResumeHandle() {
        // The search includes inactive children, so the handle is found even when its object is
        // switched off.
        return game::TrevikGames::TrevikAds::TrevikAdsManager::Instance()
            ->GetObject()
            .GetComponentInChildren<game::TrevikGames::TrevikAds::AppResumeHandle>(true);
    }
    // Null unless the rating is the top screen, because Find looks only there. With another screen
    // over it, as in the Setting test, the slider is out of reach.
    engine::Slider* Slider() {
        engine::Object* stars = Find("Stars");
        return stars ? stars->GetComponent<engine::Slider>() : nullptr;
    }
    // One flag for each slot from 1 to 5. A missing slot or star reads as not shown, so a broken
    // scene fails the comparison instead of crashing the test.
    std::vector<bool> StarsShown() {
        std::vector<bool> shown;
        for (int i = 1; i <= 5; ++i) {
            engine::Object* slot = Find("Slot" + std::to_string(i));
            shown.push_back(slot && slot->FindChild("Star") && slot->FindChild("Star")->ActiveSelf());
        }
        return shown;
    }
    // Searches the whole stack, so it is true also when the rating lies under another screen.
    bool RatingOpen() const {
        const auto names = Manager::StackNames();
        return std::find(names.begin(), names.end(), "Rating") != names.end();
    }

    std::vector<std::string> links;
    std::vector<std::string> crashlytics;

private:
    // Members are destroyed in reverse order, so the subscriptions go before the lists that their
    // callbacks write to.
    engine::Subscription _links;
    engine::Subscription _crashlytics;
};

TEST(Rating, TheStarsShowUpToTheSlidersWholeValue) {
    RatingRun run;
    ASSERT_TRUE(run.Open(5));
    EXPECT_EQ(run.StarsShown(), std::vector<bool>(5, true));
    const struct {
        float value;
        std::vector<bool> shown;
    } cases[] = {
        {1, {true, false, false, false, false}},
        {3, {true, true, true, false, false}},
        {3.6f, {true, true, true, true, false}},  // the slider takes whole steps: 3.6 is 4
        {5, {true, true, true, true, true}},
    };
    // One run serves all rows, so the slider moves both ways: from 5 down to 1, where four stars
    // must go out, and back up.
    for (const auto& c : cases) {
        run.Slider()->SetValue(c.value);
        EXPECT_EQ(run.StarsShown(), c.shown) << c.value;
    }
}

TEST(Rating, ThreeStarsAreRecordedWithoutAReviewAndClose) {
    RatingRun run;
    run.StartAds();
    auto* resume = run.ResumeHandle();
    ASSERT_TRUE(resume);
    // Read before the popup opens and compared as a difference, so the test does not depend on the
    // count the ads start with.
    const int blocked = resume->BlockNextShowCount;
    ASSERT_TRUE(run.Open(3));
    ASSERT_TRUE(run.Tap("Rate"));
    ASSERT_TRUE(run.Settle());
    EXPECT_EQ(run.Count("Rate_Rated_3"), 1);
    EXPECT_EQ(ReviewStandIn::Current().requests, 0);
    EXPECT_EQ(resume->BlockNextShowCount, blocked) << "no review, no resume ad to hold back";
    EXPECT_FALSE(run.RatingOpen());
    EXPECT_TRUE(run.links.empty());
}

TEST(Rating, FiveStarsHoldBackOneResumeAdAndReviewBeforeTheRecord) {
    RatingRun run;
    run.StartAds();
    auto* resume = run.ResumeHandle();
    ASSERT_TRUE(resume);
    const int blocked = resume->BlockNextShowCount;
    ASSERT_TRUE(run.Open(5));
    ASSERT_TRUE(run.Tap("Rate"));
    // Two frames after the press the resume ad is already held back while the rating is not yet
    // reported, which fixes the order of the two steps.
    EXPECT_EQ(resume->BlockNextShowCount, blocked + 1);
    EXPECT_EQ(run.Count("Rate_Rated_5"), 0) << "the review card is still up";
    // True only says that the button is there and visible. That the second press has no effect
    // shows in the counts of one below.
    EXPECT_TRUE(run.Tap("Rate")) << "a second press while the review runs";
    ASSERT_TRUE(run.Until([&] { return run.Count("Rate_Rated_5") > 0; }, 5.0));
    ASSERT_TRUE(run.Settle());
    EXPECT_EQ(run.Count("Rate_Rated_5"), 1);
    EXPECT_EQ(ReviewStandIn::Current().requests, 1);
    EXPECT_EQ(ReviewStandIn::Current().launches, 1);
    EXPECT_EQ(resume->BlockNextShowCount, blocked + 1) << "once, whatever the presses";
    EXPECT_TRUE(run.links.empty()) << "a good review opens no listing";
    EXPECT_TRUE(run.crashlytics.empty());
    EXPECT_FALSE(run.RatingOpen());
}

// A review the store cannot give is logged with its code and the web listing opens instead; the rating still counts.
TEST(Rating, AReviewErrorIsLoggedAndTheWebListingOpens) {
    // A failed request ends the review before the card, so launches stays 0. A failed launch comes
    // after a good request and is counted as 1.
    const struct {
        sdk::Outcome request;
        sdk::Outcome launch;
        ReviewErrorCode code;
        std::string line;
        int launches;
    } cases[] = {
        {sdk::Outcome::Fail, sdk::Outcome::Ok, ReviewErrorCode::NetworkError,
         "InAppReview request error : NetworkError", 0},
        {sdk::Outcome::Ok, sdk::Outcome::Fail, ReviewErrorCode::ServiceUnavailable,
         "InAppReview launch error : ServiceUnavailable", 1},
    };
    for (const auto& c : cases) {
        RatingRun run;
        ReviewStandIn& review = ReviewStandIn::Current();
        review.request = c.request;
        // Both steps get the same code, so the words "request" and "launch" in the logged line
        // tell which of them failed.
        review.requestError = c.code;
        review.launch = c.launch;
        review.launchError = c.code;
        // Four is the lowest rating that asks for a review, so this covers the lower bound as
        // well.
        ASSERT_TRUE(run.Open(4));
        ASSERT_TRUE(run.Tap("Rate"));
        ASSERT_TRUE(run.Until([&] { return run.Count("Rate_Rated_4") > 0; }, 5.0)) << c.line;
        EXPECT_EQ(review.launches, c.launches) << c.line;
        EXPECT_EQ(std::count(run.crashlytics.begin(), run.crashlytics.end(), c.line), 1) << c.line;
        EXPECT_EQ(run.links, std::vector<std::string>{std::string(kListing) + kAppId}) << c.line;
    }
}

// The player may leave while the review card is up: the rating is still reported, and the late close leaves alone
// whatever screen is on top by then.
TEST(Rating, AReviewThatOutlastsThePopupClosesNothingElse) {
    RatingRun run;
    // Long enough for the settings to open and settle over the rating while the card is still up.
    ReviewStandIn::Current().cardSeconds = 2.0;
    ASSERT_TRUE(run.Open(5));
    ASSERT_TRUE(run.Tap("Rate"));
    Manager::Add("Setting");
    ASSERT_TRUE(run.Settle());
    ASSERT_TRUE(run.Until([&] { return run.Count("Rate_Rated_5") > 0; }, 5.0));
    // One more second after the report, in which a late close would take a screen off the stack.
    run.Frames(60);
    EXPECT_EQ(Manager::StackNames(), (std::vector<std::string>{"Home", "Rating", "Setting"}));
    ASSERT_TRUE(run.Tap("Close"));  // the settings' own close
    ASSERT_TRUE(run.Settle());
    EXPECT_EQ(Manager::StackNames(), (std::vector<std::string>{"Home", "Rating"}));
    ASSERT_TRUE(run.Tap("Close"));  // the rating's exit
    ASSERT_TRUE(run.Settle());
    EXPECT_EQ(Manager::StackNames(), std::vector<std::string>{"Home"});
    EXPECT_EQ(run.Count("Rate_Rated_5"), 1) << "exit records nothing";
}

// Link buttons: a plain one opens its page at once; the store one tries the store app first and falls back on the
// web listing a second later only when no app took the player away.
struct LinkRun : meta_test::MetaRun {
    LinkRun() {
        Const::SetStoreListing(kListing, kAppId);
        Const::SetPrivacyPolicyUrl("https://policy.test/privacy");
        _links = engine::Links::Opened().Subscribe([this](const std::string& url) { links.push_back(url); });
    }
    // The opener is set through a static call, and the store test's lambda refers to its run.
    // Clearing it here keeps a later test from calling into a run that is gone.
    ~LinkRun() { engine::Links::SetOpener({}); }
    std::vector<std::string> links;

private:
    engine::Subscription _links;
};

TEST(LinkButton, APlainLinkOpensItsPageAtOnceThePrivacyPageByDefault) {
    LinkRun run;
    auto& plain = run.run.GetWorld().CreateObject("Policy").AddComponent<game::OpenUrlScript>();
    // No url has been set yet, so the link falls back on the privacy page given in the
    // constructor.
    plain.OpenUrl();
    EXPECT_EQ(run.links, std::vector<std::string>{"https://policy.test/privacy"});
    plain.url = "https://policy.test/terms";
    plain.OpenUrl();
    EXPECT_EQ(run.links.back(), "https://policy.test/terms");
}

TEST(LinkButton, TheStoreLinkPrefersTheStoreApp) {
    const std::string app = std::string("market://details?id=") + kAppId;
    const std::string web = std::string(kListing) + kAppId;
    for (const bool storeApp : {true, false}) {
        LinkRun run;
        if (storeApp)  // the store app opens and takes the focus until the player comes back
            engine::Links::SetOpener([&](const std::string& url) {
                // Stands in for the store app taking over the screen. Any other address leaves the
                // focus alone, as when no app answers.
                if (url.rfind("market://", 0) == 0) run.run.SetFocused(false);
            });
        auto& store = run.run.GetWorld().CreateObject("Store").AddComponent<game::OpenUrlMyStore>();
        run.Frames(1);
        EXPECT_EQ(game::OpenUrlMyStore::PLAY_STORE_APP_URL(), app);
        store.OpenUrl();
        run.Frames(50);  // not yet a second
        // The store link is recorded in both rounds, whether or not an app took it; only the web
        // listing depends on that.
        EXPECT_EQ(run.links, std::vector<std::string>{app}) << storeApp;
        // 50 and 30 frames make 80, about 1.33 seconds, so the one-second wait runs out while the
        // player is still away.
        run.Frames(30);
        if (storeApp) run.run.SetFocused(true);
        // Half a second after the return: coming back must not open the web listing late.
        run.Frames(30);
        const std::vector<std::string> expected =
            storeApp ? std::vector<std::string>{app} : std::vector<std::string>{app, web};
        EXPECT_EQ(run.links, expected) << storeApp;
    }
}

TEST(Rating, TheBackKeyKeepsThePopup) {
    RatingRun run;
    ASSERT_TRUE(run.Open(2));
    run.run.GetInput().PressBack();
    // Half a second for a close to begin and finish, had the key caused one.
    run.Frames(30);
    EXPECT_TRUE(run.RatingOpen());
}

}  // namespace
