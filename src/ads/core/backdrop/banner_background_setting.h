#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <utility>

#include "ads/core/ports/main_thread_poster.h"
#include "ads/core/types/ad_enums.h"
#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/registry/registry.h"
#include "engine/ui/layout/canvas.h"
#include "engine/ui/widgets/image.h"

namespace game::TrevikGames::TrevikAds {

/// A plain-coloured strip behind the banner at its edge of the screen: the banner's size plus a border and, when
/// asked, the unsafe screen edge beside it. Sizes are canvas units, positions screen pixels with y up. The image is
/// a child object of this one (its object is hidden while the backdrop is off).
class BannerBackgroundSetting : public engine::Component {
public:
    struct Placement {
        glm::vec2 pivot{0.5f, 0.0f};
        glm::vec2 screenPosition{0.0f};  // pixels, y up: where the pivot goes
        glm::vec2 size{0.0f};            // canvas units
    };

    /// Any thread: the switch runs on the frame loop. `sizePx` is the banner's size in screen pixels.
    void ToggleBannerBackground(bool isOn, glm::vec2 sizePx, BannerPosition position);
    void ShowBannerBackground(glm::vec2 sizePx, BannerPosition position);
    void HideBannerBackground();

    bool ValidateRefs();
    /// Screen pixels per canvas unit on each axis, (1, 1) without a laid-out canvas.
    std::pair<float, float> GetPixelToCanvasRatios() const;
    Placement ComputePivotPosAndSize(BannerPosition position, glm::vec2 inputUiSize) const;
    glm::vec2 ToCanvasUnits(glm::vec2 sizeInPixels) const;
    float LeftEdgeScreenX(float uiWidth) const;
    float RightEdgeScreenX(float uiWidth) const;

    bool IsBackgroundShow() const { return _isBackgroundShow; }
    engine::Image* BackgroundImage() const { return _bannerBackgroundImage.Get(); }

    static void Describe(engine::Class<BannerBackgroundSetting>& type);

    bool _showBackground = true;
    bool _isBackgroundCoverSafeArea = true;
    glm::vec2 _bannerBorderSize{15.0f, 15.0f};
    engine::Handle<engine::Image> _bannerBackgroundImage;
    engine::Handle<engine::Canvas> _canvas;  // found among the image's parents when empty
    engine::Color _backgroundColor = engine::Color::White();
    bool _verboseLog = false;

protected:
    void OnStart() override;

private:
    glm::vec2 ScreenPixels() const;
    /// Puts the image's pivot on a screen point (pixels, y up), whatever its anchors.
    void PlaceAt(engine::RectTransform& rect, glm::vec2 screenPosition) const;

    bool _isBackgroundShow = false;
    std::unique_ptr<MainThreadPoster> _poster;  // made with the component, on the frame loop
};

}  // namespace game::TrevikGames::TrevikAds
