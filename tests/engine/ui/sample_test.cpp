#include <gmock/gmock.h>

#include <cstdlib>

#include "engine/content/scene_builder.h"
#include "engine/core/log.h"
#include "engine/ui/widgets/selectable.h"
#include "engine/ui/widgets/toggle.h"
#include "ui_fixture.h"

namespace {

using uitest::Ui;

// The sample menu is authored as a scene file: a title banner, a panel with two chunky buttons, a toggle, a
// slider and a scrolling grid of skins. It must build without a complaint, route taps to its controls, and draw.
TEST_F(Ui, TheSampleMenuBuildsFromItsSceneFileAndDraws) {
    engine::LogCapture log;
    engine::BuiltRoots built = engine::BuildFromFile(run.GetWorld(), "scenes/sample_menu");
    ASSERT_TRUE(built.Ok()) << built.error;
    for (engine::Object* root : built.roots)
        run.GetWorld().AddToScene(*root, run.GetWorld().ActiveScene());
    Frame();

    engine::Object* menu = built.roots[1];
    engine::Object* play = menu->FindDescendant("Play");
    engine::Object* sound = menu->FindDescendant("Sound");
    ASSERT_TRUE(play && sound);
    int plays = 0;
    auto subscription = play->GetComponent<engine::Button>()->clicked.Subscribe([&] { ++plays; });
    const glm::vec2 playAt = play->GetComponent<engine::RectTransform>()->ScreenRect().Center();
    Tap(playAt);
    EXPECT_EQ(plays, 1);
    auto* toggle = sound->GetComponent<engine::Toggle>();
    ASSERT_TRUE(toggle->IsOn());
    Tap(sound->GetComponent<engine::RectTransform>()->ScreenRect().Center());
    EXPECT_FALSE(toggle->IsOn());
    Tap(sound->GetComponent<engine::RectTransform>()->ScreenRect().Center());

    const char* folder = std::getenv("NL_UI_SHOT_DIR");
    const std::filesystem::path shot =
        std::filesystem::path(folder ? folder : std::filesystem::temp_directory_path().string()) / "ui_sample.png";
    std::string error;
    ASSERT_TRUE(renderer.Screenshot(shot.string(), error)) << error;
    EXPECT_TRUE(std::filesystem::exists(shot));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);

    // The Play button is drawn in its warm colour where it was tapped.
    auto image = Capture();
    ASSERT_TRUE(image);
    const glm::ivec4 face = Probe(*image, playAt + glm::vec2(120, -30));
    EXPECT_GT(face.r, 200);
    EXPECT_LT(face.b, 120);
}

}  // namespace
