#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

#include "ads/core/consent/consent_handle.h"
#include "analytics/analytics_run.h"
#include "engine/core/log.h"

namespace {

namespace ads = game::TrevikGames::TrevikAds;
using analytics_test::AnalyticsRun;

// The consent service answers from its worker thread, as the real one does.
struct ConsentRun {
    ConsentRun() {
        run.StandIns().timing = sdk::Timing::Worker;
        run.StandIns().consent.answerSeconds = 0.01;
    }
    // The answer takes real time, so each frame is followed by a 1 ms sleep; 2000 rounds give it
    // at least two seconds against a delay of 10 ms. The condition is asked once more at the end,
    // so that the last frame counts too.
    bool FramesUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 2000 && !done(); ++i) {
            run.Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    AnalyticsRun run;
};

TEST(ThreadedConsent, TheGateOpensOnEveryOutcomeOfTheConsentService) {
    // A failed update or a failed gathering must open the gate as well; only the logged text tells
    // the outcomes apart.
    const struct {
        sdk::Outcome update, gather;
        const char* logged;
    } cases[] = {
        {sdk::Outcome::Ok, sdk::Outcome::Ok, "On Consent Gathered"},
        {sdk::Outcome::Fail, sdk::Outcome::Ok, "Check Consent Info consent service error"},
        {sdk::Outcome::Ok, sdk::Outcome::Fail, "Consent Gather Failed consent service error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.logged);
        // A new run for each case, so the gate starts closed again.
        ConsentRun consent;
        engine::LogCapture capture;
        consent.run.StandIns().consent.update = c.update;
        consent.run.StandIns().consent.gather = c.gather;
        EXPECT_FALSE(ads::ConsentHandle::InitConsentSuccess());  // no flow yet
        ads::ConsentHandle::Initialize();
        EXPECT_FALSE(ads::ConsentHandle::InitConsentSuccess());
        EXPECT_TRUE(consent.FramesUntil([] { return ads::ConsentHandle::InitConsentSuccess(); }));
        EXPECT_TRUE(capture.Contains(c.logged));
    }
}

TEST(ThreadedConsent, AStalledServiceKeepsTheGateClosed) {
    ConsentRun consent;
    consent.run.StandIns().consent.gather = sdk::Outcome::Silent;
    ads::ConsentHandle::Initialize();
    consent.run.Frames(60);
    // Five times the service's 10 ms delay in real time; the frames after it would deliver a late
    // answer if there were one.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    consent.run.Frames(5);
    EXPECT_FALSE(ads::ConsentHandle::InitConsentSuccess());
}

TEST(ThreadedConsent, ThePrivacyFormAnswersOnTheFrameLoopAndFalseWhenItCannotLoad) {
    for (const bool fails : {false, true}) {
        ConsentRun consent;
        consent.run.StandIns().consent.formLoad = fails ? sdk::Outcome::Fail : sdk::Outcome::Ok;
        consent.run.StandIns().consent.privacyOptionsRequired = true;
        ads::ConsentHandle::Initialize();
        ASSERT_TRUE(consent.FramesUntil([] { return ads::ConsentHandle::InitConsentSuccess(); }));
        EXPECT_TRUE(ads::ConsentHandle::IsUserInGDPRGeography());
        const auto mainThread = std::this_thread::get_id();
        // Empty until the form answers, which keeps "no answer yet" apart from false.
        std::optional<bool> shown;
        bool onMain = false;
        ads::ConsentHandle::ShowConsentForm([&](bool value) {
            shown = value;
            onMain = std::this_thread::get_id() == mainThread;
        });
        EXPECT_FALSE(shown.has_value());  // never within the call
        ASSERT_TRUE(consent.FramesUntil([&] { return shown.has_value(); }));
        // A missing answer would fail here as well: value_or(fails) can then never equal !fails.
        EXPECT_EQ(shown.value_or(fails), !fails);
        EXPECT_TRUE(onMain);
        EXPECT_EQ(consent.run.StandIns().consent.privacyFormsShown, fails ? 0 : 1);
    }
}

TEST(ThreadedConsent, WithoutAFlowTheFormAnswersFalseOnceAndTheButtonHides) {
    ConsentRun consent;
    std::vector<bool> answers;
    ads::ConsentHandle::ShowConsentForm([&](bool value) { answers.push_back(value); });
    // More frames than one answer needs, so a second answer would show up in the list.
    consent.run.Frames(3);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_FALSE(ads::ConsentHandle::IsUserInGDPRGeography());
    auto& button = consent.run.Spawn<ads::TrevikAdsConsentButton>("consent");
    consent.run.Frames(1);
    EXPECT_FALSE(button.GetObject().ActiveSelf());
}

}  // namespace
