#include <gtest/gtest.h>

#include "meta_look.h"
#include "presentation/screens/manager.h"

namespace {

using game::Vx::View::Manager;
using meta_test::MetaRun;

TEST(MetaLook, Home) {
    MetaRun run;
    Manager::Load("Home");
    ASSERT_TRUE(run.Settle());
    run.Frames(200);
    meta_test::ShootAll(run, "home");
}

TEST(MetaLook, SettingOverHome) {
    MetaRun run;
    Manager::Load("Home");
    ASSERT_TRUE(run.Settle());
    Manager::Add("Setting");
    ASSERT_TRUE(run.Settle());
    meta_test::ShootAll(run, "setting");
}

}  // namespace

namespace {

TEST(MetaLook, Shop) {
    MetaRun run;
    Manager::Load("Shop");
    ASSERT_TRUE(run.Settle());
    run.Frames(120);
    meta_test::ShootAll(run, "shop");
}

}  // namespace

#include "gameplay/profile/user.h"

namespace {

using game::User;

TEST(MetaLook, XmasCollectorFillsAndCompletes) {
    MetaRun run;
    User::SetItem("x_xmas", 1);
    User::SetItem("m_xmas", 1);
    Manager::Load("Home");
    ASSERT_TRUE(run.Settle());
    Manager::Add("XmasCollector", std::string("m"));
    ASSERT_TRUE(run.Settle());
    run.Frames(40);
    meta_test::ShootAll(run, "xmas_collector");
    ASSERT_TRUE(run.Tap("Close"));
    ASSERT_TRUE(run.Settle());
    User::SetItem("a_xmas", 1);
    User::SetItem("s_xmas", 1);
    Manager::Add("XmasCollector", std::string("s"));
    ASSERT_TRUE(run.Settle());
    run.Frames(200);
    meta_test::ShootAll(run, "xmas_collector_full");
}

TEST(MetaLook, SeasonalNotices) {
    MetaRun run;
    Manager::Load("Home");
    ASSERT_TRUE(run.Settle());
    Manager::Add("NotiXmasPopup");
    ASSERT_TRUE(run.Settle());
    meta_test::ShootAll(run, "noti_xmas");
    ASSERT_TRUE(run.Tap("Close"));
    ASSERT_TRUE(run.Settle());
    Manager::Add("HalloweenSkinGift");
    ASSERT_TRUE(run.Settle());
    run.Frames(30);
    meta_test::ShootAll(run, "halloween_gift");
}

}  // namespace
