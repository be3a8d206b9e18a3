// A level whose scene or stage lacks one of the pieces it looks up by name (an intro, a tutorial step, the scare or
// blood sequence, the exit door, the navigation surface) skips what that piece would do and plays on to its
// hand-off.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "foundation/bus/services_dispatch.h"
#include "gameplay/level/gameplay_service.h"
#include "gameplay/level/timeline.h"
#include "gameplay/profile/user.h"
#include "gameplay/stage/stage_object.h"
#include "level/level_run.h"
#include "meta/meta_classes.h"
#include "presentation/screens/manager.h"

namespace {

using game::E_GameState;
using game::GameplayService;
using game::User;
using game::Vx::View::Manager;
using level_test::LevelRun;

struct MissingRun : LevelRun {
    MissingRun() : LevelRun([](engine::Registry& registry) { game::RegisterMetaClasses(registry); }) {}
    /// Destroys the object of that name in the level screen's scene, or the stage object of that name.
    bool Remove(const std::string& name) {
        engine::Object* object = InLevel(name);
        if (!object)
            if (game::StageObject* staged = game::StageObject::FindByName(name)) object = &staged->GetObject();
        if (!object) return false;
        run.GetWorld().Destroy(*object);
        Frame();
        return true;
    }
    bool Until(const std::function<bool()>& done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i)
            Frame();
        return done();
    }
    static bool ResultOnTop() {
        auto* top = Manager::TopController();
        return top && top->SceneName() == "Result";
    }
};

void Send(const char* command, bool geneBool = false, std::string geneStr = {}) {
    GameplayService message = GameplayService::Make(command);
    message.geneBool = geneBool;
    message.geneStr = std::move(geneStr);
    game::ServicesDispatch::Execute(message);
}

TEST(LevelMissingPieces, TheLevelStartsWithoutItsIntroAndHints) {
    MissingRun t;
    auto* level = t.Open();
    ASSERT_TRUE(level);
    for (const char* piece : {"Hide", "DragToMove", "HideInPhaseTut", "RunTut"})
        ASSERT_TRUE(t.Remove(piece)) << piece;
    ASSERT_TRUE(t.UntilPlaying(3.0)) << "no 3.3 s intro to wait for";
    ASSERT_TRUE(t.Until([&] { return level->Phase() == game::E_Phase::Hide; }, 12.0));
    t.Seconds(0.5);
    EXPECT_EQ(level->State(), E_GameState::Playing);
    EXPECT_TRUE(t.Errors().empty()) << t.Errors().front();
}

TEST(LevelMissingPieces, EachEndOfTheLevelGoesOnWithoutItsPiece) {
    const struct {
        const char* piece;
        std::function<void(game::GameplayController&)> end;
        bool win;
    } cases[] = {
        {"BloodSequence", [](game::GameplayController& level) { level.DebugLose(); }, false},
        {"ExitDoor", [](game::GameplayController&) { Send(GameplayService::Result, true, "ReachDoor"); }, true},
        // The hunt begins without a surface to rebuild for it; the level ends as usual.
        {"NavMeshSurface", [](game::GameplayController& level) { level.DebugWin(); }, true},
    };
    for (const auto& c : cases) {
        MissingRun t;
        auto* level = t.Open();
        ASSERT_TRUE(level && t.UntilPlaying()) << c.piece;
        ASSERT_TRUE(t.Remove(c.piece)) << c.piece;
        if (std::string(c.piece) == "NavMeshSurface")
            ASSERT_TRUE(t.Until([&] { return level->Phase() == game::E_Phase::Hide; }, 12.0));
        t.Seconds(1.5);
        c.end(*level);
        ASSERT_TRUE(t.Until(MissingRun::ResultOnTop, 10.0)) << c.piece;
        EXPECT_EQ(t.Count(c.win ? "fb:gameplay_win" : "fb:gameplay_lose"), 1) << c.piece;
        EXPECT_EQ(User::StageId(), c.win ? 2 : 1) << c.piece;
    }
}

TEST(LevelMissingPieces, WithoutTheScareACatchDecidesTheLossAtOnce) {
    MissingRun t;
    auto* level = t.Open();
    ASSERT_TRUE(level && t.UntilPlaying());
    ASSERT_TRUE(t.Remove("JumpScareSequence"));
    Send(GameplayService::ShowJumpScare);
    EXPECT_EQ(t.Count("bus:CalcuResult"), 1) << "in the same frame as the catch";
    EXPECT_TRUE(level->Session()->canUseRevive);
    ASSERT_TRUE(t.Until(
        [] {
            auto* top = Manager::TopController();
            return top && top->SceneName() == "IngamePopup";
        },
        3.0));
}

}  // namespace
