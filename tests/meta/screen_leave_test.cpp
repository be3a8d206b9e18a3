/*
 * Checks ScreenLeave, through which a screen's controller asks to close or be replaced, against
 * the running screen stack. Each test opens screens through Manager, lets the run settle, asks for
 * a leave and reads the outcome twice: the returned bool says whether the request was taken, and
 * the stack's names after settling say what came of it. A taken request can still come to nothing,
 * when another screen arrives first or the scene cannot load.
 */
#include "meta/common/screen_leave.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "meta_run.h"
#include "presentation/screens/manager.h"

namespace {

using game::ScreenLeave;
using game::Vx::View::Controller;
using game::Vx::View::Manager;
using meta_test::MetaRun;
using Stack = std::vector<std::string>;

// The settle check is an EXPECT because gtest's ASSERT macros need a function returning void, so
// callers assert on the returned pointer before using it.
Controller* OpenMain(MetaRun& run, const std::string& scene) {
    Manager::Load(scene);
    EXPECT_TRUE(run.Settle());
    return Manager::MainController();
}

TEST(ScreenLeave, AScreenLeavesOnceAndOnlyWhileItIsOpen) {
    MetaRun run;
    Controller* top = OpenMain(run, "DTop");
    ASSERT_TRUE(top);
    Manager::Add("DPopup");
    ASSERT_TRUE(run.Settle());
    Controller* popup = Manager::TopController();
    ASSERT_NE(popup, top);

    // The screen under a popup may still be replaced, but only the top one may close.
    EXPECT_FALSE(ScreenLeave::Close(*top));
    EXPECT_TRUE(ScreenLeave::Close(*popup));
    EXPECT_FALSE(ScreenLeave::Close(*popup)) << "already on its way out";
    EXPECT_FALSE(ScreenLeave::Load(*popup, "DGame"));
    ASSERT_TRUE(run.Settle());
    EXPECT_EQ(Manager::StackNames(), Stack{"DTop"});

    // The Close refused above did not use up DTop's one leave; only an accepted request does.
    EXPECT_TRUE(ScreenLeave::Load(*top, "DGame"));
    EXPECT_FALSE(ScreenLeave::Load(*top, "DSelect")) << "a second answer for the same screen";
    ASSERT_TRUE(run.Settle());
    EXPECT_EQ(Manager::StackNames(), Stack{"DGame"});
}

TEST(ScreenLeave, ALoadAskedForDuringAFadeWaitsAndIsDroppedWhenAnotherScreenCameMeanwhile) {
    MetaRun run;
    Manager::SetSceneFadeDuration(0.3f);
    Controller* top = OpenMain(run, "DTop");
    ASSERT_TRUE(top);

    // The stack would refuse a load while its shield fades: the leave waits for the fade and then goes.
    Manager::Load("DSelect");
    run.Frames(2);
    Controller* select = nullptr;
    ASSERT_TRUE(run.Settle());
    select = Manager::MainController();
    Manager::Load("DGame");
    // At 60 frames a second this is about 0.03 s of the 0.3 s fade, so DSelect is still there to
    // ask.
    run.Frames(2);  // fading out over DSelect
    EXPECT_TRUE(ScreenLeave::Load(*select, "DTop"));
    ASSERT_TRUE(run.Settle());
    EXPECT_EQ(Manager::StackNames(), Stack{"DGame"}) << "DGame took DSelect's place first: its leave is void";

    Controller* game = Manager::MainController();
    engine::LogCapture log;
    Manager::Add("DPopup");
    run.Frames(1);
    Manager::Close();  // nothing fades: a popup's close
    EXPECT_TRUE(ScreenLeave::Load(*game, "DTop"));
    ASSERT_TRUE(run.Settle(5.0));
    EXPECT_EQ(Manager::StackNames(), Stack{"DTop"});
    EXPECT_FALSE(log.Contains("this load will be ignored"));
}

TEST(ScreenLeave, AScreenWhoseSceneCouldNotLoadMayTryAgain) {
    MetaRun run;
    Controller* top = OpenMain(run, "DTop");
    engine::LogCapture log;
    ASSERT_TRUE(ScreenLeave::Load(*top, "NoSuchScreen"));
    EXPECT_FALSE(ScreenLeave::CanLeave(top)) << "while the load is on its way";
    ASSERT_TRUE(run.Settle());
    // A failed load keeps the old screen in place, so `top` stays valid for the calls below.
    ASSERT_EQ(Manager::MainController(), top);
    EXPECT_TRUE(ScreenLeave::CanLeave(top));
    EXPECT_TRUE(ScreenLeave::Load(*top, "DGame"));
    ASSERT_TRUE(run.Settle());
    EXPECT_EQ(Manager::StackNames(), Stack{"DGame"});
}

}  // namespace
