#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/content/data_asset.h"
#include "engine/core/log.h"
#include "engine/gfx/material.h"
#include "engine/time/clock.h"
#include "engine/ui/text/text.h"
#include "engine/ui/widgets/image.h"
#include "foundation/bus/service_messages.h"
#include "foundation/bus/services_dispatch.h"
#include "foundation/constants/const.h"
#include "foundation/util/enum_table.h"
#include "gameplay/profile/user.h"
#include "gameplay/stage/stage_data.h"
#include "meta/common/gameplay_entry.h"
#include "meta/home/home_character.h"
#include "meta/home/home_controller.h"
#include "meta/home/home_crew.h"
#include "meta/xmas/xmas_collector_controller.h"
#include "services_run.h"

namespace {

using game::Const;
using game::HomeController;
using game::User;
using game::Vx::View::Manager;
using meta_test::ServicesRun;

// Returns whether the run came to rest after the load, so callers assert it before they look for
// anything on the screen. Profile values that Home should show have to be set before this call.
bool OpenHome(ServicesRun& run) {
    Manager::Load(HomeController::HOME_SCENE_NAME);
    return run.Settle();
}

TEST(Home, StartsWithTheLevelItsMusicAndTellsStartUpItHasLoaded) {
    ServicesRun run;
    User::SetStageId(4);
    User::SetNewGame(1);
    int loaded = 0;
    // Subscribed before Home opens, so that a message sent during the load is counted. The local
    // keeps the scoped subscription for the length of the test.
    const engine::Subscription hear = game::ServicesDispatch::Add<game::CallbackService>([&](game::CallbackService& m) {
                                          loaded += m.name == "GameLoaded";
                                      }).Scoped();
    ASSERT_TRUE(OpenHome(run));
    EXPECT_EQ(loaded, 1);
    // A new-game count of 1 adds one whole round of stages to the number shown: with a maximum of
    // 30, stage 4 would read LEVEL 34.
    EXPECT_EQ(run.LabelOf("LevelText"), "LEVEL " + std::to_string(4 + Const::MaxStageId()));
    EXPECT_EQ(run.Count("Home_Show"), 1);
    EXPECT_EQ(run.sounds.front(), "Hunter");
    EXPECT_TRUE(run.Visible("NormalStage"));
    EXPECT_FALSE(run.Visible("HardStage"));
    EXPECT_FALSE(run.Visible("Xmas")) << "no Christmas collection is running";
}

TEST(Home, AStageWithoutDataIsLoggedAndHomeStaysUsable) {
    ServicesRun run;
    User::SetStageId(31);  // one past the catalogue's last stage: no data for it
    engine::LogCapture log;
    ASSERT_TRUE(OpenHome(run));
    EXPECT_TRUE(log.Contains("No stage data for stage 31", engine::LogLevel::Error));
    EXPECT_TRUE(run.Visible("NormalStage"));
    // The label is made from the profile's numbers and not from the stage data, so it is right
    // even when that data is absent.
    EXPECT_EQ(run.LabelOf("LevelText"), "LEVEL 31");
    // Opening Setting shows that Home still takes input after the error, beyond merely being
    // drawn.
    ASSERT_TRUE(run.Tap("Setting"));
    ASSERT_TRUE(run.Settle());
    EXPECT_EQ(Manager::StackNames(), (std::vector<std::string>{"Home", "Setting"}));
}

TEST(Home, TheHardBadgeNeedsAHardHideStageWithStartItemsAndNotTheLevelSevenPack) {
    // The first three rows differ only in pack and level: owning the pack removes the badge at
    // displayed level 7, but the same stage has it again at 8. The last three rows each break one
    // other condition, in turn the start item, the difficulty and the mode.
    const struct {
        game::E_Mode mode;
        game::E_Difficulty difficulty;
        game::E_ItemType item;
        bool pack;
        int display;
        bool hard;
    } cases[] = {
        {game::E_Mode::Hide, game::E_Difficulty::Hard, game::E_ItemType::Hamburger, false, 7, true},
        {game::E_Mode::Hide, game::E_Difficulty::Hard, game::E_ItemType::Hamburger, true, 7, false},
        {game::E_Mode::Hide, game::E_Difficulty::Hard, game::E_ItemType::Hamburger, true, 8, true},
        {game::E_Mode::Hide, game::E_Difficulty::Hard, game::E_ItemType::None, false, 3, false},
        {game::E_Mode::Hide, game::E_Difficulty::Normal, game::E_ItemType::Radar, false, 3, false},
        {game::E_Mode::Hunter, game::E_Difficulty::Hard, game::E_ItemType::Radar, false, 3, false},
    };
    ServicesRun run;  // the registry reads the stage records
    for (const auto& c : cases) {
        // The stage is built from text so that its underscored fields are filled by the asset
        // reader. The doubled braces are fmt's escape for literal ones.
        const std::string text =
            fmt::format(R"({{"$type": "game::StageData", "_mode": "{}", "_difficulty": "{}",
                                                 "_startWithItem": "{}"}})",
                        game::EnumName(c.mode), game::EnumName(c.difficulty), game::EnumName(c.item));
        const auto stage = std::dynamic_pointer_cast<game::StageData>(
            engine::ReadDataAsset(text, "stage.json", typeid(game::StageData)));
        ASSERT_TRUE(stage);
        EXPECT_EQ(HomeController::IsHardStage(*stage, c.pack, c.display), c.hard)
            << static_cast<int>(c.mode) << " " << static_cast<int>(c.difficulty) << " item " << static_cast<int>(c.item)
            << " pack " << c.pack << " level " << c.display;
    }
}

}  // namespace

namespace {

// Reads the saved text and not User's values in memory, so a test can tell whether a change has
// reached the store. With no preferences it gives an empty string, in which a search for an item
// finds nothing.
std::string StoredProfile(ServicesRun& run) {
    return run.run.Prefs() ? run.run.Prefs()->GetString(User::USER_DATA) : "";
}

// Gives -1 when the character, its Cover, the image, the material or the _Blend value is missing.
// That lies outside the 0 to 1 range of the burn, so the comparisons with 0.5 and 1 fail if a
// piece is absent.
float CoverBlend(ServicesRun& run) {
    engine::Object* cover = run.Find("Character_Cyan") ? run.Find("Character_Cyan")->FindDescendant("Cover") : nullptr;
    engine::Image* image = cover ? cover->GetComponent<engine::Image>() : nullptr;
    return image && image->GetMaterial() ? image->GetMaterial()->GetFloat("_Blend", -1.0f) : -1.0f;
}

TEST(Home, AFreedCharacterBurnsItsCoverAwayOnceAndTellsTheShop) {
    ServicesRun run;
    // The burn belongs to a character that has not yet been marked as shown. The count must
    // therefore start at 0; opening Home raises it to 1, which is why the second visit starts with
    // the cover already gone.
    ASSERT_EQ(User::GetItemAmount("Cyan_homeChar"), 0);
    ASSERT_TRUE(OpenHome(run));
    EXPECT_TRUE(run.Visible("Character_Cyan"));
    EXPECT_EQ(User::GetItemAmount("Cyan_homeChar"), 1);
    run.Frames(1);  // the preferences reach the store at the end of a frame
    EXPECT_NE(StoredProfile(run).find("\"Cyan_homeChar\": 1"), std::string::npos) << "saved at once";
    EXPECT_TRUE(run.Visible("Notice")) << "the shop's mark";
    const float early = CoverBlend(run);
    // Sixty frames are one second, half of the two-second burn, hence a blend near 0.5. The
    // seventy frames after that pass its end, where the blend has to rest at exactly 1.
    run.Frames(60);
    const float middle = CoverBlend(run);
    EXPECT_LT(early, 0.2f);
    EXPECT_NEAR(middle, 0.5f, 0.12f) << "two seconds from whole to gone";
    run.Frames(70);
    EXPECT_EQ(CoverBlend(run), 1.0f);

    // The next visit shows it freed at once and says nothing new.
    ASSERT_TRUE(OpenHome(run));
    EXPECT_EQ(CoverBlend(run), 1.0f);
    // The Xmas button has a Notice child too, so the search starts from Shop and not from the
    // whole screen.
    EXPECT_FALSE(run.Find("Shop")->FindDescendant("Notice")->ActiveSelf());
}

TEST(Home, EveryLevelShowsTheStoryOfTheSkinItLeadsTo) {
    // The first skin of the folder whose range holds the level, both ends included.
    const struct {
        int level;
        const char* story;
    } cases[] = {{1, "StoryWayOut"}, {2, "StoryEmber"}, {4, "StoryEmber"}, {5, "StoryMoss"},
                 {13, "StoryCoral"}, {21, "StoryNova"}, {30, "StoryOnyx"}};
    for (const auto& c : cases) {
        ServicesRun run;
        User::SetStageId(c.level);
        ASSERT_TRUE(OpenHome(run)) << c.level;
        // The story panels are siblings, so the parent of one known panel leads to all of them.
        // Collecting each active child, and not just looking for the expected one, also catches
        // two stories shown together.
        const engine::Object* panels = run.Find("StoryWayOut")->Parent();
        std::vector<std::string> shown;
        for (size_t i = 0; i < panels->ChildCount(); ++i)
            if (const engine::Object& child = panels->Child(i); child.ActiveSelf()) shown.push_back(child.Name());
        EXPECT_EQ(shown, std::vector<std::string>{c.story}) << "level " << c.level;
    }
}

TEST(Home, TheCrewHoldsEverySkinWonByPlayingInUnlockOrder) {
    ServicesRun run;
    std::vector<std::string> names;
    for (const auto& skin : game::HomeCrew::CrewSkins(5))
        names.push_back(skin->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"Cyan", "Ember", "Moss", "Frost", "Coral"}))
        << "event skins and skins only ads unlock stay out of the row";
    ASSERT_TRUE(OpenHome(run));
    auto* crew = run.Find("Crew")->GetComponent<game::HomeCrew>();
    // Guards the reads of element 0 below. The first character must be Cyan, the first name in the
    // unlock order checked above.
    ASSERT_FALSE(crew->Characters().empty());
    EXPECT_EQ(crew->Characters()[0]->GetObject().Name(), "Character_Cyan");
    EXPECT_TRUE(crew->Characters()[0]->Freed()) << "the default skin is owned";
    EXPECT_FALSE(run.Find("CharacterTemplate")->ActiveSelf());
}

TEST(Home, TheChristmasCollectionOpensByItselfOnlyAtTheFirstHomeOfARun) {
    ServicesRun run;
    // The popup needs a running collection, the new-character flag and the character stored in the
    // current stage's save. It hands that character back through NewChar, and the flag is spent,
    // back at 0, once the popup has opened.
    User::SetItem(Const::Collect_Xmas, 1);
    User::SetItem(Const::XmasHasNewChar, 1);
    User::FindStageSaveByStageDisplay(User::StageDisplay())->extras.Set(Const::StageSaveCharCollectKey, "m");
    ASSERT_TRUE(OpenHome(run));
    ASSERT_EQ(Manager::StackNames(), (std::vector<std::string>{"Home", "XmasCollector"}));
    EXPECT_EQ(Manager::TopController()
                  ? dynamic_cast<game::XmasCollectorController*>(Manager::TopController())->NewChar()
                  : "",
              "m");
    EXPECT_EQ(User::GetItemAmount(Const::XmasHasNewChar), 0);
    ASSERT_TRUE(run.Tap("Close"));
    ASSERT_TRUE(run.Settle());
    EXPECT_TRUE(run.Visible("Xmas")) << "the collection goes on";
    // No new character is waiting any more, so the button stays but its mark has to be off.
    EXPECT_FALSE(run.Find("Xmas")->FindDescendant("Notice")->ActiveSelf());

    ASSERT_TRUE(OpenHome(run));
    EXPECT_EQ(Manager::StackNames(), std::vector<std::string>{"Home"}) << "a later Home of the run";
    // Both loads are counted: the first, which opened the popup, and this one, which did not.
    EXPECT_EQ(HomeController::EnterCount(), 2);
    // Its button opens it again; a claim there hides the button when the popup has gone.
    ASSERT_TRUE(run.Tap("Xmas"));
    ASSERT_TRUE(run.Settle());
    ASSERT_EQ(Manager::StackNames(), (std::vector<std::string>{"Home", "XmasCollector"}));
    dynamic_cast<game::XmasCollectorController*>(Manager::TopController())->Claim();
    ASSERT_TRUE(run.Settle());
    EXPECT_FALSE(run.Visible("Xmas"));
}

TEST(Home, TheBannerComesHalfASecondInAndNeverAfterHomeHasGone) {
    ServicesRun run;
    run.StartAds();
    std::vector<double> shows;
    // Records game-clock times, so the last check can subtract the moment at which Home had
    // settled.
    const engine::Subscription trace = sdk::StandIns::Current().adEvents.Subscribe([&](const sdk::AdTraceEntry& e) {
        if (e.format == "Banner" && e.event == "show") shows.push_back(engine::Time::Now());
    });
    // Home goes before its half second is up: its wait ends with it. (Main screens change at once after start-up.)
    Manager::SetSceneFadeDuration(0.0f);
    Manager::Load(HomeController::HOME_SCENE_NAME);
    // Waits only until the main screen exists. Settling here could use up the half second before
    // the shop is asked for, and the banner would then be legitimate.
    ASSERT_TRUE(run.Until([] { return Manager::MainController() != nullptr; }));
    Manager::Load("Shop");
    ASSERT_TRUE(run.Settle());
    // Two seconds are four times the banner's delay, so a wait that survived Home would have shown
    // it by now.
    run.Frames(120);
    EXPECT_TRUE(shows.empty());

    Manager::Load(HomeController::HOME_SCENE_NAME);
    ASSERT_TRUE(run.Settle());
    const double opened = engine::Time::Now();
    ASSERT_TRUE(run.Until([&] { return !shows.empty(); }, 3.0));
    // The limit is a little under 0.5 because opened is read after Settle, when a small part of
    // the delay may already have run.
    EXPECT_GE(shows[0] - opened, 0.45);
}

TEST(Home, AnInterstitialThatAnswersAfterThePlayerLeftOpensNothing) {
    ServicesRun run;
    // The first interstitial is shown and never heard of again: the game's watchdog answers it after 6 s.
    sdk::StandIns::Current().ads.formats["Interstitial"] = {sdk::AdScript{.show = sdk::Outcome::Silent}};
    // Started after the script is set, so that the very first interstitial already follows it.
    run.StartAds();
    ASSERT_TRUE(OpenHome(run));
    bool levelOpened = false;
    // Listens to each stack change because a level that was opened and then replaced would leave
    // no trace in the final stack.
    const engine::Subscription stacks = Manager::StackChanged().Subscribe([&] {
        for (const std::string& name : Manager::StackNames())
            levelOpened |= name == "Gameplay";
    });
    ASSERT_TRUE(run.Tap("Play"));
    // One and a half seconds stay well inside the watchdog's 6 s, so Play is still waiting for its
    // answer.
    run.Frames(90);
    ASSERT_EQ(Manager::StackNames(), std::vector<std::string>{"Home"}) << "Play waits for its ad";
    // The player goes to the shop meanwhile (that ad cannot show while the first is out).
    ASSERT_TRUE(run.Tap("Shop"));
    ASSERT_TRUE(run.Until([] { return Manager::StackNames() == std::vector<std::string>{"Shop"}; }));
    // Eight seconds go beyond the watchdog's 6 s, so the late answer has been given by the time
    // the stack is checked.
    run.Frames(8 * 60);
    EXPECT_EQ(Manager::StackNames(), std::vector<std::string>{"Shop"}) << "the late answer must not replace the shop";
    EXPECT_EQ(game::GameplayEntry::From(), "");
    EXPECT_FALSE(levelOpened);
    EXPECT_EQ(run.Count("Home_Play_Tap"), 1) << "the tap itself was logged at once";
}

TEST(Home, ARewardForTheStartItemsOpensTheLevelWithThemAndLeavesTheReasonAlone) {
    ServicesRun run;
    game::AdsUtils::removeRewardAds() = true;  // every rewarded ad is granted at once
    ASSERT_TRUE(OpenHome(run));
    auto* home = dynamic_cast<HomeController*>(Manager::MainController());
    ASSERT_TRUE(home);
    home->PlayWith();
    // The reward is granted inside PlayWith, so the entry values can be read without stepping a
    // frame first.
    EXPECT_TRUE(game::GameplayEntry::StartWithItem());
    EXPECT_EQ(game::GameplayEntry::From(), "");
    ASSERT_EQ(run.Events("screen_go").size(), 1u);
    EXPECT_EQ(meta_test::ParamOf(run.Events("screen_go")[0], "button_name"), "home_gameplay_btn");
    // Home has asked to leave: a second grant (a double tap) asks for nothing more.
    engine::LogCapture log;
    home->PlayWith();
    // The count is still 1 although the second call was granted as well: the first grant alone may
    // report and start the change of screen.
    EXPECT_EQ(run.Events("screen_go").size(), 1u);
}

}  // namespace
