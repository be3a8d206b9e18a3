/*
 * Shows, sizes and hides the strip behind a banner. A toggle is posted to the frame loop, where
 * showing checks the references, turns the banner's pixel size into canvas units, computes pivot,
 * size and screen point, and finally converts that point into an anchored position.
 * _isBackgroundShow guards both directions: a second show is ignored until a hide, so a new size
 * or position needs a hide first. Pixels and canvas units are mixed throughout, and the ratios
 * from GetPixelToCanvasRatios link them.
 */
#include "ads/core/backdrop/banner_background_setting.h"

#include <fmt/format.h>

#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/gfx/renderer.h"
#include "engine/ui/layout/rect_transform.h"
#include "engine/ui/layout/screen_info.h"
#include "foundation/util/enum_table.h"

namespace game::TrevikGames::TrevikAds {

namespace {

/// Up to three decimals, no trailing zeros ("2", "1.333").
std::string Short(float value) {
    std::string text = fmt::format("{:.3f}", value);
    // The decimal point stops this loop, so zeros of the whole part survive: 100 becomes
    // "100.000", then "100.", then "100".
    while (!text.empty() && text.back() == '0')
        text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

bool IsTop(BannerPosition position) {
    return position == BannerPosition::Top || position == BannerPosition::TopLeft ||
           position == BannerPosition::TopRight;
}

// Pixels to canvas units when given a pixel-to-canvas ratio; Multiply is the way back. A ratio of
// zero or less returns the value unchanged, which avoids a division by zero.
float Divide(float value, float ratio) {
    return ratio > 0.0f ? value / ratio : value;
}
float Multiply(float value, float ratio) {
    return ratio > 0.0f ? value * ratio : value;
}

}  // namespace

void BannerBackgroundSetting::Describe(engine::Class<BannerBackgroundSetting>& type) {
    type.Field("_showBackground", &BannerBackgroundSetting::_showBackground)
        .Field("_isBackgroundCoverSafeArea", &BannerBackgroundSetting::_isBackgroundCoverSafeArea)
        .Field("_bannerBorderSize", &BannerBackgroundSetting::_bannerBorderSize)
        .Field("_bannerBackgroundImage", &BannerBackgroundSetting::_bannerBackgroundImage)
        .Field("_canvas", &BannerBackgroundSetting::_canvas)
        .Field("_backgroundColor", &BannerBackgroundSetting::_backgroundColor)
        .Field("_verboseLog", &BannerBackgroundSetting::_verboseLog);
}

// The image's object starts hidden so that it agrees with the cleared flag; otherwise
// HideBannerBackground would return early and leave it visible.
void BannerBackgroundSetting::OnStart() {
    if (engine::Image* image = _bannerBackgroundImage.Get()) image->GetObject().SetActive(false);
    _isBackgroundShow = false;
}

void BannerBackgroundSetting::ToggleBannerBackground(bool isOn, glm::vec2 sizePx, BannerPosition position) {
    if (!_poster) _poster = std::make_unique<MainThreadPoster>();  // first call: the frame loop (the manager's)
    // The handle stands in for a raw this because the component may be destroyed before the posted
    // call runs.
    _poster->Post([self = engine::Handle<BannerBackgroundSetting>(this), isOn, sizePx, position] {
        // _showBackground is read when the call runs, not when it is posted. While it is off,
        // neither branch runs, the hide included.
        if (!self || !self->_showBackground) return;
        if (isOn) {
            self->ShowBannerBackground(sizePx, position);
        } else {
            self->HideBannerBackground();
        }
    });
}

bool BannerBackgroundSetting::ValidateRefs() {
    engine::Image* image = _bannerBackgroundImage.Get();
    if (!image) {
        engine::Log::Error("[BannerBG] _bannerBackgroundImage is null.");
        return false;
    }
    // The search starts at the image's parent and stores the canvas it finds, so later calls skip
    // it.
    if (!_canvas) {
        if (engine::Object* parent = image->GetObject().Parent())
            if (auto* canvas = parent->GetComponentInParent<engine::Canvas>()) _canvas = engine::Handle(canvas);
        if (!_canvas) {
            engine::Log::Error("[BannerBG] _canvas is null (and cannot be auto-resolved).");
            return false;
        }
    }
    return true;
}

glm::vec2 BannerBackgroundSetting::ScreenPixels() const {
    if (const engine::Canvas* canvas = _canvas.Get()) return glm::vec2(canvas->ScreenSize());
    return glm::vec2(engine::Renderer::Current().ScreenSize());
}

// A missing canvas or one with a zero side gives (1, 1), so pixel sizes pass through unconverted.
std::pair<float, float> BannerBackgroundSetting::GetPixelToCanvasRatios() const {
    const engine::Canvas* canvas = _canvas.Get();
    if (!canvas) return {1.0f, 1.0f};
    const glm::vec2 canvasSize = canvas->Size();
    if (canvasSize.x <= 0.0f || canvasSize.y <= 0.0f) return {1.0f, 1.0f};
    const glm::vec2 screen = ScreenPixels();
    // A 1080x2400 screen on a 540x1200 canvas gives (2, 2): 100 pixels are 50 units.
    return {screen.x / canvasSize.x, screen.y / canvasSize.y};
}

glm::vec2 BannerBackgroundSetting::ToCanvasUnits(glm::vec2 sizeInPixels) const {
    const auto [rx, ry] = GetPixelToCanvasRatios();
    return {Divide(sizeInPixels.x, rx), Divide(sizeInPixels.y, ry)};
}

// The x of the strip's middle, not of its border, when it lies flush with the left edge: 400 units
// at ratio 2 are 800 pixels, so x is 400. RightEdgeScreenX mirrors this from the other side.
float BannerBackgroundSetting::LeftEdgeScreenX(float uiWidth) const {
    return Multiply(uiWidth, GetPixelToCanvasRatios().first) * 0.5f;
}

float BannerBackgroundSetting::RightEdgeScreenX(float uiWidth) const {
    return ScreenPixels().x - Multiply(uiWidth, GetPixelToCanvasRatios().first) * 0.5f;
}

// Expects a size already in canvas units with the border included. The result mixes units: the
// size stays in canvas units while the screen position is in pixels.
BannerBackgroundSetting::Placement BannerBackgroundSetting::ComputePivotPosAndSize(BannerPosition position,
                                                                                   glm::vec2 inputUiSize) const {
    const auto [rx, ry] = GetPixelToCanvasRatios();
    const glm::vec2 screen = ScreenPixels();
    const bool top = IsTop(position);
    Placement placement;
    // The pivot lies on the strip's outer edge, so extra height grows towards the middle of the
    // screen.
    placement.pivot = top ? glm::vec2(0.5f, 1.0f) : glm::vec2(0.5f, 0.0f);
    placement.size = inputUiSize;

    const engine::Rect safe = engine::ScreenInfo::SafeArea();
    const float bottomInset = safe.y;
    // With y up, the safe area's y is itself the bottom inset. On a 2400 pixel high screen, a safe
    // area with y 60 and height 2240 leaves 60 below and 100 above.
    const float topInset = screen.y - (safe.y + safe.height);
    const float halfBorder = _bannerBorderSize.y * 0.5f;  // in canvas units, deliberately not divided by a ratio
    // When covering, the pivot stays on the physical screen edge and the inset goes into the
    // height; a 100 pixel inset at ratio 2 adds 50 units. Otherwise the height is kept and the
    // inset moves the pivot instead.
    if (_isBackgroundCoverSafeArea) {
        if (top) {
            placement.size.y += Divide(topInset, ry) + halfBorder;
            placement.screenPosition = {screen.x * 0.5f, screen.y};
        } else {
            placement.size.y += Divide(bottomInset, ry) - halfBorder;
            placement.screenPosition = {screen.x * 0.5f, 0.0f};
        }
    } else if (top) {
        placement.screenPosition = {screen.x * 0.5f, screen.y - topInset + halfBorder};
    } else {
        placement.screenPosition = {screen.x * 0.5f, bottomInset - halfBorder};
    }

    // The pivot is centred in x, so a corner strip sits half its pixel width from the side. For
    // 400 units at ratio 2 on a 1080 pixel wide screen, x is 400 on the left and 680 on the right;
    // the default keeps the centre, 540.
    switch (position) {
        case BannerPosition::BottomLeft:
        case BannerPosition::TopLeft:
            placement.screenPosition.x = Multiply(placement.size.x, rx) * 0.5f;
            break;
        case BannerPosition::BottomRight:
        case BannerPosition::TopRight:
            placement.screenPosition.x = screen.x - Multiply(placement.size.x, rx) * 0.5f;
            break;
        default:
            break;
    }
    return placement;
}

void BannerBackgroundSetting::PlaceAt(engine::RectTransform& rect, glm::vec2 screenPosition) const {
    const engine::Canvas* canvas = _canvas.Get();
    if (!canvas) return;
    glm::vec2 onCanvas;
    const float screenHeight = static_cast<float>(canvas->ScreenSize().y);
    // The y is flipped for this call, which takes it measured from the top: 0 on a 2400 pixel high
    // screen becomes 2400. If the conversion fails, the rect stays where it was.
    if (!canvas->ScreenToCanvas({screenPosition.x, screenHeight - screenPosition.y}, onCanvas)) return;
    engine::Object* parentObject = rect.GetObject().Parent();
    const engine::RectTransform* parent = parentObject ? parentObject->GetComponent<engine::RectTransform>() : nullptr;
    if (!parent) {
        rect.SetAnchoredPosition(onCanvas);
        return;
    }
    // The pivot sits at the anchors' reference point (between the anchor corners, by the pivot) plus the
    // anchored position, in the parent's frame.
    const engine::Rect frame = parent->LocalRect();
    const glm::vec2 inParent = parent->ToCanvas().Invert(onCanvas);
    const glm::vec2 anchorMin = frame.Min() + rect.AnchorMin() * frame.Size();
    const glm::vec2 anchorMax = frame.Min() + rect.AnchorMax() * frame.Size();
    // With a parent frame from (-270, -600) to (270, 600), anchors stretched from (0, 0) to (1, 1)
    // and pivot (0.5, 0), the reference is (0, -600). A target at that point then gives an
    // anchored position of (0, 0).
    const glm::vec2 reference = anchorMin + (anchorMax - anchorMin) * rect.Pivot();
    rect.SetAnchoredPosition(inParent - reference);
}

void BannerBackgroundSetting::ShowBannerBackground(glm::vec2 sizePx, BannerPosition position) {
    // The references are checked before the flag is set, so a failed check leaves the strip off
    // and a later call can try again.
    if (_isBackgroundShow || !ValidateRefs()) return;
    engine::Image* image = _bannerBackgroundImage.Get();
    _isBackgroundShow = true;
    image->GetObject().SetActive(true);

    const auto [rx, ry] = GetPixelToCanvasRatios();
    // The border is added in full to each axis before the conversion: 640x100 pixels with a 15x15
    // border at ratio 2 give 327.5x57.5 units.
    const glm::vec2 input{Divide(sizePx.x + _bannerBorderSize.x, rx), Divide(sizePx.y + _bannerBorderSize.y, ry)};
    const Placement placement = ComputePivotPosAndSize(position, input);
    if (auto* rect = image->GetObject().GetComponent<engine::RectTransform>()) {
        // Must precede PlaceAt, which reads the rect's pivot to find the reference point.
        rect->SetPivot(placement.pivot);
        rect->SetSizeDelta(placement.size);
        PlaceAt(*rect, placement.screenPosition);
    }
    // Applied on each show, so a changed _backgroundColor appears at the next one.
    image->SetColor(_backgroundColor);

    const bool known = position == BannerPosition::Bottom || position == BannerPosition::Top ||
                       position == BannerPosition::BottomLeft || position == BannerPosition::BottomRight ||
                       position == BannerPosition::TopLeft || position == BannerPosition::TopRight;
    if (!known) {
        image->GetObject().SetActive(false);
        if (_verboseLog) engine::Log::Warning("[BannerBG] Unknown BannerPosition: {}", EnumName(position));
    }
    if (_verboseLog) {
        const glm::vec2 screen = ScreenPixels();
        engine::Log::Info("[BannerBG] On. Ratios X:{} Y:{}, Screen:{}x{}", Short(rx), Short(ry),
                          static_cast<int>(screen.x), static_cast<int>(screen.y));
        engine::Log::Info("[BannerBG] Final Size(UI): ({}, {}), Pivot:({}, {}), Pos(Screen-like):({}, {}, 0)",
                          placement.size.x, placement.size.y, placement.pivot.x, placement.pivot.y,
                          placement.screenPosition.x, placement.screenPosition.y);
    }
}

void BannerBackgroundSetting::HideBannerBackground() {
    if (!_isBackgroundShow) return;
    if (engine::Image* image = _bannerBackgroundImage.Get()) image->GetObject().SetActive(false);
    // Cleared even when the image is gone, so the flag cannot stay stuck on.
    _isBackgroundShow = false;
    if (_verboseLog) engine::Log::Info("[BannerBG] Off.");
}

}  // namespace game::TrevikGames::TrevikAds
