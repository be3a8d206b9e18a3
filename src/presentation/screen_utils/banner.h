#pragma once

// The size of the mobile-ads kit's banner on this screen, read through the Java bridge; its failures reach the
// caller (sdk::java::JavaError).

namespace game::Vx::Utils {

class Banner {
public:
    /// Whether the last GetBannerHeight settled on the smart banner.
    static bool isSmartBanner();
    static void SetIsSmartBanner(bool smart);

    /// The Android API level.
    static int GetSdkInt();
    /// The bottom edge of the screen's safe area, in pixels from the bottom.
    static float GetSafeInsetBottom();
    /// The banner's height in pixels: the smart banner's, unless under 1036 logical units of content it would not
    /// fit on the logical screen; then the standard banner's.
    static float GetBannerHeight();
    /// GetBannerHeight() ÷ the screen's height in pixels.
    static float GetBannerHeightRatio();
};

}  // namespace game::Vx::Utils
