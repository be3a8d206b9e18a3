/*
 * Loads ads, shows them, then reads the captured frame back and checks colours at the spots where
 * the network reports its buttons. Three view layouts share the first frame, a second pair is only
 * saved as a picture, and a full-screen ad is followed from its countdown until it can be closed.
 * Button positions come from the live panels, so the checks follow a button wherever its layout
 * puts it.
 */
#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>

#include "ad_run.h"
#include "engine/gfx/texture.h"

namespace {

using sdk::AdLayout;
using sdk::AdScript;
using sdk::AdSpot;
using sdk_test::AdRun;

/// Where the pictures go: NL_SHOTS when set, else the test's temporary folder.
std::filesystem::path ShotDir() {
    const char* dir = std::getenv("NL_SHOTS");
    std::filesystem::path path = dir ? dir : std::filesystem::path(testing::TempDir()) / "ad_panels";
    std::filesystem::create_directories(path);
    return path;
}

glm::ivec3 Pixel(const engine::Texture& image, glm::vec2 at) {
    // Points and picture rows count from opposite ends, so y is flipped: in a picture 960 high, y
    // 700 reads row 259.
    const engine::Color c = image.GetPixel(static_cast<int>(at.x), image.Height() - 1 - static_cast<int>(at.y));
    return glm::ivec3(glm::round(glm::vec3(c.r, c.g, c.b) * 255.0f));
}

/// Some pixel of the row through `at`, 40 pixels either side, is the buttons' amber (the middle holds the word).
bool AmberNear(const engine::Texture& image, glm::vec2 at) {
    // The row is sampled at 41 points and one match is enough. The bounds are strict: (230, 160,
    // 40) passes, (255, 200, 0) fails on its green.
    for (float dx = -40.0f; dx <= 40.0f; dx += 2.0f) {
        const glm::ivec3 c = Pixel(image, at + glm::vec2(dx, 0.0f));
        if (c.r > 220 && c.g > 140 && c.g < 200 && c.b < 90) return true;
    }
    return false;
}

void Save(const std::string& name) {
    std::string error;
    EXPECT_TRUE(engine::Renderer::Current().Screenshot((ShotDir() / name).string(), error)) << error;
}

// Every layout is drawn where it was placed, its button in the game's amber, the full-screen one over a night
// backdrop. The pictures are kept for a look.
TEST(AdPanelLook, EveryLayoutIsDrawnWithItsAmberButton) {
    AdRun run;
    run.Stand().ads.closeByButton = true;
    run.Stand().ads.formats["Rewarded"] = {AdScript{.seconds = 3.0}};
    const struct {
        const char* format;
        sdk::AdViewPlace place;
    } views[] = {
        {"Banner", {AdLayout::Banner, AdSpot::Bottom, {}}},
        {"Mrec", {AdLayout::Rectangle, AdSpot::Center, {}}},
        {"NativeOverlay", {AdLayout::NativeSmall, AdSpot::Top, {}}},
    };
    std::vector<std::shared_ptr<sdk::NetworkAd>> ads;
    for (const auto& v : views) {
        ads.push_back(run.Load(v.format));
        ads.back()->ShowView(v.place);
    }
    run.Frames(2);
    auto shot = engine::Renderer::Current().Capture();
    ASSERT_TRUE(shot);
    const auto panels = run.Network().Panels();
    ASSERT_EQ(panels.size(), 3u);
    for (const auto& panel : panels)
        EXPECT_TRUE(AmberNear(*shot, panel.actionAt)) << panel.format;
    Save("views.png");

    // The first three views must go before the next picture, or they would be in it too.
    for (auto& ad : ads)
        ad->Destroy();
    auto medium = run.Load("Native");
    medium->ShowView({AdLayout::NativeMedium, AdSpot::Bottom, {}});
    auto banner = run.Load("Banner");
    banner->ShowView({AdLayout::Banner, AdSpot::Top, {320.0f, 50.0f}});
    run.Frames(2);
    Save("native_medium.png");
    medium->Destroy();
    banner->Destroy();

    auto rewarded = run.Load("Rewarded");
    rewarded->ShowFullScreen();
    ASSERT_TRUE(run.FramesUntil([&] { return run.Run().Paused(); }));
    // Half a second into the scripted three, so the ad is still counting; the 180 frames further
    // down bring it to 3.5 seconds, past the end.
    run.Frames(30);
    shot = engine::Renderer::Current().Capture();
    ASSERT_TRUE(shot);
    const glm::ivec3 corner = Pixel(*shot, {4.0f, 700.0f});
    EXPECT_LT(corner.r + corner.g + corner.b, 90) << "the night backdrop";
    EXPECT_TRUE(AmberNear(*shot, run.Network().Panels().at(0).actionAt));
    Save("rewarded_counting.png");
    run.Frames(180);
    ASSERT_TRUE(run.Network().Panels().at(0).closable);
    Save("rewarded_closable.png");
}

}  // namespace
