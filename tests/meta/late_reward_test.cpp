#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/content/data_asset.h"
#include "engine/core/log.h"
#include "foundation/constants/const.h"
#include "gameplay/profile/user.h"
#include "gameplay/skins/skin_info_so.h"
#include "meta/skin_progress/skin_progress_controller.h"
#include "meta/win/win_controller.h"
#include "presentation/screens/manager.h"
#include "services_run.h"

// A skin claimed for a rewarded ad whose answer comes after the player has already been taken elsewhere: the skin is
// still theirs, equipped and saved, and the late answer closes and loads nothing over the screen they are on now.
namespace {

using game::Const;
using game::SkinInfo_SO;
using game::User;
using game::Vx::View::Manager;
using meta_test::ServicesRun;

// The claim screen open on "DTop" with its ad button showing; the skin it offers.
struct ClaimScreen {
    const char* name;
    std::function<std::shared_ptr<SkinInfo_SO>()> prepare;  // the profile and skins the screen opens on
    std::function<void()> open;
};

std::shared_ptr<SkinInfo_SO> SantaThroughPieces() {
    User::SetStageId(4);
    User::SetItem(Const::SkinPiece, 0);  // the fourth piece is in
    User::SetItem(Const::SkinIndex, 2);  // a later skin of the track: claimed for an ad
    return SkinInfo_SO::FindInfoById(Const::SantaSkinId);
}

std::shared_ptr<SkinInfo_SO> CyanAtAHundredPercent() {
    for (const auto& skin : engine::LoadDataAssets<SkinInfo_SO>(SkinInfo_SO::Folder))
        skin->SetStageRequire({900, 901});
    auto cyan = SkinInfo_SO::FindInfoByName("Cyan");
    cyan->SetStageRequire({3, 5});
    cyan->SetAdsRequire(3);
    User::SetStageId(5);
    return cyan;
}

TEST(LateReward, AClaimAnsweredAfterThePlayerLeftStillGivesTheSkinAndLeavesTheirScreenAlone) {
    const ClaimScreen screens[] = {
        {"Win", SantaThroughPieces, [] { Manager::Add(game::WinController::WIN_SCENE_NAME, game::E_Mode::Hide); }},
        {"SkinProgress", CyanAtAHundredPercent,
         [] { Manager::Add(game::SkinProgressController::SKINPROGRESS_SCENE_NAME, std::string("Home")); }},
    };
    for (const ClaimScreen& screen : screens) {
        ServicesRun run;
        const engine::LogCapture log;
        run.StartAds();
        const std::shared_ptr<SkinInfo_SO> skin = screen.prepare();
        ASSERT_TRUE(skin) << screen.name;
        User::SetItem(SkinInfo_SO::EquipSkinKey, 0);
        const int owned = User::GetItemAmount(skin->OwnSkinKey());
        Manager::SetSceneFadeDuration(0.0f);
        Manager::Load("DTop");
        ASSERT_TRUE(run.Settle()) << screen.name;
        screen.open();
        ASSERT_TRUE(run.Until([&] { return run.Visible("AcceptAds"); }, 12.0)) << screen.name;

        ASSERT_TRUE(run.Tap("AcceptAds")) << screen.name;
        // While the ad is on its way, something else puts another screen in place of the level.
        Manager::Load("DTop");
        ASSERT_TRUE(run.Until([&] { return User::GetItemAmount(SkinInfo_SO::EquipSkinKey) == skin->SkinId(); }))
            << screen.name << ": the reward never came";
        EXPECT_EQ(User::GetItemAmount(skin->RewardKey()), skin->AdsRequire()) << screen.name;
        if (std::string(screen.name) == "Win") EXPECT_EQ(User::GetItemAmount(skin->OwnSkinKey()), owned + 1);
        run.Frames(1);
        const std::string stored = run.run.Prefs()->GetString(User::USER_DATA);
        EXPECT_NE(stored.find(std::to_string(skin->SkinId())), std::string::npos)
            << screen.name << ": the claim saved the profile";

        run.Frames(180);
        EXPECT_EQ(Manager::StackNames(), std::vector<std::string>{"DTop"})
            << screen.name << ": the late answer closed or loaded something";
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << screen.name;
    }
}

}  // namespace
