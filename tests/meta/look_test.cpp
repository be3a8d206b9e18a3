/*
 * Drives the screens through a MetaRun, which each test builds afresh, and hands them to ShootAll
 * once they have come to rest. Profile items and the stage are written through User before the
 * screen that is to show them opens. ShootAll steps frames itself, three per shape and two after
 * restoring 540x960, so a picture set moves the run on by 11 frames and later taps land on the
 * designed shape. ASSERT guards the navigation, because pictures after a failed step would show
 * the wrong screen.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/widgets/slider.h"
#include "gameplay/profile/user.h"
#include "gameplay/skins/skin_piece_info_so.h"
#include "meta_look.h"
#include "presentation/scenes_manager/controller.h"
#include "presentation/scenes_manager/manager.h"
#include "presentation/screens/manager.h"

// Pictures of every screen of this layer at the three phone shapes, in the states a player meets them in. They
// fail only when a picture cannot be taken; what they show is for eyes.

namespace {

using game::User;
using game::Vx::View::Manager;
using meta_test::MetaRun;
using meta_test::ShootAll;

// Returns the result of Settle instead of asserting here, since gtest's ASSERT macros only compile
// in functions returning void.
bool OpenHome(MetaRun& run) {
    Manager::Load("Home");
    return run.Settle();
}

TEST(MetaLook, Home) {
    MetaRun run;
    ASSERT_TRUE(OpenHome(run));
    run.Frames(200);
    ShootAll(run, "home");
}

// The same screen in the Christmas season with a hard stage coming (set up as the controller sets them).
TEST(MetaLook, HomeWithAHardStageAndTheCollection) {
    MetaRun run;
    User::SetItem("collect_xmas", 1);
    User::SetStageId(12);
    ASSERT_TRUE(OpenHome(run));
    Manager::Close();  // the collection opened by itself
    ASSERT_TRUE(run.Settle());
    run.Find("NormalStage")->SetActive(false);
    run.Find("HardStage")->SetActive(true);
    run.Find("Hamburger")->SetActive(true);
    run.Find("Xmas")->FindDescendant("Notice")->SetActive(true);
    run.Frames(200);
    ShootAll(run, "home_hard");
}

TEST(MetaLook, SettingOverHome) {
    MetaRun run;
    ASSERT_TRUE(OpenHome(run));
    Manager::Add("Setting");
    ASSERT_TRUE(run.Settle());
    ShootAll(run, "setting");
}

TEST(MetaLook, Shop) {
    MetaRun run;
    User::SetItem("SatanTrial", 2);
    User::SetItem("Santa_reward", 1);
    Manager::Load("Shop");
    ASSERT_TRUE(run.Settle());
    run.Frames(120);
    ShootAll(run, "shop");
    // The tap comes after ShootAll has put the designed shape back, and the 240 frames give the
    // shop time to respond before the second set.
    ASSERT_TRUE(run.Tap("Skin_Santa"));
    run.Frames(240);
    ShootAll(run, "shop_santa");
}

TEST(MetaLook, XmasCollectorFillsAndCompletes) {
    MetaRun run;
    User::SetItem("x_xmas", 1);
    User::SetItem("m_xmas", 1);
    ASSERT_TRUE(OpenHome(run));
    Manager::Add("XmasCollector", std::string("m"));
    ASSERT_TRUE(run.Settle());
    run.Frames(40);
    ShootAll(run, "xmas_collector");
    ASSERT_TRUE(run.Tap("Close"));
    ASSERT_TRUE(run.Settle());
    // With x and m stored earlier, these two make all four items present before the collector
    // opens again, this time with "s".
    User::SetItem("a_xmas", 1);
    User::SetItem("s_xmas", 1);
    Manager::Add("XmasCollector", std::string("s"));
    ASSERT_TRUE(run.Settle());
    run.Frames(200);
    ShootAll(run, "xmas_collector_full");
}

TEST(MetaLook, SeasonalNotices) {
    MetaRun run;
    ASSERT_TRUE(OpenHome(run));
    Manager::Add("NotiXmasPopup");
    ASSERT_TRUE(run.Settle());
    ShootAll(run, "noti_xmas");
    ASSERT_TRUE(run.Tap("Close"));
    ASSERT_TRUE(run.Settle());
    game::HalloweenSkin::Info gift;
    // The gift asks for exactly the current stage, and it must be in the shared list before
    // HalloweenSkinGift is added.
    gift.stageRequired = User::StageId();
    gift.skeletonDataAsset.SetPath("characters/wick/wick.json");
    game::HalloweenSkin::Instance()._playerSkins.push_back(gift);
    Manager::Add("HalloweenSkinGift");
    ASSERT_TRUE(run.Settle());
    run.Frames(20);
    ShootAll(run, "halloween_gift_shadow");
    run.Frames(200);
    ShootAll(run, "halloween_gift");
}

// The spin in full swing, then stopped on each mode with its picture up.
TEST(MetaLook, SpinNextLevel) {
    const struct {
        int stage;
        const char* picture;
        const char* stem;
    } cases[] = {
        {5, "PictureCollect", "spin_collect"}, {2, "PictureHunter", "spin_hunt"}, {4, "PictureHide", "spin_hide"}};
    // A new run per case keeps one spin from carrying on into the next.
    for (const auto& c : cases) {
        MetaRun run;
        User::SetStageId(c.stage);
        Manager::Load("SpinNextLevel");
        ASSERT_TRUE(run.Settle());
        run.Frames(70);
        // Taken for one case only: the stem is fixed, so other cases would write over the same
        // files.
        if (c.stage == 5) ShootAll(run, "spin_running");
        // Steps one frame at a time to stop on the first frame with the picture up, giving up
        // after 400.
        for (int i = 0; i < 400 && !run.Visible(c.picture); ++i)
            run.Frames(1);
        ASSERT_TRUE(run.Visible(c.picture)) << c.stem;
        run.Frames(40);
        ShootAll(run, c.stem);
    }
}

TEST(MetaLook, RatingOverHome) {
    MetaRun run;
    ASSERT_TRUE(OpenHome(run));
    Manager::Add("Rating");
    ASSERT_TRUE(run.Settle());
    ShootAll(run, "rating");
    // No frames are run here because Shoot runs three before each picture.
    run.Find("Stars")->GetComponent<engine::Slider>()->SetValue(3.0f);
    ShootAll(run, "rating_three");
}

TEST(MetaLook, PolicyAgreement) {
    MetaRun run;
    game::Lumatra::ScenesManager::Manager::Load("PolicyAgreement");
    // This screen belongs to the other manager, so the wait polls its top controller, for at most
    // 120 frames.
    for (int i = 0; i < 120 && !game::Lumatra::ScenesManager::Manager::TopController(); ++i)
        run.Frames(1);
    ASSERT_TRUE(game::Lumatra::ScenesManager::Manager::TopController());
    run.Frames(30);
    ShootAll(run, "policy_agreement");
}

}  // namespace
