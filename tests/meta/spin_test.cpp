#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/ui/layout/rect_transform.h"
#include "engine/ui/text/text.h"
#include "engine/ui/widgets/image.h"
#include "gameplay/profile/user.h"
#include "gameplay/stage/stage_config_so.h"
#include "gameplay/stage/stage_data.h"
#include "meta/spin/spin_next_level_controller.h"
#include "meta/spin/spin_strip.h"
#include "services_run.h"

// The next-level spin: its strip rules, then the screen itself on the shipped scene (band 300 to -300, labels at
// 200, 0 and -200 for Hide, Collect and Hunter, three turns). Stages 4 and 5 are Hide and Collect, 1 and 2 Hide
// and Hunter.

namespace {

using game::E_Mode;
using game::SpinNextLevelController;
using game::SpinStrip;
using game::User;
using game::Vx::View::Manager;
using meta_test::ServicesRun;

TEST(SpinStrip, LabelsWrapIntoTheBand) {
    const glm::vec2 band{300.0f, -300.0f};
    const struct {
        float p;
        float placed;
    } cases[] = {
        {0, 0}, {200, 200}, {-299, -299}, {300, -300}, {-300, -300}, {-301, 299}, {350, -250}, {-1400, 400 - 600},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(SpinStrip::Wrap(c.p, band), c.placed, 1e-3f) << c.p;
    EXPECT_EQ(SpinStrip::Wrap(50.0f, {100.0f, 100.0f}), 100.0f) << "an empty band keeps labels at its edge";
    EXPECT_NEAR(SpinStrip::RestPosition({500.0f, 100.0f}), 400.0f, 1e-4f) << "a band above 0: lower + repeat(-lower)";
}

// Whatever the label's height and the turns, scrolling the strip's distance brings the label to the rest position.
TEST(SpinStrip, TheDistanceEndsOnTheRestPosition) {
    for (const glm::vec2 band : {glm::vec2(300, -300), glm::vec2(250, -350), glm::vec2(420, -180)})
        for (const float y0 : {-200.0f, -37.5f, 0.0f, 0.1f, 150.25f, 299.0f})
            for (const int loops : {1, 3, 7}) {
                const float height = std::abs(band.x - band.y);
                const float end = SpinStrip::Wrap(y0 - SpinStrip::Distance(y0, height, loops), band);
                EXPECT_NEAR(end, SpinStrip::RestPosition(band), 0.01f) << y0 << " in " << band.x << "," << band.y;
            }
    EXPECT_FLOAT_EQ(SpinStrip::NoticeInterval(3.0f, 2), 0.5f);
}

float LabelY(ServicesRun& run, const std::string& mode) {
    engine::Object* label = run.Find("Label" + mode);
    return label ? label->GetComponent<engine::RectTransform>()->AnchoredPosition().y : -9999.0f;
}

SpinNextLevelController* Spin() {
    return dynamic_cast<SpinNextLevelController*>(Manager::TopController());
}

TEST(SpinNextLevel, TheFirstStageKeepsTheSceneAndLaterOnesShowThePreviousMode) {
    const struct {
        int stage;
        float hide, collect, hunter;
    } cases[] = {
        {1, 200, 0, -200},  // as authored
        {5, 0, -200, 200},  // stage 4 was Hide: its label moves to 0
        {7, -200, 200, 0},  // stage 6 was Hunter
    };
    for (const auto& c : cases) {
        ServicesRun run;
        User::SetStageId(c.stage);
        Manager::Load(SpinNextLevelController::SPINNEXTLEVEL_SCENE_NAME);
        ASSERT_TRUE(run.Until([&] { return Spin() != nullptr; }, 3.0));
        EXPECT_NEAR(LabelY(run, "Hide"), c.hide, 1.0f) << c.stage;
        EXPECT_NEAR(LabelY(run, "Collect"), c.collect, 1.0f) << c.stage;
        EXPECT_NEAR(LabelY(run, "Hunter"), c.hunter, 1.0f) << c.stage;
    }
}

// A whole spin at two seeds (two durations): the next stage's label ends at 0, the notice line has run through the
// modes in order three times a turn at most and ends on the target's text, the highlight and the picture come up,
// and the level starts a second later.
TEST(SpinNextLevel, TheSpinStopsOnTheNextModeWhateverItsDurationAndStartsTheLevel) {
    for (const uint64_t seed : {3u, 11u}) {
        ServicesRun run;
        engine::Random::Seed(seed);
        User::SetStageId(5);  // Collect, after a Hide stage
        Manager::Load(SpinNextLevelController::SPINNEXTLEVEL_SCENE_NAME);
        ASSERT_TRUE(run.Until([&] { return Spin() != nullptr; }, 3.0));
        const std::vector<std::string> texts = {"Hide from the hunter until the lights come back",
                                                "Find every key before the hunter finds you",
                                                "You are the hunter tonight: catch them all"};
        std::vector<std::string> shown;
        engine::Text* noti = run.Find("Notice")->GetComponent<engine::Text>();
        int frames = 0;
        while (!run.Visible("PictureCollect") && frames++ < 600) {
            run.Frames(1);
            if (shown.empty() || shown.back() != noti->GetText()) shown.push_back(noti->GetText());
        }
        ASSERT_TRUE(run.Visible("PictureCollect")) << seed;
        EXPECT_EQ(Spin()->Target(), E_Mode::Collect);
        EXPECT_NEAR(LabelY(run, "Collect"), 0.0f, 0.01f) << seed;
        EXPECT_EQ(noti->GetText(), texts[1]) << seed;
        // Changes before the last (the target's own text): in dictionary order from Collect, at most 9.
        ASSERT_GE(shown.size(), 3u) << seed;
        EXPECT_LE(shown.size(), 1u + 9u + 1u) << seed;
        for (size_t i = 1; i + 1 < shown.size(); ++i)
            EXPECT_EQ(shown[i], texts[i % 3]) << seed << " change " << i;
        EXPECT_TRUE(run.Visible("Glow"));
        EXPECT_FLOAT_EQ(run.Find("Light")->GetComponent<engine::Image>()->FillAmount(), 1.0f);
        EXPECT_NEAR(run.Find("Group")->GetComponent<engine::RectTransform>()->AnchoredPosition().y, 750.0f, 0.01f);
        EXPECT_FALSE(run.Visible("PictureHide"));
        for (const char* sound : {"lotto", "Mode confirm", "Character appear"})
            EXPECT_EQ(std::count(run.sounds.begin(), run.sounds.end(), sound), 1) << sound;
        ASSERT_TRUE(run.Until([] { return Manager::StackNames() == std::vector<std::string>{"Gameplay"}; }, 6.0));
    }
}

TEST(SpinNextLevel, TheBackKeyDoesNothingAndTheButtonStartsTheLevelOnce) {
    ServicesRun run;
    User::SetStageId(2);
    Manager::Load(SpinNextLevelController::SPINNEXTLEVEL_SCENE_NAME);
    ASSERT_TRUE(run.Until([&] { return Spin() != nullptr; }, 3.0));
    run.run.GetInput().PressBack();
    run.Frames(20);
    ASSERT_TRUE(Spin());
    game::AudioControl* audio = game::AudioControl::Instance();
    ASSERT_TRUE(audio);
    const auto* lotto = audio->FindEntry(game::AudioControl::EntryName("lotto", game::AudioControl::Category::Sfx));
    ASSERT_TRUE(lotto);
    EXPECT_EQ(lotto->state, game::AudioControl::State::Playing);
    ASSERT_TRUE(run.Tap("Next"));
    run.Tap("Next");  // gone or going: a second load is not asked for
    ASSERT_TRUE(run.Until([] { return Manager::StackNames() == std::vector<std::string>{"Gameplay"}; }, 6.0));
    run.Frames(40);
    EXPECT_NE(lotto->state, game::AudioControl::State::Playing) << "the spin's sound left with the screen";
}

}  // namespace
