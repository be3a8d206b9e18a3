// The running level's reactions: the lights over the preparation, walls on a flight, the red overlay, steering.
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/light/light.h"
#include "engine/light/shadow_caster.h"
#include "engine/ui/layout/rect_transform.h"
#include "engine/ui/widgets/image.h"
#include "foundation/bus/services_dispatch.h"
#include "foundation/registry/ostra_container.h"
#include "gameplay/level/gameplay_service.h"
#include "gameplay/player/player.h"
#include "gameplay/stage/stage_object.h"
#include "level/level_run.h"
#include "presentation/audio/audio_control.h"

namespace {

using game::GameplayService;
using level_test::LevelRun;

// Both payload fields are filled whatever the command, so a caller gives only the one its command
// reads. The tests below look at the result straight after Send with no frame in between, so they
// count on the receivers running inside Execute.
void Send(const char* command, bool on = false, game::E_Phase phase = game::E_Phase::Notset) {
    GameplayService message = GameplayService::Make(command);
    message.geneBool = on;
    message.phase = phase;
    game::ServicesDispatch::Execute(message);
}

TEST(LevelSession, TheLightsFailAsThePreparationEnds) {
    LevelRun t;
    std::vector<std::string> sounds;
    // The callback holds a reference to the sounds vector, so the vector is declared first and
    // outlives this local.
    auto listening = game::AudioControl::Played().Subscribe([&](const std::string& clip) { sounds.push_back(clip); });
    auto* level = t.Open();
    ASSERT_TRUE(level);
    auto* cycle = level->GetObject().GetScene().Root(0).GetComponentInChildren<engine::GlobalLight>(true);
    // The first lookup covers root 0 with its children. This fallback runs only when that found
    // nothing, and it asks each root itself, not its children, stopping at the first light.
    for (size_t i = 0; !cycle && i < level->GetObject().GetScene().RootCount(); ++i)
        cycle = level->GetObject().GetScene().Root(i).GetComponent<engine::GlobalLight>();
    ASSERT_TRUE(cycle);
    auto* splash = level->GetObject().FindDescendant("Splash")->GetComponent<engine::Image>();
    ASSERT_TRUE(t.UntilPlaying());
    t.Seconds(1.0);
    EXPECT_FLOAT_EQ(cycle->Intensity(), 1.0f) << "lit while the preparation starts";
    EXPECT_LT(splash->GetColor().a, 0.05f);
    t.Seconds(7.2);  // 8.2 s of the 10 s preparation: the lights stutter
    EXPECT_TRUE(splash->GetObject().ActiveSelf());
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Power outage"), 1);
    // Together with the waits above this makes 10.7 s, 0.7 s past the end of the ten-second
    // preparation. That is why the splash must be gone and the phase must be Hide.
    t.Seconds(2.5);
    EXPECT_FALSE(splash->GetObject().ActiveSelf());
    EXPECT_NEAR(cycle->Intensity(), 0.1f, 1e-4f) << "the stage's own darkness";
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Power outage"), 1) << "once";
    EXPECT_EQ(level->Phase(), game::E_Phase::Hide);
}

TEST(LevelSession, TheBedPlaysThroughThePreparationAndTheChaseFromTheHidePhase) {
    LevelRun t;
    ASSERT_TRUE(t.Open());
    ASSERT_TRUE(t.UntilPlaying());
    game::AudioControl* audio = game::AudioControl::Instance();
    ASSERT_TRUE(audio);
    using Category = game::AudioControl::Category;
    using State = game::AudioControl::State;
    // A clip without an entry reads as Free. The checks after the end therefore hold both for an
    // entry that was stopped and for one that has been given up.
    const auto state = [&](const char* clip, Category category) {
        const auto* entry = audio->FindEntry(game::AudioControl::EntryName(clip, category));
        return entry ? entry->state : State::Free;
    };
    t.Frame();
    EXPECT_EQ(state("Normal", Category::Bgm), State::Playing);
    t.Seconds(10.5);  // into the hide phase
    EXPECT_EQ(state("Normal", Category::Bgm), State::Pause);
    // The chase is looked up under Sfx although its clip name begins with BGM. The entry name is
    // made from clip and category together, so asking under Bgm would be asking for another entry.
    EXPECT_EQ(state("BGM phase 2", Category::Sfx), State::Playing);
    GameplayService end = GameplayService::Make(GameplayService::Result);
    game::ServicesDispatch::Execute(end);
    t.Frame();
    EXPECT_NE(state("BGM phase 2", Category::Sfx), State::Playing);
    EXPECT_NE(state("Normal", Category::Bgm), State::Playing);
    EXPECT_NE(state("Normal", Category::Bgm), State::Pause) << "stopped, not left to resume";
}

TEST(LevelSession, FlyingOverWallsLetsTheTorchThroughThem) {
    LevelRun t;
    ASSERT_TRUE(t.Open());
    t.Seconds(2.0);
    game::OstraObject* walls = game::OstraObject::Find("Walls_Stage1");
    ASSERT_TRUE(walls);
    auto* caster = walls->GetObject().GetComponent<engine::ShadowCaster>();
    ASSERT_TRUE(caster);
    // A wall entered without its light collider is named in the log and skipped.
    engine::Object& bare = t.run.GetWorld().CreateObject("BareWall");
    // This object has an OstraObject but no ShadowCaster. It has to exist before the message goes
    // out, and the real wall must still be switched with it present.
    bare.AddComponent<game::OstraObject>();
    Send(GameplayService::MoveThroughWall, true);
    EXPECT_FALSE(caster->Enabled());
    EXPECT_TRUE(t.log.Contains("LightTilemapCollider2D not found on wall BareWall"));
    Send(GameplayService::MoveThroughWall, false);
    EXPECT_TRUE(caster->Enabled());
}

TEST(LevelSession, TheRedOverlayShowsOnlyInTheAngryPhase) {
    LevelRun t;
    auto* level = t.Open();
    ASSERT_TRUE(level);
    t.Seconds(2.0);
    engine::Object* red = level->GetObject().FindDescendant("BloodScreen");
    ASSERT_TRUE(red);
    // Angry comes twice to show that the overlay returns after being hidden. Notset comes last, so
    // leaving Angry for a phase other than Hide is covered too.
    for (auto [phase, shown] : {std::pair{game::E_Phase::Angry, true}, std::pair{game::E_Phase::Hide, false},
                                std::pair{game::E_Phase::Angry, true}, std::pair{game::E_Phase::Notset, false}}) {
        Send(GameplayService::ChangePhase, false, phase);
        EXPECT_EQ(red->ActiveSelf(), shown) << game::EnumName(phase);
        // The level takes over the phase the message carries, even when play has not led up to it.
        EXPECT_EQ(level->Phase(), phase);
    }
}

TEST(LevelSession, TheStickSteersThePlayerOnlyWhilePlaying) {
    LevelRun t;
    auto* level = t.Open();
    ASSERT_TRUE(level);
    auto* player = game::StageObject::FindByName<game::Player>("Player");
    ASSERT_TRUE(player);
    engine::Input& input = t.run.GetInput();
    // The deflection has length 1, since 0.36 + 0.64 = 1, so limiting it to unit length would
    // leave the expected numbers unchanged. It stays set from here on and must take effect once
    // play begins, without the stick being moved again.
    input.SetStickAxis({0.6f, 0.8f});
    t.Seconds(0.2);  // not yet playing
    EXPECT_EQ(player->MoveDir, glm::vec2(0.0f));
    ASSERT_TRUE(t.UntilPlaying());
    t.Frame();
    EXPECT_NEAR(player->MoveDir.x, 0.6f, 1e-5f);
    EXPECT_NEAR(player->MoveDir.y, 0.8f, 1e-5f);
    // The player was moving at (0.6, 0.8) until now, so an exact zero shows that the tiny
    // deflection clears the old direction instead of leaving it in force.
    input.SetStickAxis({1e-6f, 0.0f});
    t.Frame();
    EXPECT_EQ(player->MoveDir, glm::vec2(0.0f)) << "a deflection this small moves nothing";

    // A finger on the lower screen: the faded shield no longer stands in the way.
    input.PressPointer({270, 750});
    // The press gets a frame of its own, so the move that follows is a drag starting from (270,
    // 750).
    t.Frame();
    input.MovePointer({330, 720});
    t.Frames(2);
    // The drag goes 60 to the right and 30 towards smaller y, which counts as up. Its direction is
    // about (0.89, 0.45), so both bounds leave room. The stick still rests at its negligible
    // deflection and adds nothing.
    EXPECT_GT(player->MoveDir.x, 0.5f);
    EXPECT_GT(player->MoveDir.y, 0.2f);
    input.ReleasePointer({330, 720});
    t.Frames(2);
    EXPECT_EQ(player->MoveDir, glm::vec2(0.0f));
}

}  // namespace

namespace {

// Once the hunt is on in a Hide level, painted captions flicker over it, each spelled by its letters' pictures in
// one of the caption rows, and they are gone with the end of the level.
TEST(LevelSession, TheHuntBringsPaintedScareCaptionsUntilTheEnd) {
    LevelRun t;
    auto* level = t.Open();
    ASSERT_TRUE(level && t.UntilPlaying());
    engine::Object* captions = LevelRun::InLevel("ScareText");
    ASSERT_TRUE(captions);
    // The limit is 720 frames, 12 s at 60 frames a second, which outlasts the ten-second
    // preparation. If the phase never comes, the assertion below fails instead of the loop
    // hanging.
    for (int i = 0; i < 12 * 60 && level->Phase() != game::E_Phase::Hide; ++i)
        t.Frame();
    ASSERT_EQ(level->Phase(), game::E_Phase::Hide);
    int shownLetters = 0;
    // The search ends with the first frame that shows a letter, but both rows of that frame are
    // counted. The bounds of 4 and 5 therefore allow a single caption: one in each row would give
    // at least 8.
    for (int i = 0; i < 3 * 60 && shownLetters == 0; ++i) {
        t.Frame();
        for (const char* row : {"CaptionHigh", "CaptionLow"}) {
            engine::Object* group = captions->FindChild(row);
            ASSERT_TRUE(group) << row;
            if (!group->ActiveInHierarchy()) continue;
            for (const engine::Image* letter : group->GetComponentsInChildren<engine::Image>(false)) {
                ASSERT_TRUE(letter->GetSprite()) << row;
                EXPECT_GT(letter->GetObject().GetComponent<engine::RectTransform>()->SizeDelta().y, 100.0f)
                    << "drawn at the picture's own size";
                ++shownLetters;
            }
        }
    }
    EXPECT_GE(shownLetters, 4) << "the shortest caption has four letters";
    EXPECT_LE(shownLetters, 5);
    Send(GameplayService::Result, true);
    // No frame is run after the message, so the captions must be switched off while it is being
    // handled.
    EXPECT_FALSE(captions->ActiveSelf());
}

}  // namespace
