#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>

#include "admob_run.h"
#include "ads/core/manager/view_ad_request_args.h"
#include "ads/networks/admob/admob_ads_manager.h"
#include "engine/gfx/texture.h"

// The AdMob ads as a player sees them, drawn by the game's renderer at a phone's 540 x 960: a banner, a medium
// rectangle, a native overlay and a rewarded ad. The pictures go to NL_SHOTS (or the test's temporary folder) to be
// looked at.

namespace {

using namespace admob_test;
using ads::AdFormat;

std::filesystem::path ShotDir() {
    const char* dir = std::getenv("NL_SHOTS");
    std::filesystem::path path = dir ? dir : std::filesystem::path(testing::TempDir()) / "admob_look";
    std::filesystem::create_directories(path);
    return path;
}

/// Some pixel of the row through `at`, 40 pixels either side, is the buttons' amber.
bool AmberNear(const engine::Texture& image, glm::vec2 at) {
    for (float dx = -40.0f; dx <= 40.0f; dx += 2.0f) {
        const engine::Color c =
            image.GetPixel(static_cast<int>(at.x + dx), image.Height() - 1 - static_cast<int>(at.y));
        if (c.r > 0.86f && c.g > 0.55f && c.g < 0.78f && c.b < 0.35f) return true;
    }
    return false;
}

struct Look {
    AdmobRun run;

    /// Saves the frame as `name` and checks that every panel on screen shows its amber button.
    void Shot(const std::string& name, size_t panels) {
        run.Frames(3);
        ASSERT_EQ(run.Panels().size(), panels) << name;
        auto image = engine::Renderer::Current().Capture();
        ASSERT_TRUE(image) << name;
        for (const auto& panel : run.Panels())
            EXPECT_TRUE(AmberNear(*image, panel.actionAt)) << name << ": " << panel.format;
        std::string saveError;
        EXPECT_TRUE(engine::Renderer::Current().Screenshot((ShotDir() / name).string(), saveError)) << saveError;
    }
};

TEST(AdmobLook, BannerRectangleOverlayAndRewardedAreDrawnInTheWindow) {
    Look look;
    AdmobRun& run = look.run;
    run.Script("Rewarded", {sdk::AdScript{.seconds = 5.0}});
    ads::AdmobAdsManager adapter({Setting({.format = AdFormat::Banner, .reloadAfterShow = false}),
                                  Setting({.format = AdFormat::NativeOverlay}),
                                  Setting({.format = AdFormat::Rewarded})});
    std::optional<bool> shown;
    auto banner = AwaitInto(
        adapter.ShowBanner("Common_Banner", false, ads::BannerSize::Adaptive, ads::BannerPosition::Bottom), &shown);
    ASSERT_TRUE(run.FramesUntil([&] { return shown.has_value(); }));
    look.Shot("admob_banner.png", 1);

    adapter.DestroyAd(AdFormat::Banner);
    shown.reset();
    auto rectangle = AwaitInto(
        adapter.ShowBanner("Common_Banner", false, ads::BannerSize::MediumRectangle, ads::BannerPosition::Top), &shown);
    ASSERT_TRUE(run.FramesUntil([&] { return shown.has_value(); }));
    look.Shot("admob_mrec.png", 1);
    adapter.HideBanner();

    shown.reset();
    auto overlay =
        AwaitInto(adapter.ShowNativeOverlay(std::make_shared<ads::NativeOverlayRequestArgs>(
                                                ads::AdsNetwork::Admob, 1, ads::AdViewPosition::Bottom, 0, 0),
                                            "Common_Native_Banner"),
                  &shown);
    ASSERT_TRUE(run.FramesUntil([&] { return shown.has_value(); }));
    look.Shot("admob_native_overlay.png", 1);
    adapter.HideNativeOverlay();

    Answers rewarded;
    adapter.ShowRewarded("Common_Reward", rewarded.Callback());
    ASSERT_TRUE(run.FramesUntil([&] { return run.Run().Paused(); }));
    run.Frames(60);
    look.Shot("admob_rewarded.png", 1);
    ASSERT_TRUE(run.FramesUntil([&] { return !rewarded.values.empty(); }));
    EXPECT_THAT(rewarded.values, testing::ElementsAre(true));
}

}  // namespace
