#include <gmock/gmock.h>

#include <cmath>

#include "engine/content/data_asset.h"
#include "engine/ui/layout/screen_info.h"
#include "presentation/loading/canvas_safe_area_resizer.h"
#include "presentation/loading/loading_overlay.h"
#include "presentation/loading/loading_screen.h"
#include "presentation/screens/screens_fixture.h"

namespace {

using game::Lumatra::Utils::LoadingAnywhere;
using game::TrevikGames::Core::LoadingOverlay;
using game::TrevikGames::Core::LoadingOverlayConfig;
using Loading = screens_test::Screens;
using State = LoadingOverlay::State;

// Requests are counted; the last hide waits out the minimum visible time (0.2 s) and then fades for 0.15 s.
TEST_F(Loading, TheOverlayStaysForItsMinimumThenFadesOut) {
    auto config = engine::LoadDataAsset<LoadingOverlayConfig>("resources/LoadingOverlayConfig");
    ASSERT_TRUE(config);
    EXPECT_FLOAT_EQ(config->FadeInDuration(), 0.2f);
    EXPECT_FLOAT_EQ(config->FadeOutDuration(), 0.15f);
    EXPECT_FLOAT_EQ(config->MinVisibleSeconds(), 0.2f);
    LoadingOverlay::Initialize(config);
    LoadingOverlay& overlay = *LoadingOverlay::Instance();
    std::vector<bool> events;
    auto watch = LoadingOverlay::OnToggleLoading().Subscribe([&](bool shown) { events.push_back(shown); });

    LoadingOverlay::ToggleLoading(false);  // no show yet: absorbed
    EXPECT_EQ(overlay.RequestDepth(), 0);
    LoadingOverlay::ToggleLoading(true);
    LoadingOverlay::ToggleLoading(true);
    while (overlay.GetState() != State::Shown && run.GetClock().RealTime() < 2.0)
        Frame();
    ASSERT_EQ(overlay.GetState(), State::Shown);
    ASSERT_TRUE(overlay.Group());
    EXPECT_FLOAT_EQ(overlay.Group()->Alpha(), 1.0f);
    EXPECT_TRUE(overlay.Group()->BlocksRaycasts());
    LoadingOverlay::ToggleLoading(false);
    Frames(30);
    EXPECT_EQ(overlay.GetState(), State::Shown);

    LoadingOverlay::ToggleLoading(false);  // the second hide starts the fade-out
    ASSERT_EQ(overlay.GetState(), State::FadingOut);
    while (overlay.GetState() != State::Hidden && run.GetClock().RealTime() < 5.0)
        Frame();
    // A fresh show, then its last hide 0.05 s after it became shown.
    LoadingOverlay::ToggleLoading(true);
    while (overlay.GetState() != State::Shown)
        Frame();
    const double shown = run.GetClock().RealTime();
    Frames(3);  // 0.05 s
    LoadingOverlay::ToggleLoading(false);
    const double hideAt = run.GetClock().RealTime();
    double fadeStarted = -1.0, hiddenAt = -1.0;
    while (overlay.GetState() != State::Hidden && run.GetClock().RealTime() < 10.0) {
        Frame();
        if (fadeStarted < 0.0 && overlay.Group()->Alpha() < 1.0f) fadeStarted = run.GetClock().RealTime();
    }
    hiddenAt = run.GetClock().RealTime();
    EXPECT_NEAR(hideAt - shown, 0.05, 1e-6);
    EXPECT_NEAR(fadeStarted - hideAt, 0.15 + 1.0 / 60.0, 1.0 / 60.0 + 1e-6);  // the wait, then the first fade step
    EXPECT_NEAR(hiddenAt - hideAt, 0.30, 2.0 / 60.0 + 1e-6);
    EXPECT_FALSE(overlay.Root()->ActiveSelf());
    EXPECT_FALSE(overlay.Group()->BlocksRaycasts());
    EXPECT_THAT(events, ::testing::ElementsAre(true, false, true, false));
}

// Without Initialize every request is a warning and nothing else.
TEST_F(Loading, TheOverlayWarnsBeforeItIsInitialized) {
    LoadingOverlay::ToggleLoading(true);
    LoadingOverlay::PreloadContent();
    LoadingOverlay::ReleaseContent();
    EXPECT_TRUE(log.Contains("[LoadingOverlay] Not initialized", engine::LogLevel::Warning));
    EXPECT_EQ(LoadingOverlay::Instance(), nullptr);
}

// The resizer fits its child to the safe area as fractions of the canvas's pixels, with the interface toolkit's
// safe-area maths, and fits again when the safe area changes.
TEST_F(Loading, TheSafeAreaChildFollowsTheSafeArea) {
    engine::Renderer::Current().SetScreenSize({1080, 2340});
    engine::ScreenInfo::SetSafeArea(engine::Rect{0, 80, 1080, 2200});
    engine::Object& object = run.GetWorld().CreateObject("canvas");
    object.AddComponent<engine::RectTransform>();
    object.AddComponent<engine::Canvas>();
    engine::Object& child = run.GetWorld().CreateObject("safe", &object);
    auto& rect = child.AddComponent<engine::RectTransform>();
    object.SetActive(false);
    auto& resizer = object.AddComponent<game::CanvasSafeAreaResizer>();
    resizer.SetSafeAreaTransform(&rect);
    object.SetActive(true);
    EXPECT_NEAR(rect.AnchorMin().x, 0.0f, 1e-4f);
    EXPECT_NEAR(rect.AnchorMin().y, 0.0342f, 1e-4f);
    EXPECT_NEAR(rect.AnchorMax().x, 1.0f, 1e-4f);
    EXPECT_NEAR(rect.AnchorMax().y, 0.9744f, 1e-4f);

    int changes = 0;
    auto watch = game::CanvasSafeAreaResizer::OnResolutionOrOrientationChanged().Subscribe([&] { ++changes; });
    engine::ScreenInfo::SetSafeArea(engine::Rect{0, 0, 1080, 2340});
    Frame();
    EXPECT_NEAR(rect.AnchorMin().y, 0.0f, 1e-4f);
    EXPECT_EQ(changes, 0);
    engine::Renderer::Current().SetScreenSize({1080, 1920});
    Frame();
    EXPECT_EQ(changes, 1);
}

// Loading screens come from resources and are cached by path; a hide waits out the screen's minimum time.
TEST_F(Loading, LoadingScreensShowFromResourcesAndHideAfterTheirMinimum) {
    int hides = 0;
    LoadingAnywhere::Hide({}, [&] { ++hides; });
    EXPECT_EQ(hides, 1);
    EXPECT_TRUE(log.Contains("Hide failed. No loading screen is showing.", engine::LogLevel::Warning));

    LoadingAnywhere::SetMinimumLoadTime(0.5f);
    int shows = 0;
    LoadingAnywhere::Show(LoadingAnywhere::defaultPrefabPath, [&] { ++shows; });
    EXPECT_EQ(shows, 1);
    EXPECT_TRUE(LoadingAnywhere::Loading());
    auto* screen = LoadingAnywhere::GetCachedLoadingScreen("LoadingScreen");
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->GetSceneObject().ActiveInHierarchy());
    screen->SetProgress(0.4f);
    EXPECT_FLOAT_EQ(screen->GetProgress(), 0.4f);

    LoadingAnywhere::Hide({}, [&] { ++hides; });
    EXPECT_FALSE(LoadingAnywhere::Loading());
    Frames(20);  // 0.33 s of the 0.5
    EXPECT_EQ(hides, 1);
    EXPECT_TRUE(screen->GetSceneObject().ActiveSelf());
    Frames(15);
    EXPECT_EQ(hides, 2);
    EXPECT_FALSE(screen->GetSceneObject().ActiveSelf());

    // A cached screen destroyed elsewhere is made again, not used.
    run.GetWorld().Destroy(screen->GetSceneObject());
    Frame();
    EXPECT_EQ(LoadingAnywhere::GetCachedLoadingScreen("LoadingScreen"), nullptr);
    LoadingAnywhere::Show();
    EXPECT_TRUE(LoadingAnywhere::GetCachedLoadingScreen("LoadingScreen"));
}

// A path that names no loading screen is logged; the caller's callback still runs and nothing shows.
TEST_F(Loading, AMissingLoadingScreenIsLoggedAndSkipped) {
    int shows = 0;
    LoadingAnywhere::Show("NoSuchScreen", [&] { ++shows; });
    EXPECT_EQ(shows, 1);
    EXPECT_FALSE(LoadingAnywhere::Loading());
    EXPECT_TRUE(log.Contains("NoSuchScreen", engine::LogLevel::Error));
    int hides = 0;
    LoadingAnywhere::Hide("NoSuchScreen", [&] { ++hides; });
    EXPECT_EQ(hides, 1);
    EXPECT_TRUE(log.Contains("cachedLoadingScreens does not contain key 'NoSuchScreen'", engine::LogLevel::Warning));
}

}  // namespace
