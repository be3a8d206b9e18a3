// The end of a level: the catch, the loss decision, the revive, the result step and its rules.
#include "level/end/level_end.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <limits>

#include "engine/core/object.h"
#include "foundation/bus/services_dispatch.h"
#include "gameplay/enemy/enemy.h"
#include "gameplay/level/gameplay_service.h"
#include "gameplay/player/player.h"
#include "gameplay/profile/user.h"
#include "gameplay/stage/stage_object.h"
#include "level/level_run.h"
#include "presentation/audio/audio_control.h"
#include "support/has_value.h"

namespace {

using game::E_GameState;
using game::GameplayService;
using game::LevelEnd;
using game::ServicesDispatch;
using game::User;
using level_test::LevelRun;

// The level handles the message before this returns, so a test may read the new state on the next
// line. For Result, `geneBool` tells whether the level was won.
void Send(const char* command, bool geneBool = false, std::string geneStr = {}) {
    GameplayService message = GameplayService::Make(command);
    message.geneBool = geneBool;
    message.geneStr = std::move(geneStr);
    ServicesDispatch::Execute(message);
}

/// A level of the stage `stageId` opened and played until `seconds` after it became Playing.
game::GameplayController* Playing(LevelRun& t, int stageId = 1, double seconds = 0.5) {
    // The stage has to be chosen before opening, since the level takes it from the profile. Null
    // means the level did not open or did not reach Playing, so callers assert on the result.
    User::SetStageId(stageId);
    game::GameplayController* level = t.Open();
    if (!level || !t.UntilPlaying()) return nullptr;
    t.Seconds(seconds);
    return level;
}

// The new-game count rises only on the wrap: 29 of 30 goes to 30 with the count unchanged, 30 of
// 30 goes to 1 with one more. The last case shows that the end comes from `max`, not from a fixed
// 30.
TEST(LevelEndRules, AWinAdvancesTheStageAndWrapsAfterTheLast) {
    const struct {
        int stageId, newGame, max;
        int nextStage, nextNewGame;
    } cases[] = {{1, 0, 30, 2, 0}, {29, 0, 30, 30, 0}, {30, 0, 30, 1, 1}, {30, 2, 30, 1, 3}, {7, 0, 7, 1, 1}};
    for (const auto& c : cases) {
        const LevelEnd::Advance next = LevelEnd::AdvanceStage(c.stageId, c.newGame, c.max);
        EXPECT_EQ(next.stageId, c.nextStage) << c.stageId;
        EXPECT_EQ(next.newGame, c.nextNewGame) << c.stageId;
    }
}

// The rule sees only the id after the result, so stage 2 asks when won (id 3) but not when lost
// (id 2).
TEST(LevelEndRules, TheInterstitialStepComesFromTheThirdStageOn) {
    // A win at stage 1 or 2 leaves stage id 2 or 3, a loss keeps the id; a win at the last stage wraps to 1.
    const struct {
        const char* what;
        int stageIdAfter;
        bool asks;
    } cases[] = {{"win at 1", 2, false},
                 {"win at 2", 3, true},
                 {"loss at 2", 2, false},
                 {"loss at 3", 3, true},
                 {"win at M", LevelEnd::AdvanceStage(30, 0, 30).stageId, false}};
    for (const auto& c : cases)
        EXPECT_EQ(LevelEnd::AsksInterstitial(c.stageIdAfter), c.asks) << c.what;
}

// A draw gives only a direction, scaled to length ten. For the player at (9, 2), (1, 0) becomes
// (10, 0), about 2.2 away, and (0.5, 0.5) becomes (7.07, 7.07), about 5.4 away. The third becomes
// (-10, 0), about 19 away, and is taken.
TEST(LevelEndRules, TheReviveCentreIsRedrawnUntilItIsFarFromThePlayer) {
    // Draws come in turn; the centre is always ten units from the world origin.
    std::vector<glm::vec2> draws;
    size_t next = 0;
    // Starts over when the list runs out, so a search that finds nothing can go on to its own
    // limit.
    auto draw = [&] { return draws[next++ % draws.size()]; };

    draws = {{1, 0}, {0.5f, 0.5f}, {-0.2f, 0}};  // the first two lie near a player standing at (9, 2)
    next = 0;
    auto centre = LevelEnd::ReviveSearchCentre({9, 2, 0}, draw);
    ASSERT_HAS_VALUE(centre);
    EXPECT_NEAR(centre->x, -10.0f, 1e-5f);
    EXPECT_NEAR(centre->y, 0.0f, 1e-5f);
    EXPECT_EQ(next, 3u);

    // A player at the origin is exactly ten from every centre: no draw is far enough, and the search gives up.
    next = 0;
    // The distance must be more than ten, not equal to it. The search ends after ReviveDraws draws
    // with an empty result instead of looping on.
    EXPECT_FALSE(LevelEnd::ReviveSearchCentre({0, 0, 0}, draw));
    EXPECT_EQ(next, static_cast<size_t>(LevelEnd::ReviveDraws));
}

// Both messages arrive before a frame has run. The first already closes the level, so the second
// neither moves the stage on to 3 nor repeats the analytics.
TEST(LevelEnd, TwoResultsAdvanceTheStageOnce) {
    LevelRun t;
    auto* level = Playing(t);
    ASSERT_TRUE(level);
    Send(GameplayService::Result, true);
    Send(GameplayService::Result, true);
    t.Seconds(1.0);
    EXPECT_EQ(level->State(), E_GameState::Result);
    EXPECT_EQ(User::StageId(), 2);
    EXPECT_EQ(t.Count("fb:level_end"), 1);
    EXPECT_EQ(t.Count("fb:gameplay_win"), 1);
    EXPECT_EQ(game::GameplayController::From(), "auto") << "the finished result step empties how the level began";
}

TEST(LevelEnd, AfterTheEndNeitherACatchNorALossCounts) {
    LevelRun t;
    auto* level = Playing(t);
    ASSERT_TRUE(level);
    Send(GameplayService::Result, true);
    // Counted after the win, so that the comparison below shows only pauses caused by the late
    // catch and loss.
    const size_t pauses = t.Count("bus:Pause");
    Send(GameplayService::ShowJumpScare);
    Send(GameplayService::CalcuResult);
    t.Seconds(2.0);
    EXPECT_EQ(level->State(), E_GameState::Result);
    EXPECT_EQ(t.Count("bus:Pause"), static_cast<int>(pauses));
    EXPECT_FALSE(level->Session()->canUseRevive);
    EXPECT_EQ(t.Count("fb:gameplay_lose"), 0);
}

// The early catch is dropped, not kept for later: no loss decision has followed by the time the
// level is Playing.
TEST(LevelEnd, ACatchBeforePlayingIsIgnored) {
    LevelRun t;
    auto* level = t.Open();
    ASSERT_TRUE(level);
    t.Seconds(0.1);  // the shield fades: not yet Playing
    ASSERT_EQ(level->State(), E_GameState::SpotLight);
    Send(GameplayService::ShowJumpScare);
    ASSERT_TRUE(t.UntilPlaying());
    EXPECT_EQ(t.Count("bus:CalcuResult"), 0);
}

TEST(LevelEnd, ACatchPlaysTheScareThenMakesTheReviveOffer) {
    LevelRun t;
    auto* level = Playing(t);
    ASSERT_TRUE(level);
    Send(GameplayService::ShowJumpScare);
    EXPECT_EQ(level->State(), E_GameState::Pause);
    engine::Object* face = LevelRun::InLevel("JumpScareFace");
    ASSERT_TRUE(face);
    t.Seconds(0.5);
    EXPECT_TRUE(face->ActiveSelf());
    EXPECT_EQ(t.Count("bus:CalcuResult"), 0);
    t.Seconds(1.2);  // the scare's 1.55 s are over
    EXPECT_FALSE(face->ActiveSelf());
    EXPECT_EQ(t.Count("bus:CalcuResult"), 1);
    // The catch sets the Pause state without sending a Pause message; the first one comes with the
    // loss decision, not before. When() gives -1 for something unheard, so this also fails if no
    // Pause was sent.
    EXPECT_GT(t.When("bus:Pause"), t.When("bus:CalcuResult") - 1e-4f);
    EXPECT_TRUE(level->Session()->canUseRevive);
    EXPECT_EQ(t.Count("bus:Result"), 0) << "the offer is open";
}

TEST(LevelEnd, AHideReviveSendsTheHunterAwayAndGivesTwentySeconds) {
    LevelRun t;
    auto* level = Playing(t, 1, 10.5);  // into the hide phase
    ASSERT_TRUE(level);
    Send(GameplayService::ShowJumpScare);
    t.Seconds(2.0);
    ASSERT_TRUE(level->Session()->canUseRevive);
    // Forgets the first catch, so the sequences and counts below start at the revive.
    t.heard.clear();

    level->Revive();
    EXPECT_EQ(t.Sequence({"bus:Revive", "bus:Resume", "bus:JumpPhase"}),
              (std::vector<std::string>{"bus:Revive", "bus:Resume", "bus:JumpPhase:20"}));
    EXPECT_EQ(level->State(), E_GameState::Playing);
    // The level start counted the first try and the revive counts as another, which makes 2.
    EXPECT_EQ(User::GetStageSave(1)->tryAttemp, 2);
    EXPECT_EQ(User::GetStageSave(1)->revive, 1);
    auto* player = game::StageObject::FindByName<game::Player>("Player");
    auto* enemy = game::StageObject::FindByName<game::Enemy>("Enemy");
    ASSERT_TRUE(player && enemy);
    EXPECT_FLOAT_EQ(player->BoostSpeed(), 1.2f);
    t.Frame();
    // Only x and y are compared; depth plays no part in the distance.
    EXPECT_GT(
        glm::distance(glm::vec2(player->GetObject().WorldPosition()), glm::vec2(enemy->GetObject().WorldPosition())),
        LevelEnd::ReviveDistance);
    // Immortal for 4 s, the door arrow for 5 s.
    engine::Object* doorNav = player->GetObject().FindChild("DoorNav");
    ASSERT_TRUE(doorNav);
    // With the single frame above, the checks fall at about 3.9, 4.1 and 5.1 s after the revive,
    // just around the 4 s and 5 s limits.
    t.Seconds(3.9);
    EXPECT_TRUE(player->Has(game::Player::E_State::Immortal));
    EXPECT_TRUE(doorNav->ActiveSelf());
    t.Seconds(0.2);
    EXPECT_FALSE(player->Has(game::Player::E_State::Immortal));
    t.Seconds(1.0);
    EXPECT_FALSE(doorNav->ActiveSelf());

    // A second catch loses at once: no second offer.
    Send(GameplayService::ShowJumpScare);
    // Long enough for the 1.55 s scare to finish and the result to follow.
    t.Seconds(2.0);
    EXPECT_EQ(t.Count("bus:Result"), 1);
    EXPECT_EQ(level->State(), E_GameState::Result);
    EXPECT_EQ(t.Count("fb:gameplay_lose"), 1);
}

TEST(LevelEnd, ACollectReviveNeitherMovesTheHunterNorAddsTime) {
    LevelRun t;
    auto* level = Playing(t, 5, 8.5);
    ASSERT_TRUE(level);
    auto* enemy = game::StageObject::FindByName<game::Enemy>("Enemy");
    ASSERT_TRUE(enemy);
    // Goes straight to the loss decision without the scare. The hunter's position is taken after
    // it, so only the revive and one frame can change it.
    Send(GameplayService::CalcuResult);
    const glm::vec3 before = enemy->GetObject().WorldPosition();
    t.heard.clear();
    level->Revive();
    t.Frame();
    EXPECT_EQ(t.Count("bus:Revive"), 1);
    EXPECT_EQ(t.Sequence({"bus:JumpPhase"}).size(), 0u);
    // Half a unit leaves room for the hunter's own step in that frame, but not for being sent
    // away.
    EXPECT_LT(glm::distance(enemy->GetObject().WorldPosition(), before), 0.5f);
}

TEST(LevelEnd, AReviveAtTheTopOfTheCountsKeepsThemThere) {
    LevelRun t;
    // A stored profile may hold any 32-bit count: the revive must not wrap either round to negative. (The level
    // start takes the tries to the top.)
    const std::shared_ptr<game::StageSave> save = User::FindStageSaveByStageDisplay(1);
    // One below the top, because opening the level adds a try. The revive then meets both counts
    // at their maximum and has to leave them there.
    save->tryAttemp = std::numeric_limits<int>::max() - 1;
    save->revive = std::numeric_limits<int>::max();
    auto* level = Playing(t, 1, 1.5);
    ASSERT_TRUE(level);
    ASSERT_EQ(save->tryAttemp, std::numeric_limits<int>::max());
    level->Revive();
    EXPECT_EQ(level->State(), E_GameState::Playing);
    EXPECT_EQ(User::GetStageSave(1)->tryAttemp, std::numeric_limits<int>::max());
    EXPECT_EQ(User::GetStageSave(1)->revive, std::numeric_limits<int>::max());
    // Still past two tries: the skip offer stays up.
    engine::Object* skip = level->GetObject().FindDescendant("Skip");
    ASSERT_TRUE(skip);
    EXPECT_TRUE(skip->ActiveSelf());
}

TEST(LevelEnd, ALossRunsTheBloodThenHandsOverWithoutAdvancing) {
    LevelRun t;
    std::vector<std::string> sounds;
    // Subscribed before the level opens and declared after `sounds`, so the callback does not
    // outlive the vector.
    auto listening = game::AudioControl::Played().Subscribe([&](const std::string& clip) { sounds.push_back(clip); });
    auto* level = Playing(t);
    ASSERT_TRUE(level);
    engine::Object* blood = LevelRun::InLevel("Blood");
    ASSERT_TRUE(blood);
    Send(GameplayService::Result, false);
    t.Seconds(0.5);
    EXPECT_TRUE(blood->ActiveSelf());
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "BloodFall"), sounds.end());
    auto* image = blood->GetComponent<engine::Image>();
    ASSERT_TRUE(image && image->GetMaterial());
    // A value strictly between the bounds shows the effect is still running after half a second;
    // two seconds later it rests at its end value, 80.
    const float midway = image->GetMaterial()->GetFloat("_EffectTime");
    EXPECT_GT(midway, 5.0f);
    EXPECT_LT(midway, 75.0f);
    t.Seconds(2.0);
    EXPECT_FLOAT_EQ(image->GetMaterial()->GetFloat("_EffectTime"), 80.0f);
    // A loss keeps the stage, so the same one is played again.
    EXPECT_EQ(User::StageId(), 1);
    EXPECT_EQ(t.Count("fb:gameplay_lose_stage_1"), 1);
}

// A skip moves on to stage 2 just as a win does. The mark is looked up under stage 1, the stage
// skipped, as the current id has already changed.
TEST(LevelEnd, SkipMarksTheStageSaveAndWins) {
    LevelRun t;
    auto* level = Playing(t);
    ASSERT_TRUE(level);
    level->Skip();
    t.Seconds(0.5);
    EXPECT_TRUE(User::GetStageSave(1)->skip);
    EXPECT_EQ(User::StageId(), 2);
}

}  // namespace
