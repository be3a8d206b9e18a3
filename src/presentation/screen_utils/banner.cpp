/*
 * Asks the mobile-ads kit for banner heights in pixels and picks between two sizes by converting
 * to the logical units of Screen. GetBannerHeight also stores its choice in per-run state, which
 * isSmartBanner reads back, so the flag means something only after a height has been asked for.
 */
#include "presentation/screen_utils/banner.h"

#include "engine/core/run.h"
#include "engine/gfx/renderer.h"
#include "engine/ui/layout/screen_info.h"
#include "presentation/screen_utils/screen.h"
#include "sdk/java_bridge.h"

namespace game::Vx::Utils {
namespace {

namespace java = sdk::java;

constexpr const char* kAdSizeClass = "com.google.android.gms.ads.AdSize";
constexpr float kContentHeight = 1036.0f;  // logical units the game keeps for itself above the banner
constexpr int kSmartBannerApiLevel = 28;

struct BannerState {
    bool isSmartBanner = false;
};

float ScreenHeightPixels() {
    return static_cast<float>(engine::Renderer::Current().ScreenSize().y);
}

float HeightInPixels(const java::JavaClass& adSize, const char* size, const java::JavaObject& activity) {
    // The sizes are static fields of the ads class, fetched by name; the activity serves as the
    // context for turning a size into this display's pixels.
    const java::JavaObject banner(adSize.GetStatic<java::ObjectRef>(size));
    return static_cast<float>(banner.Call<std::int32_t>("getHeightInPixels", {activity.Ref()}));
}

}  // namespace

bool Banner::isSmartBanner() {
    return engine::PerRun<BannerState>().isSmartBanner;
}

void Banner::SetIsSmartBanner(bool smart) {
    engine::PerRun<BannerState>().isSmartBanner = smart;
}

int Banner::GetSdkInt() {
    return Screen::GetSdkInt();
}

float Banner::GetSafeInsetBottom() {
    return engine::ScreenInfo::SafeArea().y;
}

float Banner::GetBannerHeight() {
    const java::JavaObject activity = java::CurrentActivity();
    const java::JavaClass adSize(kAdSizeClass);
    float height = HeightInPixels(adSize, "SMART_BANNER", activity);
    const float logicHeight = Screen::GetLogicScreenHeight();
    // With a logical height of 1136 on 2272 pixels, a 150-pixel banner is 75 units and fits, as 75
    // + 1036 = 1111; one of 220 pixels is 110 units, and 1146 is too tall. An exact fit passes.
    if (height * logicHeight / ScreenHeightPixels() + kContentHeight > logicHeight) {
        SetIsSmartBanner(false);
        height = HeightInPixels(adSize, "BANNER", activity);
    } else {
        // The API level affects only the flag; the height returned stays the smart banner's.
        SetIsSmartBanner(GetSdkInt() >= kSmartBannerApiLevel);
    }
    return height;
}

float Banner::GetBannerHeightRatio() {
    // Goes through the full choice again, so this call also updates the smart-banner flag.
    return GetBannerHeight() / ScreenHeightPixels();
}

}  // namespace game::Vx::Utils
