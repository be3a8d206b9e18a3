/*
 * Follows a letter of the Christmas collection from the group that offers it to the profile that
 * owns it. The room is prepared with some letters already owned, the group turns into a missing
 * one, and the pickup's announcement then reaches two listeners: the strip, which grants and
 * reveals the letter, and the group, which records it in the stage save. The tests separate the
 * two by looking at the state during the announcement, or by leaving the strip out. Timing counts
 * from the take, about a second after the room is built, when the pickup under the player arms.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/gfx/camera.h"
#include "engine/gfx/renderer.h"
#include "engine/gfx/sprite.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/ui/layout/rect_transform.h"
#include "engine/ui/widgets/graphic.h"
#include "foundation/constants/const.h"
#include "gameplay/player/player_effect.h"
#include "gameplay/profile/user.h"
#include "stage/items/support_items.h"
#include "stage/items/support_items_service.h"
#include "stage/letters/xmas_char_collect.h"
#include "stage/letters/xmas_flyer.h"
#include "stage/stage_room.h"

namespace game {
namespace {

constexpr const char* kGroup = "templates/letters/letter_group";
constexpr const char* kFlyer = "templates/letters/xmas_flyer";

/// The player's room during the Christmas collection, with the level screen's letter strip (unless told not to)
/// and a letter group whose first pickup lies on the player.
struct Letters : test::StageRoom {
    // The base room is complete before this body runs, so User can be written here. The profile
    // has to be filled before the spawns, because the group chooses its letter from it and the
    // strip shows the owned ones.
    explicit Letters(std::vector<std::string> owned = {}, bool collecting = true, bool withFlyer = true) {
        if (collecting) User::SetItem(Const::Collect_Xmas, 1);
        for (const std::string& letter : owned)
            User::SetItem(Const::CharCollectKey(letter), 1);
        if (withFlyer) flyer = &Get<XmasFlyer>(Spawn(kFlyer, {0, 0, 0}));
        engine::Object& made = Spawn(kGroup, {8.5f, 6.0f, 0.0f});  // its first letter at (6, 6)
        group = made.Self();
        // Held as handles, not pointers, because the group may already have gone by the time the
        // frames below have run.
        collect = engine::Handle<XmasCharCollect>(made.GetComponent<XmasCharCollect>());
        Frame();  // first frames: the group turns into its letter or goes
        Frame();
    }
    // Gives an empty list once the group has gone, so callers need not check the handle first.
    std::vector<SupportItems*> Pickups() const {
        return group ? group->GetComponentsInChildren<SupportItems>(true) : std::vector<SupportItems*>{};
    }
    // An empty string stands for both "no save for this stage" and "a save without a letter". The
    // result is copied out because the found pointer refers into the save.
    std::string Recorded() const {
        const auto save = User::GetStageSave(User::StageDisplay());
        const std::string* letter = save ? save->extras.Find(Const::StageSaveCharCollectKey) : nullptr;
        return letter ? *letter : std::string();
    }
    // Needs a room built with the flyer; without one `flyer` is null. The same holds for
    // SlotScale.
    float StripAlpha() const {
        return flyer->GetObject().FindChild("Safe/Strip")->GetComponent<engine::CanvasGroup>()->Alpha();
    }
    float SlotScale(const char* letter) const {
        return flyer->Slot(letter)->GetComponent<engine::RectTransform>()->Scale().x;
    }

    // Null when the room is built without the strip, and not reset when the strip's object is
    // destroyed, so it must not be used after that.
    XmasFlyer* flyer = nullptr;
    engine::Handle<engine::Object> group;  // empty once the group has gone
    engine::Handle<XmasCharCollect> collect;
};

TEST(XmasLetters, TheGroupBecomesTheFirstMissingLetter) {
    // With x and a owned, m and s are missing, and the group takes m.
    Letters room({"x", "a"});
    EXPECT_EQ(room.collect->Letter(), "m");
    const auto pickups = room.Pickups();
    ASSERT_EQ(pickups.size(), 3u);
    // All three pickups carry the same letter, so it makes no difference which one the player
    // touches.
    for (SupportItems* pickup : pickups) {
        EXPECT_EQ(pickup->ItemName(), "m_xmas");
        EXPECT_EQ(pickup->Model()->GetSprite(), engine::Sprite::Load("resources/XmasPiece/m.svg"));
    }
    // The strip shows what the player already owns.
    EXPECT_TRUE(room.flyer->Slot("x")->ActiveSelf());
    EXPECT_TRUE(room.flyer->Slot("a")->ActiveSelf());
    EXPECT_FALSE(room.flyer->Slot("m")->ActiveSelf());
    EXPECT_FALSE(room.flyer->Slot("s")->ActiveSelf());
}

TEST(XmasLetters, TheGroupGoesWhenThereIsNoLetterToGive) {
    const struct {
        std::vector<std::string> owned;
        bool collecting;
        const char* why;
    } cases[] = {
        {{}, false, "the collection is not running"},
        {{"x", "m", "a", "s"}, true, "every letter is owned"},
    };
    for (const auto& c : cases) {
        Letters room(c.owned, c.collecting);
        // The two frames run by the constructor are enough for the group to remove itself, so the
        // handle is already empty here.
        EXPECT_FALSE(room.group) << c.why;
    }
}

TEST(XmasLetters, TakingALetterGrantsItRecordsItAndRemovesTheWholeGroup) {
    Letters room({"x"});
    std::vector<std::shared_ptr<engine::Sprite>> popPicture;
    const auto heard = ServicesDispatch::Add<SupportItemsService>([&](SupportItemsService& message) {
                           // Heard after the strip, before the pickup applies its effects.
                           for (const auto& effect : message.item->Effects())
                               if (auto* pop = dynamic_cast<FloatPopEffect*>(effect.get()))
                                   popPicture.push_back(pop->Spr);
                           EXPECT_TRUE(User::OwnItem("m_xmas"));
                           EXPECT_EQ(room.Recorded(), "");  // the group hears of it afterwards
                       }).Scoped();
    room.Seconds(1.2f);  // the pickup on the player is armed after a second
    ASSERT_EQ(popPicture.size(), 1u);
    // Compares sprite objects rather than their contents, so it relies on Load returning the same
    // object for the same path.
    EXPECT_EQ(popPicture[0], engine::Sprite::Load("resources/XmasPiece/m.svg"));
    EXPECT_EQ(User::GetItemAmount("m_xmas"), 1);
    EXPECT_EQ(room.Recorded(), "m");
    EXPECT_EQ(User::GetItemAmount(Const::XmasHasNewChar), 1);
    room.Frame();
    EXPECT_TRUE(room.Pickups().empty());  // Once: every letter of the group goes
    EXPECT_EQ(User::GetItemAmount(Const::Collect_Xmas), 1);
    EXPECT_FALSE(room.run.Prefs()->HasKey(User::USER_DATA));  // only the fourth letter saves

    // The same level again: it already gave its letter.
    const engine::Handle<engine::Object> again = room.Spawn(kGroup, {2, 2, 0}).Self();
    room.Frame();
    room.Frame();
    EXPECT_FALSE(again);
}

TEST(XmasLetters, TheStripFadesInPopsTheLetterHoldsAndFadesOut) {
    Letters room({"x"});
    // Starting at -1 separates "never announced" from a genuine alpha of 0, which the assertion
    // below depends on.
    float alphaAtTake = -1.0f, scaleAtTake = -1.0f;
    const auto heard = ServicesDispatch::Add<SupportItemsService>([&](SupportItemsService&) {
                           alphaAtTake = room.StripAlpha();
                           scaleAtTake = room.SlotScale("m");
                       }).Scoped();
    room.Seconds(1.05f);
    ASSERT_GE(alphaAtTake, 0.0f) << "not taken";
    EXPECT_EQ(alphaAtTake, 0.0f);  // from clear, at once
    EXPECT_EQ(scaleAtTake, 0.0f);
    // Counted from the take at about 1.0 s, the checks fall at roughly 0.4 s (strip opaque), 0.9 s
    // (letter at full size), 2.4 s (still held) and 3.4 s (clear again).
    room.Seconds(0.35f);
    EXPECT_FLOAT_EQ(room.StripAlpha(), 1.0f);
    room.Seconds(0.5f);
    EXPECT_FLOAT_EQ(room.SlotScale("m"), 1.0f);
    room.Seconds(1.5f);
    EXPECT_FLOAT_EQ(room.StripAlpha(), 1.0f);  // held for 2 s
    room.Seconds(1.0f);
    EXPECT_FLOAT_EQ(room.StripAlpha(), 0.0f);
    // The slot stays active after the fade; it is the strip's alpha that hides it, so the letter
    // is there the next time the strip shows.
    EXPECT_TRUE(room.flyer->Slot("m")->ActiveSelf());
}

TEST(XmasLetters, TheFourthLetterEndsTheCollectionWithTheSantaSkin) {
    Letters room({"x", "m", "a"});
    EXPECT_EQ(room.collect->Letter(), "s");
    // Taking s completes the set: the collection flag drops from the 1 set by the constructor to
    // 0, the skin is owned, and the profile is written to the preferences.
    room.Seconds(1.2f);
    EXPECT_EQ(User::GetItemAmount(Const::Collect_Xmas), 0);
    EXPECT_EQ(User::GetItemAmount(XmasCharCollect::SantaOwnKey), 1);
    ASSERT_TRUE(room.run.Prefs()->HasKey(User::USER_DATA));
    EXPECT_NE(room.run.Prefs()->GetString(User::USER_DATA).find("Santa_own"), std::string::npos);
}

TEST(XmasLetters, WithoutTheStripTheLevelRecordsTheLetterButDoesNotGrantIt) {
    Letters room({}, true, false);
    room.Seconds(1.2f);
    // Nothing was owned, so the letter on offer is x. Recording it and raising the new-letter flag
    // do not depend on the strip; granting it does.
    EXPECT_FALSE(User::OwnItem("x_xmas"));
    EXPECT_EQ(room.Recorded(), "x");
    EXPECT_EQ(User::GetItemAmount(Const::XmasHasNewChar), 1);
}

TEST(XmasLetters, TheStripIgnoresNamesItHasNoSlotForAndEndsWithItsScreen) {
    Letters room({});
    SupportItems& pickup = *room.Pickups()[0];
    // One name has the right ending but an unknown letter, one has no such ending, and one merely
    // ends in a valid name, so matching the tail alone would wrongly accept it.
    for (const char* name : {"q_xmas", "Coca", "../x_xmas"}) {
        pickup.SetItemName(name);
        pickup.Apply(*room.player);
        EXPECT_FALSE(User::OwnItem(name)) << name;
    }
    EXPECT_FLOAT_EQ(room.StripAlpha(), 0.0f);

    // A letter pickup without a pop-up still grants its letter.
    auto& bare = room.run.GetWorld().CreateObject("Bare").AddComponent<SupportItems>();
    bare.SetItemName("s_xmas");
    bare.Apply(*room.player);
    EXPECT_TRUE(User::OwnItem("s_xmas"));

    pickup.SetItemName("x_xmas");
    pickup.Apply(*room.player);
    room.Seconds(0.5f);
    // Half a second after the take the strip has faded in and the letter is still popping. The
    // three seconds that follow outlast the rest of the reveal, so a step that kept running would
    // reach a destroyed strip.
    room.run.GetWorld().Destroy(room.flyer->GetObject());  // the level ends mid-reveal
    room.Seconds(3.0f);
    EXPECT_TRUE(User::OwnItem("x_xmas"));
}

// Pictures for a person to look at: a letter group by the player, and the strip popping the new letter in.
TEST(XmasLetters, Pictures) {
    Letters room({"x", "a"});
    auto& camera = room.run.GetWorld().CreateObject("Camera").AddComponent<engine::Camera>();
    camera.GetObject().SetLocalPosition({7, 6.5f, -10});
    camera.SetOrthographicSize(3.2f);
    camera.SetClearColor(engine::Color(0.12f, 0.09f, 0.24f, 1));
    engine::Renderer::Current().SetScreenSize({540, 960});
    room.player->GetObject().SetWorldPosition({4.5f, 4.5f, 0});  // beside the letters, not on one
    room.Seconds(0.5f);
    const char* folder = std::getenv("NL_SCREEN_SHOT_DIR");
    const std::filesystem::path dir = folder ? folder : std::filesystem::temp_directory_path();
    std::string error;
    ASSERT_TRUE(engine::Renderer::Current().Screenshot((dir / "letters_group.png").string(), error)) << error;
    // The player stands clear of the letters, so the take is made by hand; 0.55 s later the strip
    // is visible and the letter is partway through its pop.
    room.Pickups()[1]->Apply(*room.player);
    room.Seconds(0.55f);
    ASSERT_TRUE(engine::Renderer::Current().Screenshot((dir / "letters_strip.png").string(), error)) << error;
}

}  // namespace
}  // namespace game
