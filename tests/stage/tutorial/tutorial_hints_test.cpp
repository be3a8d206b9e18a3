#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/content/scene_builder.h"
#include "engine/core/object.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/renderer.h"
#include "foundation/bus/services_dispatch.h"
#include "gameplay/level/gameplay_service.h"
#include "stage/stage_content_run.h"
#include "stage/tutorial/tutorial_step.h"

namespace game {
namespace {

std::filesystem::path ShotDir() {
    const char* folder = std::getenv("NL_SCREEN_SHOT_DIR");
    return folder ? folder : std::filesystem::temp_directory_path();
}

// The authored steps the level screen plays, by the names it plays them under: each is found, starts hidden, and
// shows its hint when played. The pictures show them over a dark level for a person to look at.
TEST(TutorialHints, TheLevelScreensStepsShowTheirHints) {
    test::StageContentRun t;
    engine::Renderer::Current().SetScreenSize({540, 960});
    auto& camera = t.run.GetWorld().CreateObject("Camera").AddComponent<engine::Camera>();
    camera.SetClearColor(engine::Color(0.1f, 0.08f, 0.2f, 1));
    const struct {
        const char* file;
        const char* name;
        const char* hint;
    } steps[] = {
        {"drag_to_move", "DragToMove", "Safe/Hint"},
        {"hunter_tut", "HunterTut", "Safe/Hint"},
        {"hide_in_phase", "HideInPhaseTut", "Safe/Text"},
        {"hunter_in_phase", "HunterInPhaseTut2", "Safe/Text"},
        {"run", "RunTut", "Safe/Burst"},
        {"flying", "You're flying", "Safe/Banner"},
    };
    for (const auto& s : steps) {
        engine::Object* root = engine::Instantiate(std::string("templates/tutorial/") + s.file);
        ASSERT_TRUE(root) << s.file;
        TutorialStep* step = TutorialStep::Find(s.name);
        ASSERT_TRUE(step) << s.name;
        engine::Object* hint = root->FindChild(s.hint);
        ASSERT_TRUE(hint) << s.file;
        EXPECT_FALSE(hint->ActiveSelf()) << s.file;
        step->Play();
        // The in-phase texts show with the Hide phase.
        GameplayService hide = GameplayService::Make(GameplayService::ChangePhase);
        hide.phase = E_Phase::Hide;
        hide.intParam = 1;
        ServicesDispatch::Execute(hide);
        for (int i = 0; i < 12; ++i)
            t.run.Frame(1.0 / 30.0);
        EXPECT_TRUE(hint->ActiveSelf()) << s.file;
        std::string error;
        const std::string file = std::string("tutorial_") + s.file + ".png";
        ASSERT_TRUE(engine::Renderer::Current().Screenshot((ShotDir() / file).string(), error)) << error;
        t.run.GetWorld().Destroy(*root);
        t.run.Frame(1.0 / 30.0);
    }
}

}  // namespace
}  // namespace game
