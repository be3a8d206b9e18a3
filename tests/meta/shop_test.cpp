/*
 * Plays through the skin shop from the outside: cards are tapped by name, and the results are read
 * from the profile, the logged events and the objects on screen. A tap previews a card and then,
 * depending on its locks, equips the skin, asks for a rewarded ad or shows a level hint. The
 * profile and ad switches a test needs are mostly set before OpenShop, because the cards take
 * their first state from them. The later tests add a made-up card and cover what goes on over
 * time: overlapping skeleton loads, an ad that outlives the shop and the figure's change of pose.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/content/data_asset.h"
#include "engine/content/scene_builder.h"
#include "engine/core/log.h"
#include "engine/time/clock.h"
#include "engine/ui/text/text.h"
#include "engine/ui/widgets/image.h"
#include "foundation/constants/const.h"
#include "gameplay/profile/user.h"
#include "gameplay/skins/skin_info_so.h"
#include "meta/shop/dust_motes.h"
#include "meta/shop/shop_controller.h"
#include "meta/shop/shop_element.h"
#include "meta/shop/shop_list.h"
#include "services_run.h"

namespace {

using game::Const;
using game::ShopController;
using game::ShopElement;
using game::SkinInfo_SO;
using game::User;
using game::Vx::View::Manager;
using meta_test::ParamOf;
using meta_test::ServicesRun;

constexpr int kSanta = Const::SantaSkinId;

bool OpenShop(ServicesRun& run) {
    Manager::Load(ShopController::SHOP_SCENE_NAME);
    return run.Settle();
}

// Null when the main screen is not the shop, so it may be dereferenced only while the shop is
// open.
ShopController* Shop() {
    return dynamic_cast<ShopController*>(Manager::MainController());
}

ShopElement* Element(ServicesRun& run, const std::string& skin) {
    engine::Object* card = run.Find("Skin_" + skin);
    return card ? card->GetComponent<ShopElement>() : nullptr;
}

/// The text of `name` under `object`; "Group/Name" looks under the group first.
std::string TextIn(engine::Object* object, const std::string& name) {
    engine::Object* found = object;
    size_t start = 0;
    for (size_t slash = name.find('/'); found; slash = name.find('/', start)) {
        found = found->FindDescendant(name.substr(start, slash == std::string::npos ? slash : slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    const auto* text = found ? found->GetComponent<engine::Text>() : nullptr;
    return text ? text->GetText() : "<none>";
}

// Reads the object's own flag, whatever its parents' state. A missing object counts as inactive,
// so a false answer does not prove that the name exists.
bool ActiveIn(engine::Object* object, const std::string& name) {
    engine::Object* found = object ? object->FindDescendant(name) : nullptr;
    return found && found->ActiveSelf();
}

/// A skin made for the test and a card for it in the open shop's list, as the list makes them.
ShopElement* AddCard(ServicesRun& run, const std::string& json) {
    auto skin = std::dynamic_pointer_cast<SkinInfo_SO>(engine::ReadDataAsset(json, "skin.json", typeid(SkinInfo_SO)));
    EXPECT_TRUE(skin);
    // Each card made here is called Owl, whatever the JSON displays, and the event names and the
    // reward key checked below carry that name. Use the returned element rather than a lookup by
    // display name.
    skin->SetName("Owl");
    engine::Object* pattern = run.Find("ElementTemplate");
    engine::Object* copy = engine::Instantiate(*pattern, pattern->Parent());
    copy->SetName("Skin_Owl");
    copy->SetSiblingIndex(0);  // the first cell, in view
    auto* element = copy->GetComponent<ShopElement>();
    // The skin goes in before the card is switched on, so whatever the card does when it becomes
    // active already has a skin to work with.
    element->SetSkin(skin);
    copy->SetActive(true);
    run.Frames(2);
    return element;
}

TEST(Shop, ListsEverySkinOfTheFolderAndCoversTheEmptyCells) {
    for (const bool trial : {false, true}) {
        ServicesRun run;
        if (trial) User::SetItem(Const::SatanTrialTicker, 2);
        ASSERT_TRUE(OpenShop(run));
        auto* list = run.Find("Content")->GetComponent<game::ShopList>();
        ASSERT_EQ(list->Elements().size(), 2u) << "one card a skin of the folder";
        EXPECT_TRUE(run.Visible("Skin_Cyan"));
        EXPECT_EQ(run.Visible("Skin_Santa"), trial) << "the event skin shows while owned or on trial";
        // Placeholders fill up to six from the cards that show, not from the elements in the list:
        // two visible cards leave 4 and one leaves 5, though the list holds two elements both
        // times.
        EXPECT_EQ(list->PlaceholderCount(), trial ? 4 : 5) << "six cells at least";
        EXPECT_FALSE(run.Find("ElementTemplate")->ActiveSelf());
    }
}

TEST(Shop, EachVisitIsLoggedAndOnlyTheFirstOfAProfileIsAFirstShow) {
    ServicesRun run;
    User::SetStageId(3);
    for (int visit = 1; visit <= 2; ++visit) {
        ASSERT_TRUE(OpenShop(run));
        // These 60 frames are the second of looking that the duration check further down counts
        // on.
        run.Frames(60);
        Manager::Load("DTop");
        ASSERT_TRUE(run.Settle());
    }
    EXPECT_EQ(run.Count("feature_first_show"), 1);
    ASSERT_EQ(run.Count("Shop_Show"), 2);
    EXPECT_EQ(ParamOf(run.Events("Shop_Show")[0], "stage_id"), "3");
    const auto opens = run.Events("feature_open");
    const auto closes = run.Events("feature_close");
    ASSERT_EQ(opens.size(), 2u);
    ASSERT_EQ(closes.size(), 2u);
    // The visit number is kept across openings and starts at 1, so entry 0 must carry open_index 1
    // and entry 1 must carry 2.
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(ParamOf(opens[i], "open_index"), std::to_string(i + 1));
        EXPECT_EQ(ParamOf(closes[i], "open_index"), std::to_string(i + 1)) << "the close names the same visit";
        EXPECT_EQ(ParamOf(opens[i], "open_type"), "click");
        // A second of looking, and the fades in and out of the shield.
        EXPECT_NEAR(std::stod(ParamOf(closes[i], "feature_duration")), 1.3, 0.1);
    }
    EXPECT_EQ(run.sounds.front(), "Normal");
}

TEST(Shop, TappingThePreviewedEquippedCardOnlyLogsTheClick) {
    ServicesRun run;
    ASSERT_TRUE(OpenShop(run));
    ShopElement* cyan = Element(run, "Cyan");
    ASSERT_TRUE(cyan);
    EXPECT_TRUE(cyan->Has(ShopElement::E_State::Preview)) << "the equipped skin is previewed at the start";
    EXPECT_EQ(TextIn(run.Find("NamePlate"), "Name"), "Cyan");
    // The card is already both previewed and equipped, so the tap has nothing left to change and
    // neither a use nor a reward may be logged.
    ASSERT_TRUE(run.Tap("Skin_Cyan"));
    ASSERT_EQ(run.Count("button_click"), 1);
    EXPECT_EQ(ParamOf(run.Events("button_click")[0], "button_name"), "shop_Cyan_equip");
    EXPECT_EQ(ParamOf(run.Events("button_click")[0], "skin_name"), "Cyan");
    EXPECT_EQ(run.Count("skin_Cyan_tap_use"), 0);
    EXPECT_EQ(run.Count("skin_Cyan_tap_reward"), 0);
}

TEST(Shop, ASkinBehindThreeAdsCountsEachRewardAndTheLastOneUnlocksAndEquipsIt) {
    ServicesRun run;
    User::SetItem(Const::SatanTrialTicker, 2);  // the trial shows the Christmas skin's card
    // Progress is kept in the profile under the skin's name plus "_reward". Starting at 1 of 3
    // leaves two ads to go, so the first tap below must not unlock and the second must.
    User::SetItem("Santa_reward", 1);
    game::AdsUtils::removeRewardAds() = true;  // every rewarded ad is granted at once
    ASSERT_TRUE(OpenShop(run));
    engine::Object* card = run.Find("Skin_Santa");
    ASSERT_TRUE(card);
    EXPECT_TRUE(ActiveIn(card, "LockAd"));
    EXPECT_FALSE(ActiveIn(card, "LockStage")) << "an event skin is never locked by progress";
    EXPECT_EQ(TextIn(card, "LockAd/Count"), "1/3");

    // One tap previews and plays the ad.
    ASSERT_TRUE(run.Tap("Skin_Santa"));
    EXPECT_EQ(TextIn(card, "LockAd/Count"), "2/3");
    EXPECT_TRUE(ActiveIn(card, "Selected"));
    EXPECT_FALSE(ActiveIn(run.Find("Skin_Cyan"), "Selected")) << "exactly one card is previewed";
    EXPECT_EQ(Shop()->Previewed()->SkinId(), kSanta);
    // 1001 is the id of Cyan, the skin equipped from the start.
    EXPECT_EQ(User::GetItemAmount(SkinInfo_SO::EquipSkinKey), 1001) << "still locked: not equipped";
    ASSERT_TRUE(run.Tap("Skin_Santa"));
    EXPECT_FALSE(ActiveIn(card, "LockAd"));
    EXPECT_EQ(User::GetItemAmount(SkinInfo_SO::EquipSkinKey), kSanta);
    // This third tap meets a card that is unlocked and equipped, so it adds a click but no reward
    // and no second use: three clicks, two rewards and one use in all.
    ASSERT_TRUE(run.Tap("Skin_Santa"));
    EXPECT_EQ(run.Count("skin_Santa_tap_reward"), 2) << "a free card plays no ad";

    const auto clicks = run.Events("button_click");
    ASSERT_EQ(clicks.size(), 3u);
    EXPECT_EQ(ParamOf(clicks[0], "button_name"), "shop_Santa_lockAd");
    EXPECT_EQ(ParamOf(clicks[2], "button_name"), "shop_Santa_equip");
    EXPECT_EQ(ParamOf(run.Events("skin_Santa_tap_reward")[0], "count"), "1") << "before the add";
    const auto successes = run.Events("skin_Santa_tap_reward_success");
    ASSERT_EQ(successes.size(), 2u);
    EXPECT_EQ(ParamOf(successes[0], "count"), "2") << "after the add";
    EXPECT_EQ(ParamOf(successes[1], "count"), "3");
    EXPECT_EQ(run.Count("skin_Santa_tap_use"), 1);
}

TEST(Shop, ADeclinedAdLeavesTheCardAndItsCounterAsTheyWere) {
    ServicesRun run;
    User::SetItem(Const::SatanTrialTicker, 2);
    ASSERT_TRUE(OpenShop(run));
    // No ads manager has started: no network takes the request, and the ad is answered as not watched.
    ASSERT_TRUE(run.Tap("Skin_Santa"));
    // The refusal comes back as an event some frames after the tap, so the counter is checked only
    // once that event is there; earlier it would be 0 in any case.
    ASSERT_TRUE(run.Until([&] { return run.Count("skin_Santa_tap_reward_fail") == 1; }));
    EXPECT_EQ(User::GetItemAmount("Santa_reward"), 0);
    EXPECT_EQ(TextIn(run.Find("Skin_Santa"), "LockAd/Count"), "0/3");
    ASSERT_EQ(run.Count("skin_Santa_tap_reward_fail"), 1);
    EXPECT_EQ(ParamOf(run.Events("skin_Santa_tap_reward_fail")[0], "count"), "0");
}

TEST(Shop, ARewardThatArrivesAfterTheShopHasGoneStillCountsAndEquips) {
    ServicesRun run;
    User::SetItem(Const::SatanTrialTicker, 2);
    // One reward short of the three needed, so the single ad below has to both unlock and equip
    // the skin.
    User::SetItem("Santa_reward", 2);
    run.StartAds();
    ASSERT_TRUE(OpenShop(run));
    // With no fade the change to Home is quick, which lets the shop go while the ad is still
    // pending.
    Manager::SetSceneFadeDuration(0.0f);
    ASSERT_TRUE(run.Tap("Skin_Santa"));
    // While the ad is still on its way, something else takes the player home.
    Manager::Load("Home");
    ASSERT_TRUE(run.Until([] { return Manager::StackNames() == std::vector<std::string>{"Home"}; }));
    ASSERT_TRUE(run.Until([&] { return run.Count("skin_Santa_tap_reward_success") == 1; }));
    EXPECT_EQ(User::GetItemAmount("Santa_reward"), 3);
    EXPECT_EQ(User::GetItemAmount(SkinInfo_SO::EquipSkinKey), kSanta);
    // As with any save, the stored text is read a frame later.
    run.Frames(1);
    const std::string stored = run.run.Prefs()->GetString(User::USER_DATA);
    EXPECT_NE(stored.find(std::to_string(kSanta)), std::string::npos) << "the equip saved the profile";
    EXPECT_EQ(run.Count("skin_Santa_tap_use"), 1);
    EXPECT_EQ(Manager::StackNames(), std::vector<std::string>{"Home"});
}

TEST(Shop, ASkinLockedByProgressPreviewsInShadowWithItsHintAndNeverPlaysAnAd) {
    ServicesRun run;
    // Any ad asked for would be granted at once and raise the counter, so an "Owl_reward" still at
    // 0 after the tap shows that none was.
    game::AdsUtils::removeRewardAds() = true;
    ASSERT_TRUE(OpenShop(run));
    ShopElement* owl = AddCard(run, R"({"_nameDisplay": "Owl", "_skinId": 4242, "_skeletonPath": "Skeleton_Owl",
                                       "_adsRequire": 2, "_stageRequire": {"x": 10, "y": 20},
                                       "_mainColor": [0.2, 0.9, 0.3, 1]})");
    ASSERT_TRUE(owl);
    // Both locks hold at once, and the stage lock decides: the click is logged as lockStage and
    // the ad lock is not acted on. The level shown is the y of _stageRequire, here 20.
    EXPECT_TRUE(owl->Has(ShopElement::E_State::LockStage));
    EXPECT_TRUE(owl->Has(ShopElement::E_State::LockAd));
    EXPECT_EQ(TextIn(&owl->GetObject(), "LockStage/Count"), "LV.20");
    ASSERT_TRUE(run.Tap("Skin_Owl"));
    EXPECT_EQ(run.Count("skin_Owl_tap_lock"), 1);
    EXPECT_EQ(run.Count("skin_Owl_tap_reward"), 0);
    EXPECT_EQ(User::GetItemAmount("Owl_reward"), 0);
    EXPECT_EQ(ParamOf(run.Events("button_click")[0], "button_name"), "shop_Owl_lockStage");
    auto* figure = run.Find("Preview")->FindDescendant("Figure")->GetComponent<engine::SkeletonGraphic>();
    EXPECT_EQ(figure->Tint(), engine::Color(0, 0, 0, 1));
    auto* dust = run.Find("Dust")->GetComponent<game::DustMotes>();
    EXPECT_EQ(dust->StartColor(), engine::Color(0, 0, 0, 1));
    EXPECT_TRUE(run.Visible("LockHint"));
    EXPECT_EQ(TextIn(run.Find("LockHint"), "Hint"), "UNLOCK AT LEVEL 20");
    // 50 frames are about 0.83 s, still inside the full second; 100 are about 1.67 s, past the 1.5
    // s at which the fade has ended.
    run.Frames(50);
    EXPECT_TRUE(run.Visible("LockHint")) << "a second in full";
    run.Frames(50);
    EXPECT_FALSE(run.Visible("LockHint")) << "then half a second to fade";

    // Back to a free skin: the figure in full colour and the dust in the skin's own.
    ASSERT_TRUE(run.Tap("Skin_Cyan"));
    EXPECT_EQ(figure->Tint(), engine::Color::White());
    const auto cyan = SkinInfo_SO::FindInfoByName("Cyan");
    EXPECT_EQ(dust->StartColor(), cyan->MainColor());
    run.Frames(60);
    ASSERT_GT(dust->LiveCount(), 0);
    const engine::Color live = dust->MoteColor(0);
    // Alpha is set to 1 on both sides because only the hue is compared; a mote's own transparency
    // may differ from the skin's.
    EXPECT_EQ(engine::Color(live.r, live.g, live.b, 1.0f), cyan->MainColor().WithAlpha(1.0f));
}

TEST(Shop, WhenSkeletonLoadsOverlapTheLastPreviewWins) {
    ServicesRun run;
    ASSERT_TRUE(OpenShop(run));
    auto* figure = run.Find("Preview")->FindDescendant("Figure")->GetComponent<engine::SkeletonGraphic>();
    // Cyan's data, on the figure from the start. It serves as the mark for both halves: unchanged
    // after the overlap, changed once the wraith loads alone.
    const auto rig = figure->GetSkeleton()->Data();
    // A free skin with skeleton data of its own, loaded through the catalogue.
    ShopElement* wraith =
        AddCard(run, R"({"_nameDisplay": "Wraith", "_skinId": 4243, "_skeletonPath": "Skeleton_Wraith",
                                          "_stageRequire": {"x": -1, "y": -1}})");
    ASSERT_TRUE(wraith);
    // Stage bounds of -1 and no _adsRequire leave the card without a lock, so clicking it previews
    // and equips.
    ASSERT_EQ(wraith->State(), ShopElement::E_State::Idle);
    // OnClick is called directly and no frame runs between the two clicks, so the second surely
    // comes while the first load is pending.
    wraith->OnClick();
    Element(run, "Cyan")->OnClick();  // before the wraith's data has arrived
    run.Frames(30);
    EXPECT_EQ(figure->GetSkeleton()->Data(), rig) << "the earlier load arrived last and was dropped";
    EXPECT_EQ(User::GetItemAmount(SkinInfo_SO::EquipSkinKey), 1001);

    wraith->OnClick();
    // Without this half the check above would also pass if the wraith's data could never load.
    ASSERT_TRUE(run.Until([&] { return figure->GetSkeleton()->Data() != rig; }, 2.0)) << "alone, it dresses the figure";
}

TEST(Shop, TheFigureChangesPoseBehindAFlashEveryFiveSeconds) {
    ServicesRun run;
    Manager::SetSceneFadeDuration(0.0f);
    // Taken before the shop opens, so the times below include the opening; the fade is set to 0 to
    // keep that share small.
    const double start = engine::Time::Now();
    ASSERT_TRUE(OpenShop(run));  // the equipped skin is previewed at the shop's first frame
    auto* figure = run.Find("Preview")->FindDescendant("Figure")->GetComponent<engine::SkeletonGraphic>();
    auto* flash = run.Find("Flash")->GetComponent<engine::Image>();
    float strongest = 0.0f;
    std::vector<std::pair<double, std::string>> poses;
    std::string last(figure->CurrentAnimation());
    // The pose changes fall near 3.35 s and 8.70 s, and a third would come near 14.05 s. Stopping
    // at 13.5 s therefore gives exactly two.
    while (engine::Time::Now() - start < 13.5) {
        run.Frames(1);
        // The flash is short, so its peak is gathered frame by frame; looking only at the end
        // would find it gone.
        strongest = std::max(strongest, flash->GetColor().a);
        if (std::string now(figure->CurrentAnimation()); now != last) {
            poses.emplace_back(engine::Time::Now() - start, now);
            last = now;
        }
    }
    ASSERT_EQ(poses.size(), 2u);
    EXPECT_EQ(poses[0].second, "hunt_idle");
    EXPECT_NEAR(poses[0].first, 3.35, 0.1) << "3 s, then the flash of 0.35 s";
    EXPECT_EQ(poses[1].second, "idle");
    EXPECT_NEAR(poses[1].first, 3.35 + 5.35, 0.15);
    EXPECT_GT(strongest, 0.9f);
    EXPECT_EQ(flash->GetColor().a, 0.0f);
}

TEST(Shop, BackGoesHomeAfterTheInterstitialAndNamesTheEquippedSkin) {
    ServicesRun run;
    ASSERT_TRUE(OpenShop(run));
    run.Frames(30);
    ASSERT_TRUE(run.Tap("Back"));
    // No ads have started: the interstitial is answered as not shown, and the shop goes home all the same.
    ASSERT_TRUE(run.Until([] { return Manager::StackNames() == std::vector<std::string>{"Home"}; }));
    ASSERT_EQ(run.Count("Home_Shop_Back"), 1);
    // Despite its key, the parameter carries the skin's name and not its number.
    EXPECT_EQ(ParamOf(run.Events("Home_Shop_Back")[0], "skin_id"), "Cyan");
    // Pressed once Home is alone on the stack; the ten frames give a wrong close or load time to
    // show.
    run.run.GetInput().PressBack();
    run.Frames(10);
    EXPECT_EQ(Manager::StackNames(), std::vector<std::string>{"Home"}) << "the back key does nothing on Home";
}

}  // namespace
