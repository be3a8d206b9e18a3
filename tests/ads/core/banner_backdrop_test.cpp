/*
 * Checks where the backdrop behind a banner is placed and when it is visible, using the real
 * component on a small canvas. The fixture builds canvas, image and component and runs one frame
 * before the test body; Toggle then switches the backdrop and runs another. Positions are compared
 * in screen pixels, so the checks cover anchoring and canvas scaling together.
 */
#include <gtest/gtest.h>

#include "ads/core/backdrop/banner_background_setting.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/run.h"
#include "engine/gfx/renderer.h"
#include "engine/ui/layout/canvas_scaler.h"
#include "engine/ui/layout/rect_transform.h"
#include "engine/ui/layout/screen_info.h"

namespace {

namespace ads = game::TrevikGames::TrevikAds;
using ads::BannerPosition;

// A 1080 x 1920 screen with a canvas of 540 x 960 units, a safe area from y 60, 1800 high, and the backdrop's image
// as a child of the canvas.
struct Backdrop : ::testing::Test {
    Backdrop() {
        engine::Log::SetEcho(false);
        engine::Renderer::Current().SetScreenSize({1080, 1920});
        engine::ScreenInfo::SetSafeArea(engine::Rect{0, 60, 1080, 1800});
        engine::Object& canvasObject = run.GetWorld().CreateObject("canvas");
        auto& scaler = canvasObject.AddComponent<engine::CanvasScaler>();
        scaler.SetMode(engine::ScaleMode::ConstantPixelSize);
        scaler.SetScaleFactor(2.0f);
        canvasObject.AddComponent<engine::RectTransform>().Stretch();
        canvas = &canvasObject.AddComponent<engine::Canvas>();
        engine::Object& imageObject = run.GetWorld().CreateObject("backdrop");
        imageObject.SetParent(&canvasObject, false);
        rect = &imageObject.AddComponent<engine::RectTransform>();
        image = &imageObject.AddComponent<engine::Image>();
        setting = &canvasObject.AddComponent<ads::BannerBackgroundSetting>();
        // Has to be set before the first frame below, which works on this image.
        setting->_bannerBackgroundImage = engine::Handle<engine::Image>(image);
        run.Advance(1.0 / 60.0);  // its first frame hides the image
    }
    ~Backdrop() override { engine::Log::SetEcho(true); }

    /// Where the image's pivot is on the screen, in pixels with y up.
    glm::vec2 PivotOnScreen() const {
        // Brings the layout up to date first, so that the rectangle read next reflects the last
        // toggle.
        canvas->EnsureLayout();
        const engine::Rect r = rect->CanvasRect();
        const float scale = canvas->ScaleFactor();
        // For Bottom the image is 7.5 units wide and centred on 540, so x starts at 266.25. Adding
        // 7.5 * 0.5 gives 270 units, and the scale of 2 makes that 540 pixels.
        return {(r.x + r.width * rect->Pivot().x) * scale, (r.y + r.height * rect->Pivot().y) * scale};
    }
    void Toggle(bool on, BannerPosition position) {
        setting->ToggleBannerBackground(on, {0, 0}, position);
        run.Advance(1.0 / 60.0);
    }

    // Owns the world that the components below live in, so the raw pointers are good for as long
    // as this member is.
    engine::Run run;
    engine::Canvas* canvas = nullptr;
    engine::RectTransform* rect = nullptr;
    engine::Image* image = nullptr;
    ads::BannerBackgroundSetting* setting = nullptr;
};

TEST_F(Backdrop, CoversTheBannersEdgeOfTheScreenAndItsUnsafeStrip) {
    ASSERT_FALSE(image->GetObject().ActiveSelf());
    // The banner size passed in is zero, so these sizes come from the component and the screen. At
    // scale 2, Bottom's 30 units are the 60 pixels below the safe area. A width of 7.5 units is 15
    // pixels, so the middle of the TopRight image lies 7.5 pixels from the side: 1080 - 7.5 =
    // 1072.5.
    const struct {
        BannerPosition position;
        glm::vec2 size, pivot, at;
    } cases[] = {
        {BannerPosition::Bottom, {7.5f, 30.0f}, {0.5f, 0.0f}, {540.0f, 0.0f}},
        {BannerPosition::TopRight, {7.5f, 45.0f}, {0.5f, 1.0f}, {1072.5f, 1920.0f}},
        {BannerPosition::TopLeft, {7.5f, 45.0f}, {0.5f, 1.0f}, {7.5f, 1920.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.position));
        Toggle(true, c.position);
        EXPECT_TRUE(setting->IsBackgroundShow());
        EXPECT_TRUE(image->GetObject().ActiveSelf());
        EXPECT_EQ(rect->SizeDelta(), c.size);
        EXPECT_EQ(rect->Pivot(), c.pivot);
        const glm::vec2 at = PivotOnScreen();
        EXPECT_NEAR(at.x, c.at.x, 0.01f);
        EXPECT_NEAR(at.y, c.at.y, 0.01f);
        // Needed between rows: showing while already on is ignored, so the next row would
        // otherwise keep this position.
        Toggle(false, c.position);
        EXPECT_FALSE(setting->IsBackgroundShow());
        EXPECT_FALSE(image->GetObject().ActiveSelf());
    }
}

TEST_F(Backdrop, CenterHidesTheImageWhileTheStateSaysOnAndASecondShowDoesNotMoveIt) {
    Toggle(true, BannerPosition::Center);
    EXPECT_TRUE(setting->IsBackgroundShow());
    EXPECT_FALSE(image->GetObject().ActiveSelf());
    Toggle(true, BannerPosition::Bottom);  // on already: nothing
    EXPECT_FALSE(image->GetObject().ActiveSelf());
    // Switching off first is what lets the following Bottom request take effect.
    Toggle(false, BannerPosition::Bottom);
    Toggle(true, BannerPosition::Bottom);
    EXPECT_TRUE(image->GetObject().ActiveSelf());
    Toggle(true, BannerPosition::TopRight);
    // Still Bottom's pivot; a move to TopRight would have made it (0.5, 1).
    EXPECT_EQ(rect->Pivot(), glm::vec2(0.5f, 0.0f));
}

TEST_F(Backdrop, WithTheMasterSwitchOffNothingChanges) {
    setting->_showBackground = false;
    Toggle(true, BannerPosition::Bottom);
    EXPECT_FALSE(setting->IsBackgroundShow());
    EXPECT_FALSE(image->GetObject().ActiveSelf());
}

}  // namespace
