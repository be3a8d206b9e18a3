#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/renderer.h"
#include "engine/ui/layout/screen_info.h"
#include "presentation/presentation_fixture.h"
#include "presentation/screen_utils/banner.h"
#include "presentation/screen_utils/screen.h"
#include "sdk/java_bridge.h"
#include "sdk/local/java_classes.h"

namespace {

namespace java = sdk::java;
using game::Vx::Utils::Banner;
using game::Vx::Utils::Screen;
using presentation_test::PresentationTest;

// A size of exactly 9:16 belongs with the wide ones. Dividing 640 by its ratio would give 640 ×
// 1920 ÷ 1080 ≈ 1137.78, but 1136 is expected, and the tolerance of 0.01 tells the two results
// apart.
TEST(ScreenGeometry, TallScreensKeepTheWidthAndWideOnesTheHeight) {
    const struct {
        glm::ivec2 pixels;
        float height;
        float match;
    } cases[] = {
        {{1080, 1920}, 1136.0f, 1.0f},   // exactly 9:16
        {{1080, 2340}, 1386.67f, 0.0f},  // 640 ÷ 0.4615
        {{1536, 2048}, 1136.0f, 1.0f},   // 3:4
        {{1080, 2520}, 1493.33f, 0.0f},  // 9:21
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(Screen::LogicScreenHeight(c.pixels), c.height, 0.01f) << c.pixels.x << "x" << c.pixels.y;
        EXPECT_EQ(Screen::CanvasScalerMatch(c.pixels), c.match) << c.pixels.x << "x" << c.pixels.y;
    }
}

/// An Android device behind the Java bridge: its API level, an activity whose window has the cut-out attribute,
/// and the mobile-ads kit's banner sizes.
struct Device {
    int sdkInt = 30;
    int smartBannerHeight = 150;  // pixels
    int bannerHeight = 100;
    // Shared with the window's getAttributes, so a test can read back the very object that the
    // code under test changed.
    std::shared_ptr<sdk::LocalInstance> attributes =
        std::make_shared<sdk::LocalInstance>("android.view.WindowManager$LayoutParams");
    std::vector<std::string> calls;

    // The registered functions capture this device by pointer, so it must outlive every call made
    // through the bridge.
    void Install() {
        attributes->DefineField("layoutInDisplayCutoutMode", int32_t{0});
        auto window = std::make_shared<sdk::LocalInstance>("android.view.Window");
        window
            ->Define("getAttributes", [this](const java::Args&) -> java::Value { return java::ObjectRef(attributes); })
            .Define("setAttributes", [this](const java::Args& args) -> java::Value {
                // Compares identity: handing back another object than the one from getAttributes
                // is recorded with a question mark and fails the comparison of calls.
                calls.push_back(java::Arg<java::ObjectRef>(args, 0) == attributes ? "setAttributes"
                                                                                  : "setAttributes ?");
                return {};
            });
        auto activity = std::make_shared<sdk::LocalInstance>("android.app.Activity");
        activity->Define("getWindow", [window](const java::Args&) -> java::Value { return java::ObjectRef(window); })
            .Define("runOnUiThread", [this](const java::Args& args) -> java::Value {
                // Recorded before the runnable is invoked, which puts it ahead of setAttributes in
                // the list. The runnable runs right here on the calling thread, so its effects can
                // be checked without running a frame.
                calls.push_back("runOnUiThread");
                java::Arg<java::ProxyRef>(args, 0)->Invoke("run", {});
                return {};
            });
        sdk::JavaClasses& classes = sdk::JavaClasses::Current();
        sdk::LocalJavaClass player;
        player.getStatic = [activity](std::string_view) -> java::Value { return java::ObjectRef(activity); };
        classes.Register(java::kPlayerClass, player);
        sdk::LocalJavaClass version;
        version.getStatic = [this](std::string_view field) -> java::Value {
            if (field != "SDK_INT") throw java::JavaError("NoSuchFieldError: " + std::string(field));
            return int32_t{sdkInt};
        };
        classes.Register("android.os.Build$VERSION", version);
        sdk::LocalJavaClass adSize;
        adSize.getStatic = [this](std::string_view field) -> java::Value {
            auto size = std::make_shared<sdk::LocalInstance>("com.google.android.gms.ads.AdSize");
            // Every field name other than SMART_BANNER gets the standard height. The height is
            // fixed when the field is read, not when getHeightInPixels is called.
            const int height = field == "SMART_BANNER" ? smartBannerHeight : bannerHeight;
            size->Define("getHeightInPixels", [height](const java::Args& args) -> java::Value {
                if (!java::Arg<java::ObjectRef>(args, 0)) throw java::JavaError("no activity");
                return int32_t{height};
            });
            return java::ObjectRef(size);
        };
        classes.Register("com.google.android.gms.ads.AdSize", adSize);
    }
};

// From API level 28 the activity's interface thread is asked to let the window draw into the cut-out: the old
// mode is logged and the attribute set to 1. Below 28 nothing is asked.
TEST_F(PresentationTest, FullScreenDrawsIntoTheCutOutFromLevel28) {
    engine::LogCapture log;
    Device device;
    device.Install();
    EXPECT_EQ(Screen::GetSdkInt(), 30);
    Screen::SetFullScreen();
    EXPECT_EQ(device.calls, (std::vector<std::string>{"runOnUiThread", "setAttributes"}));
    EXPECT_TRUE(log.Contains("layoutInDisplayCutoutMode: 0", engine::LogLevel::Info));
    EXPECT_EQ(java::As<int32_t>(device.attributes->GetField("layoutInDisplayCutoutMode")), 1);

    // Emptied so that the last check speaks only of the call made at level 27.
    device.calls.clear();
    device.sdkInt = 27;
    Screen::SetFullScreen();
    EXPECT_TRUE(device.calls.empty());
}

// No Device is installed here, so the class lookups themselves fail.
TEST_F(PresentationTest, AMissingAndroidClassReachesTheCaller) {
    EXPECT_THROW(Screen::GetSdkInt(), java::JavaError) << "this platform has no Android build information";
    EXPECT_THROW(Banner::GetBannerHeight(), java::JavaError);
}

// The smart banner is kept while 1036 logical units of content still fit above it; then the standard banner.
TEST_F(PresentationTest, TheSmartBannerIsKeptWhileTheContentStillFits) {
    Device device;
    device.Install();
    engine::Renderer::Current().SetScreenSize({1080, 1920});  // logical height 1136: 100 units to spare
    device.smartBannerHeight = 150;                           // 150 × 1136 ÷ 1920 ≈ 89 units
    EXPECT_FLOAT_EQ(Banner::GetBannerHeight(), 150.0f);
    EXPECT_TRUE(Banner::isSmartBanner());
    EXPECT_FLOAT_EQ(Banner::GetBannerHeightRatio(), 150.0f / 1920.0f);
    device.sdkInt = 27;
    // Only the choice matters here, so the height is dropped; isSmartBanner is asked after it has
    // been made again at level 27.
    Banner::GetBannerHeight();
    EXPECT_FALSE(Banner::isSmartBanner()) << "below level 28 the smart banner is not reported as one";

    // Back at level 30, so that the refusal below can only come from the height: 1136 − 118 leaves
    // 1018 units, fewer than the 1036 needed, while the 89 units above left 1047.
    device.sdkInt = 30;
    device.smartBannerHeight = 200;  // 118 units: too tall
    EXPECT_FLOAT_EQ(Banner::GetBannerHeight(), 100.0f);
    EXPECT_FALSE(Banner::isSmartBanner());

    // The expected inset is the rectangle's lower edge in screen pixels; it is not converted to
    // logical units, which would give about 28.
    engine::ScreenInfo::SetSafeArea(engine::Rect{0.0f, 48.0f, 1080.0f, 1800.0f});
    EXPECT_FLOAT_EQ(Banner::GetSafeInsetBottom(), 48.0f);
}

}  // namespace
