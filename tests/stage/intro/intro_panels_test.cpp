/*
 * Plays each authored intro template from start to end over a green backdrop and checks that it
 * covers the backdrop, has the animations it needs and lasts as long as expected. The fixture sets
 * up the screen, a camera and the audio control; the test then creates the template, finds its
 * panel by name, starts Show and steps frames up to four moments. At each one it saves a picture
 * and samples a corner pixel. The suite at the end supplies one set of values for each intro.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

#include "engine/content/scene_builder.h"
#include "engine/core/object.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/renderer.h"
#include "engine/gfx/texture.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "engine/time/clock.h"
#include "presentation/audio/audio_control.h"
#include "stage/intro/mode_shower.h"
#include "stage/stage_content_run.h"

namespace game {
namespace {

std::filesystem::path ShotDir() {
    const char* folder = std::getenv("NL_SCREEN_SHOT_DIR");
    return folder ? folder : std::filesystem::temp_directory_path();
}

// `file` picks the template and the picture names, `name` is what the panel registers under and
// also names the test case, and `length` is the expected running time in seconds.
struct Panel {
    const char* file;
    const char* name;
    const char* startAnim;
    float length;
};
// GoogleTest finds this by argument lookup and prints the panel's name in its messages instead of
// the raw bytes of the struct.
void PrintTo(const Panel& panel, std::ostream* out) {
    *out << panel.name;
}

struct IntroPanels : ::testing::TestWithParam<Panel> {
    IntroPanels() {
        engine::Renderer::Current().SetScreenSize({540, 960});
        auto& camera = t.run.GetWorld().CreateObject("Camera").AddComponent<engine::Camera>();
        camera.SetClearColor(engine::Color(0.2f, 0.6f, 0.2f, 1));  // the level behind, in a colour the shield hides
        t.run.GetWorld().CreateObject("Audio").AddComponent<AudioControl>();
    }
    test::StageContentRun t;
};

// Each authored intro registers under its name, hides until shown, covers the level while it plays, and its
// figure knows the animations the intro plays on it. Pictures at four moments go to the screenshot folder.
TEST_P(IntroPanels, PlayOverTheLevelWithTheirFigure) {
    const Panel& p = GetParam();
    engine::Object* root = engine::Instantiate(std::string("templates/intro/") + p.file);
    ASSERT_TRUE(root);
    // Works only once the template has been created, as that is when the panel registers itself.
    ModeShower* panel = ModeShower::Find(p.name);
    ASSERT_TRUE(panel);
    EXPECT_FALSE(root->ActiveSelf());

    auto* figure = root->FindChild("Stage/Character/Figure")->GetComponent<engine::SkeletonGraphic>();
    ASSERT_TRUE(figure && figure->GetSkeleton());
    const auto& data = *figure->GetSkeleton()->Data();
    for (const char* anim : {"hunt_idle", "hunt_run", "run", "idle"})
        EXPECT_TRUE(data.FindAnimation(anim)) << anim;

    const double start = engine::Time::Now();
    engine::Task<> show = panel->Show();
    int shot = 0;
    for (float at : {0.25f, 0.9f, 2.3f, p.length - 0.35f}) {
        // Steps until the moment is reached, so a picture can be up to one frame, a thirtieth of a
        // second, late.
        while (engine::Time::Now() - start < at)
            t.run.Frame(1.0 / 30.0);
        std::string error;
        const std::string file = std::string("intro_") + p.file + "_" + std::to_string(shot++) + ".png";
        ASSERT_TRUE(engine::Renderer::Current().Screenshot((ShotDir() / file).string(), error)) << error;
        auto image = engine::Renderer::Current().Capture();
        ASSERT_TRUE(image);
        // The backdrop has a green of 0.6, so a corner under 0.3 means that the panel covers it.
        const engine::Color corner = image->GetPixel(4, 4);
        EXPECT_LT(corner.g, 0.3f) << "the level shows through at " << at;
        // `shot` has already been raised for this picture, so 2 means the second moment, at 0.9 s.
        if (shot != 2) continue;
        // The whole panel at the shortest and the tallest phone shapes too.
        for (const auto& [shape, size] :
             {std::pair{"3x4", glm::ivec2(540, 720)}, std::pair{"9x21", glm::ivec2(540, 1260)}}) {
            engine::Renderer::Current().SetScreenSize(size);
            // A frame of no length applies the new screen size without moving the intro on, so
            // both shapes show the same moment.
            t.run.Frame(0.0);
            const std::string sized = std::string("intro_") + p.file + "_" + shape + ".png";
            ASSERT_TRUE(engine::Renderer::Current().Screenshot((ShotDir() / sized).string(), error)) << error;
        }
        engine::Renderer::Current().SetScreenSize({540, 960});
    }
    // The limit of 6 s ends the loop even if the intro never finishes; the next check then fails.
    while (!show.IsDone() && engine::Time::Now() - start < 6.0)
        t.run.Frame(1.0 / 30.0);
    EXPECT_TRUE(show.IsDone());
    EXPECT_NEAR(engine::Time::Now() - start, p.length, 0.1);
}

// The generator uses the panel's name as the test suffix, so names must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(Authored, IntroPanels,
                         ::testing::Values(Panel{"hide", "Hide", "idle", 3.3f}, Panel{"hard", "Hard", "idle", 4.1f},
                                           Panel{"hunter", "Hunter", "hunt_idle", 3.3f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
