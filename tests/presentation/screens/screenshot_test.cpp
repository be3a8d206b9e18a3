#include <gtest/gtest.h>

#include <filesystem>

#include "engine/gfx/texture.h"
#include "presentation/screens/samples/sample_screens.h"
#include "screens_fixture.h"

namespace {

using game::Vx::View::Manager;
using screens_test::Screens;

// The sample main screen with two popups stacked, drawn at the tall and the taller phone shapes. The pictures go
// to NL_SCREEN_SHOT_DIR (or the temporary folder) for a person to look at; the test checks that each drew the top
// popup's dimmer over the screen below and its panel in the middle.
TEST_F(Screens, TwoStackedPopupsDrawOverTheMainScreen) {
    const char* folder = std::getenv("NL_SCREEN_SHOT_DIR");
    const std::filesystem::path dir = folder ? folder : std::filesystem::temp_directory_path().string();
    for (const auto& [name, size] :
         {std::pair{"screens_9x16.png", glm::ivec2(540, 960)}, std::pair{"screens_9x21.png", glm::ivec2(540, 1260)}}) {
        engine::Renderer::Current().SetScreenSize(size);
        Manager::Load("DTop");
        ASSERT_TRUE(Settle());
        Top<game::DTopController>()->OnButtonTap();
        ASSERT_TRUE(Settle());
        ASSERT_EQ(Manager::stackCount(), 3);
        Frame();
        std::string error;
        ASSERT_TRUE(engine::Renderer::Current().Screenshot((dir / name).string(), error)) << error;
        auto image = engine::Renderer::Current().Capture();
        ASSERT_TRUE(image);
        // Centre: the panel's violet; a top corner: the dimmed night sky, darker than the undimmed one.
        const engine::Color centre = image->GetPixel(size.x / 2, size.y / 2);
        EXPECT_GT(centre.b, centre.g) << name;
        const engine::Color corner = image->GetPixel(8, size.y - 8);
        EXPECT_LT(corner.r + corner.g + corner.b, 0.35f) << name;
        Manager::Load("DGame");  // next size starts from a fresh main screen
        ASSERT_TRUE(Settle());
    }
}

}  // namespace
