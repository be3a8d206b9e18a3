#include <gtest/gtest.h>

#include <filesystem>

#include "engine/gfx/texture.h"
#include "engine/ui/layout/rect_transform.h"
#include "lumatra_fixture.h"

namespace {

using game::Lumatra::ScenesManager::Manager;
using lumatra_test::LumatraScreens;

// The template screen, then its popup over it, at the tall, the taller and the wide phone shape. The pictures go to
// NL_SCREEN_SHOT_DIR (or the temporary folder) for a person to look at; the test checks that the popup's shield
// dims the screen below and that its panel settled at full size in the middle.
TEST_F(LumatraScreens, TheTemplateScreenAndItsPopupDraw) {
    const char* folder = std::getenv("NL_SCREEN_SHOT_DIR");
    const std::filesystem::path dir = folder ? folder : std::filesystem::temp_directory_path().string();
    for (const auto& [suffix, size] :
         {std::pair{"9x16", glm::ivec2(540, 960)}, std::pair{"9x21", glm::ivec2(540, 1260)},
          std::pair{"3x4", glm::ivec2(720, 960)}}) {
        engine::Renderer::Current().SetScreenSize(size);
        Manager::Load("Template");
        ASSERT_TRUE(FramesUntil(
            [&] { return Manager::MainController() && ShieldState() == decltype(ShieldState())::SHIELD_OFF; }));
        Frames(20);
        std::string error;
        const std::string plain = (dir / (std::string("template_") + suffix + ".png")).string();
        ASSERT_TRUE(engine::Renderer::Current().Screenshot(plain, error)) << error;
        auto before = engine::Renderer::Current().Capture();

        bool shown = false;
        Manager::Add("PopupTemplate", {}, [&] { shown = true; });
        ASSERT_TRUE(FramesUntil([&] { return shown; }));
        Frames(2);
        const std::string popup = (dir / (std::string("popup_template_") + suffix + ".png")).string();
        ASSERT_TRUE(engine::Renderer::Current().Screenshot(popup, error)) << error;
        auto after = engine::Renderer::Current().Capture();
        ASSERT_TRUE(before && after);
        const engine::Color was = before->GetPixel(10, size.y - 10), now = after->GetPixel(10, size.y - 10);
        EXPECT_LT(now.r + now.g + now.b, 0.8f * (was.r + was.g + was.b)) << "the corner is dimmed, " << suffix;
        auto* panel =
            Manager::TopController()->GetObject().FindChild("Safe/Panel")->GetComponent<engine::RectTransform>();
        EXPECT_FLOAT_EQ(panel->Scale().x, 1.0f);
        Manager::Close(*Manager::TopController());
        ASSERT_TRUE(FramesUntil(
            [&] { return Manager::OpenScreens().size() == 1 && !run.GetWorld().FindScene("PopupTemplate"); }));
    }
}

}  // namespace
