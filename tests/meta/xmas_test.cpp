/*
 * Opens the letter collector, the notice popup and the skin gift popup over "DTop" and follows
 * their animations, buttons and closing rules in engine time. Letters are given to the user by Own
 * before OpenOverHome stacks the scene with its argument, and LetterScale then reads how far a
 * letter's pop has come. The gift tests depend on the stage id and on the shared skin list, both
 * of which are set before the popup opens.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/time/clock.h"
#include "engine/ui/layout/rect_transform.h"
#include "engine/ui/widgets/image.h"
#include "foundation/constants/const.h"
#include "gameplay/profile/user.h"
#include "gameplay/skins/skin_info_so.h"
#include "gameplay/skins/skin_piece_info_so.h"
#include "meta/common/gameplay_entry.h"
#include "meta/xmas/halloween_skin_gift_controller.h"
#include "meta/xmas/noti_xmas_popup_controller.h"
#include "meta/xmas/xmas_collector_controller.h"
#include "services_run.h"

namespace {

using game::Const;
using game::User;
using game::XmasCollectorController;
using game::Vx::View::Manager;
using meta_test::ServicesRun;
using Stack = std::vector<std::string>;

// Each letter is stored as an amount of 1 under its own key; letters not named are left as they
// are. The collector tests call it before opening the popup, so the letters are there when it
// first shows.
void Own(std::initializer_list<const char*> letters) {
    for (const char* letter : letters)
        User::SetItem(Const::CharCollectKey(letter), 1);
}

// Returns as soon as the stack is exactly "DTop" and the scene, without settling afterwards. The
// popup may therefore still be animating, which the fourth letter test relies on to catch the pop
// midway. False means home did not settle or the scene did not arrive in time.
bool OpenOverHome(ServicesRun& run, const std::string& scene, std::any data = {}) {
    Manager::Load("DTop");
    if (!run.Settle()) return false;
    Manager::Add(scene, std::move(data));
    return run.Until([&] { return Manager::StackNames() == Stack{"DTop", scene}; });
}

// A missing socket or letter gives -1, which cannot be mistaken for the resting scale of 1.
float LetterScale(ServicesRun& run, const std::string& letter) {
    engine::Object* socket = run.Find("Socket_" + letter);
    engine::Object* image = socket ? socket->FindDescendant("Letter") : nullptr;
    return image ? image->GetComponent<engine::RectTransform>()->Scale().x : -1.0f;
}

TEST(XmasCollector, AFourthLetterPopsInAndThenTheCompletionRevealsTheClaim) {
    ServicesRun run;
    Own({"x", "m", "a", "s"});
    // std::any keeps the exact type it is given, so a bare literal would arrive as a const char*
    // and not as a string.
    ASSERT_TRUE(OpenOverHome(run, XmasCollectorController::XMASCOLLECTOR_SCENE_NAME, std::string("s")));
    for (const char* letter : {"x", "m", "a", "s"})
        EXPECT_TRUE(run.Visible("Socket_" + std::string(letter)) &&
                    run.Find("Socket_" + std::string(letter))->FindDescendant("Letter")->ActiveSelf())
            << letter;
    // The show of the popup takes a moment; the letter's pop is under way meanwhile.
    const float popping = LetterScale(run, "s");
    EXPECT_LT(popping, 1.0f);
    // "x" was owned before; only the letter passed as the argument is animated.
    EXPECT_EQ(LetterScale(run, "x"), 1.0f);
    EXPECT_TRUE(run.Visible("StartNow")) << "until the pop has ended";
    EXPECT_FALSE(run.Visible("Accept"));
    ASSERT_TRUE(run.Until([&] { return !run.Visible("StartNow"); }, 1.0));
    EXPECT_NEAR(LetterScale(run, "s"), 1.0f, 0.01f);
    EXPECT_FALSE(run.Visible("Accept")) << "only the completion animation reveals the claim";
    // Timed from the frame on which "StartNow" went away, so the 1.42 s measured below covers the
    // completion animation without the letter's pop.
    const double completing = engine::Time::Now();
    ASSERT_TRUE(run.Until([&] { return run.Visible("Accept"); }, 3.0));
    EXPECT_NEAR(engine::Time::Now() - completing, 1.42, 0.1);

    ASSERT_TRUE(run.Tap("Accept"));
    ASSERT_TRUE(run.Settle());
    EXPECT_EQ(Manager::StackNames(), Stack{"DTop"});
    EXPECT_EQ(User::GetItemAmount(game::SkinInfo_SO::EquipSkinKey), Const::SantaSkinId);
    EXPECT_EQ(User::GetItemAmount(Const::EndCollectXmas), 1);
    run.Frames(1);
    // The claim changes the user in memory only: a frame later the stored text still lacks the
    // key. Saving inside the claim would break this check.
    EXPECT_EQ(run.run.Prefs()->GetString(User::USER_DATA).find(Const::EndCollectXmas), std::string::npos)
        << "kept by the next save";
}

TEST(XmasCollector, AnEmptyOrUnknownLetterShowsTheOwnedOnesWithoutAnAnimation) {
    for (const std::string letter : {"", "q"}) {
        ServicesRun run;
        Own({"x", "a"});
        ASSERT_TRUE(OpenOverHome(run, XmasCollectorController::XMASCOLLECTOR_SCENE_NAME, letter));
        run.Frames(90);
        std::vector<std::string> shown;
        for (const char* l : {"x", "m", "a", "s"})
            if (run.Find("Socket_" + std::string(l))->FindDescendant("Letter")->ActiveSelf()) shown.push_back(l);
        // The list follows the order x, m, a, s of the loop above, so the expected value does not
        // depend on the order the letters were given in.
        EXPECT_EQ(shown, (std::vector<std::string>{"x", "a"})) << "'" << letter << "'";
        EXPECT_EQ(LetterScale(run, "x"), 1.0f);
        EXPECT_TRUE(run.Visible("StartNow"));
        EXPECT_FALSE(run.Visible("Accept"));
        run.run.GetInput().PressBack();
        run.Frames(30);
        EXPECT_EQ(Manager::StackNames().size(), 2u) << "the back key leaves it open";
    }
}

TEST(XmasCollector, OpenedWithSomethingElseThanALetterItSaysSoAndStaysClosable) {
    ServicesRun run;
    Own({"m"});
    engine::LogCapture log;
    // An int cannot be read as a letter, so the popup warns and shows "m" at rest. The log capture
    // is made earlier because the warning belongs to the opening.
    ASSERT_TRUE(OpenOverHome(run, XmasCollectorController::XMASCOLLECTOR_SCENE_NAME, 42));
    ASSERT_TRUE(run.Settle());
    EXPECT_TRUE(log.Contains("instead of a letter", engine::LogLevel::Warning));
    EXPECT_EQ(LetterScale(run, "m"), 1.0f);
    ASSERT_TRUE(run.Tap("Close"));
    ASSERT_TRUE(run.Settle());
    EXPECT_EQ(Manager::StackNames(), Stack{"DTop"});
}

TEST(XmasCollector, StartNowOpensTheCurrentLevel) {
    ServicesRun run;
    Own({"x"});
    ASSERT_TRUE(OpenOverHome(run, XmasCollectorController::XMASCOLLECTOR_SCENE_NAME, std::string("x")));
    ASSERT_TRUE(run.Settle());
    ASSERT_TRUE(run.Tap("StartNow"));
    EXPECT_FALSE(game::GameplayEntry::StartWithItem());
    // The stack must hold "Gameplay" alone, so both the popup and home beneath it have been
    // replaced.
    EXPECT_TRUE(run.Until([] { return Manager::StackNames() == Stack{"Gameplay"}; }));
}

TEST(NotiXmasPopup, ItsButtonClosesItAndTheBackKeyDoesNot) {
    ServicesRun run;
    ASSERT_TRUE(OpenOverHome(run, game::NotiXmasPopupController::NOTIXMASPOPUP_SCENE_NAME));
    run.run.GetInput().PressBack();
    run.Frames(30);
    EXPECT_EQ(Manager::StackNames(), (Stack{"DTop", "NotiXmasPopup"}));
    ASSERT_TRUE(run.Tap("Close"));
    ASSERT_TRUE(run.Settle());
    EXPECT_EQ(Manager::StackNames(), Stack{"DTop"});
}

TEST(HalloweenSkinGift, WithoutASkinForTheStageItSaysSoAndOffersNoClose) {
    ServicesRun run;
    User::SetStageId(4);
    engine::LogCapture log;
    ASSERT_TRUE(OpenOverHome(run, game::HalloweenSkinGiftController::HALLOWEENSKINGIFT_SCENE_NAME));
    // Five seconds go past the roughly 3.5 s after which a popup with a skin offers its close
    // button, so a late button would be noticed too.
    run.Frames(5 * 60);
    EXPECT_TRUE(log.Contains("No skin for stage 4", engine::LogLevel::Error));
    EXPECT_FALSE(run.Visible("Close"));
}

TEST(HalloweenSkinGift, TheSkinComesOutOfItsShadowAndOnlyThenCanThePopupClose) {
    ServicesRun run;
    User::SetStageId(3);
    game::HalloweenSkin::Info gift;
    // The gift has to match the stage id set above and be in the list before the popup opens;
    // otherwise the popup reports that there is no skin for the stage.
    gift.stageRequired = 3;
    gift.skeletonDataAsset.SetPath("characters/hunter/hunter_wraith.json");
    game::HalloweenSkin::Instance()._playerSkins.push_back(gift);
    ASSERT_TRUE(OpenOverHome(run, game::HalloweenSkinGiftController::HALLOWEENSKINGIFT_SCENE_NAME));
    const double start = engine::Time::Now();
    auto* shadow = run.Find("Shadow")->GetComponent<engine::Image>();
    // Keeps the smallest fill seen while the shadow is active, since the shadow is hidden by the
    // time the loop ends.
    float lowest = 1.0f;
    // Zero doubles as "not seen yet", so each time is set once, on the first frame its object is
    // visible.
    double figureAt = 0.0, closeAt = 0.0;
    while (engine::Time::Now() - start < 5.0) {
        run.Frames(1);
        if (run.Find("Shadow")->ActiveSelf()) lowest = std::min(lowest, shadow->FillAmount());
        if (!figureAt && run.Visible("Figure")) figureAt = engine::Time::Now() - start;
        if (!closeAt && run.Visible("Close")) closeAt = engine::Time::Now() - start;
    }
    EXPECT_EQ(lowest, 0.0f) << "the shadow drains away";
    EXPECT_FALSE(run.Visible("Shadow"));
    EXPECT_FALSE(run.Visible("Fill"));
    EXPECT_TRUE(run.Visible("Burst"));
    // From the popup's first frame: 1.3 s of shadow, 0.7 s held, then the figure, and 1.5 s later the way out.
    EXPECT_NEAR(figureAt, 2.0, 0.15);
    // Both ends are measured frame by frame, so the tolerance is tighter than for the figure,
    // whose time also depends on when the popup reached the stack.
    EXPECT_NEAR(closeAt - figureAt, 1.5, 0.05);
    auto* figure = run.Find("Figure")->GetComponent<engine::SkeletonGraphic>();
    ASSERT_TRUE(figure->GetSkeleton());
    // Compares addresses: the figure must use the gift's own loaded skeleton data, not merely
    // equal data.
    EXPECT_EQ(figure->GetSkeleton()->Data().get(), gift.skeletonDataAsset.Get().get());
    ASSERT_TRUE(run.Tap("Close"));
    ASSERT_TRUE(run.Settle());
    EXPECT_EQ(Manager::StackNames(), Stack{"DTop"});
}

}  // namespace
