#include <gmock/gmock.h>

#include "engine/core/scene.h"
#include "engine/ui/event_system.h"
#include "engine/ui/layout/screen_info.h"
#include "presentation/screens/samples/sample_screens.h"
#include "presentation/screens/scene_default_animation.h"
#include "screens_fixture.h"

namespace {

using game::DGameController;
using game::DPopupController;
using game::DTopController;
using game::Vx::View::Controller;
using game::Vx::View::Manager;
using game::Vx::View::ManagerObject;
using game::Vx::View::SceneDefaultAnimation;
using screens_test::Screens;
using ::testing::ElementsAre;

int OrderOf(Controller* controller) {
    return controller && controller->Canvas() ? controller->Canvas()->SortingOrder() : -1;
}

// The samples with the default fade of 0.15 s: two popups stacked in one tap, the top one closed, then the main
// screen replaced with a popup still open.
TEST_F(Screens, SampleScreensGetTheirCallbacksInStackOrder) {
    ASSERT_FLOAT_EQ(Manager::SceneFadeDuration(), 0.15f);
    Manager::Load("DTop");
    ASSERT_TRUE(Settle());
    auto* top = Top<DTopController>();
    ASSERT_TRUE(top);
    EXPECT_EQ(Lines({"DTop OnActive", "DTop OnShown"}), (std::vector<std::string>{"DTop OnActive", "DTop OnShown"}));

    top->OnButtonTap();
    ASSERT_TRUE(Settle());
    EXPECT_THAT(Lines({"Popup1 OnActive", "Popup2 OnActive", "Popup1 OnShown", "Popup2 OnShown"}),
                ElementsAre("Popup1 OnActive", "Popup2 OnActive", "Popup1 OnShown", "Popup2 OnShown"));
    EXPECT_THAT(Manager::StackNames(), ElementsAre("DTop", "DPopup", "DPopup"));
    auto* popup2 = Top<DPopupController>();
    ASSERT_TRUE(popup2);
    EXPECT_EQ(popup2->ShownData(), "Popup2");
    EXPECT_EQ(OrderOf(top), 1);
    EXPECT_EQ(OrderOf(popup2), 21);

    Manager::Close();
    ASSERT_TRUE(Settle());
    EXPECT_THAT(Lines({"[VxMgr] OnHidden controller=DPopupController", "Popup2 OnHidden", "Popup1 OnReFocus"}),
                ElementsAre("[VxMgr] OnHidden controller=DPopupController", "Popup2 OnHidden", "Popup1 OnReFocus"));
    auto* popup1 = Top<DPopupController>();
    ASSERT_TRUE(popup1);
    EXPECT_EQ(popup1->ShownData(), "Popup1");
    EXPECT_EQ(OrderOf(popup1), 11);
    EXPECT_EQ(run.GetWorld().FindScene("DPopup") != nullptr, true);

    const size_t before = log.Entries().size();
    Manager::Load("DGame");
    Frame();
    Manager::Load("DTop");  // mid-fade
    EXPECT_TRUE(log.Contains("Scene is fading in/out, this load will be ignored", engine::LogLevel::Warning));
    ASSERT_TRUE(Settle());
    std::vector<std::string> after;
    const auto entries = log.Entries();
    for (size_t i = before; i < entries.size(); ++i)
        if (entries[i].level == engine::LogLevel::Info) after.push_back(entries[i].text);
    EXPECT_THAT(after, ElementsAre("DTop OnHidden", "DGame OnActive", "DGame OnShown"));  // nothing for Popup1
    EXPECT_THAT(Manager::StackNames(), ElementsAre("DGame"));
    EXPECT_TRUE(Top<DGameController>());
}

// A popup's show starts on the fourth frame update after its scene arrived, and a slide then lasts the animation
// duration of real time, also while the game's time is stopped.
TEST_F(Screens, PopupShowWaitsFourUpdatesAndSlidesInRealTime) {
    Manager::Load("DTop");
    ASSERT_TRUE(Settle());
    run.GetClock().SetTimeScale(0.0f);
    struct Case {
        SceneDefaultAnimation::AnimationType type;
        int frames;  // updates from the arrival's (the first) to the one that reports the popup shown
    } cases[] = {{SceneDefaultAnimation::AnimationType::None, 4},
                 {SceneDefaultAnimation::AnimationType::SlideFromBottom, 4 + 17}};  // 17 frames: 0.2833 s >= 0.283
    for (const Case& c : cases) {
        int arrived = -1;
        auto watch = run.Scenes().sceneLoaded.Subscribe([&](engine::Scene& scene, engine::LoadMode) {
            arrived = static_cast<int>(run.GetClock().FrameCount());
            scene.Root(0).FindDescendant("Panel")->GetComponent<SceneDefaultAnimation>()->SetType(c.type);
        });
        int shownAt = -1;
        Manager::Add("DPopup", std::string("P"), [&] { shownAt = static_cast<int>(run.GetClock().FrameCount()); });
        for (int i = 0; i < 60 && shownAt < 0; ++i)
            Frame();
        ASSERT_GE(arrived, 0);
        EXPECT_EQ(shownAt - arrived + 1, c.frames) << static_cast<int>(c.type);
        Manager::Close();
        ASSERT_TRUE(Settle());
    }
}

// A popup added while the one below hides stays: only the screen whose hide ended leaves and unloads.
TEST_F(Screens, APopupAddedDuringAHideStaysOnTop) {
    Manager::Load("DTop");
    ASSERT_TRUE(Settle());
    Manager::Add("DPopup", std::string("A"));
    ASSERT_TRUE(Settle());
    Manager::Close();
    Manager::Add("DPopup", std::string("B"));
    ASSERT_TRUE(Settle());
    EXPECT_THAT(Manager::StackNames(), ElementsAre("DTop", "DPopup"));
    auto* popup = Top<DPopupController>();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->ShownData(), "B");
    EXPECT_TRUE(popup->GetObject().ActiveInHierarchy());
    EXPECT_TRUE(log.Contains("A OnHidden"));
    EXPECT_FALSE(log.Contains("B OnReFocus"));  // it was above the one that left
    int popups = 0;
    for (const auto& scene : run.GetWorld().Scenes())
        popups += scene->Name() == "DPopup";
    EXPECT_EQ(popups, 1);
}

// A request for a scene the engine cannot load is dropped with an error: the next popup gets its own data, and
// the shield comes down again.
TEST_F(Screens, AnUnknownSceneDropsItsRequestAndItsShield) {
    Manager::Load("DTop");
    ASSERT_TRUE(Settle());
    Manager::Add("NoSuchScreen", std::string("lost"));
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(log.Contains("NoSuchScreen", engine::LogLevel::Error));
    EXPECT_FALSE(Manager::IsActiveShield());
    Manager::Add("NoSuchScreen", std::string("lost"));
    Manager::Add("DPopup", std::string("mine"));
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(Top<DPopupController>());
    EXPECT_EQ(Top<DPopupController>()->ShownData(), "mine");
    EXPECT_FALSE(Manager::IsActiveShield());

    Manager::Load("NoSuchMain");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Manager::Object()->GetState(), ManagerObject::State::SHIELD_OFF);
    EXPECT_FALSE(Manager::IsActiveShield());
    EXPECT_THAT(Manager::StackNames(), ElementsAre("DTop", "DPopup"));
}

// The stack holds screens weakly: a popup whose scene goes by other means leaves it, and the main screen is
// forgotten with its scene.
TEST_F(Screens, ScreensWhoseScenesAreGoneLeaveTheStack) {
    Manager::Load("DTop");
    ASSERT_TRUE(Settle());
    Manager::Add("DPopup", std::string("A"));
    ASSERT_TRUE(Settle());
    run.Scenes().Unload(*run.GetWorld().FindScene("DPopup"));
    Frames(2);
    EXPECT_THAT(Manager::StackNames(), ElementsAre("DTop"));
    EXPECT_TRUE(Top<DTopController>());
    run.Scenes().Load("DMain", engine::LoadMode::Single);  // no screen in it
    Frames(2);
    EXPECT_EQ(Manager::MainController(), nullptr);
    EXPECT_EQ(Manager::TopController(), nullptr);
    Manager::Close();  // harmless on an empty stack
}

// Zero-length changes end with the shield down, so popups still block taps while they move; main screens get no
// OnShown then.
TEST_F(Screens, AnImmediateChangeEndsWithTheShieldDown) {
    Manager::SetSceneFadeDuration(0.0f);
    Manager::Load("DTop");
    Manager::Load("DGame");  // both load in order; the last stays
    ASSERT_TRUE(Settle());
    EXPECT_THAT(Manager::StackNames(), ElementsAre("DGame"));
    EXPECT_EQ(Manager::Object()->GetState(), ManagerObject::State::SHIELD_OFF);
    EXPECT_FALSE(log.Contains("DGame OnShown"));
    Manager::Add("DPopup", std::string("A"));
    EXPECT_TRUE(Manager::IsActiveShield());
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(Manager::IsActiveShield());
}

// The back key closes the top popup, and does nothing while the shield is up or on a main screen alone.
TEST_F(Screens, TheBackKeyClosesThePopupOnTop) {
    Manager::Load("DTop");
    ASSERT_TRUE(Settle());
    run.GetInput().PressBack();
    ASSERT_TRUE(Settle());
    EXPECT_THAT(Manager::StackNames(), ElementsAre("DTop"));  // no Animation on a main screen: it stays
    Manager::Add("DPopup", std::string("A"));
    Frame();
    run.GetInput().PressBack();  // shield up while it shows
    ASSERT_TRUE(Settle());
    EXPECT_THAT(Manager::StackNames(), ElementsAre("DTop", "DPopup"));
    run.GetInput().PressBack();
    ASSERT_TRUE(Settle());
    EXPECT_THAT(Manager::StackNames(), ElementsAre("DTop"));
}

// A closed popup says it is leaving while it hides, so its late answers can tell they come too late.
TEST_F(Screens, AClosedPopupIsLeavingWhileItHides) {
    Manager::Load("DTop");
    ASSERT_TRUE(Settle());
    Manager::Add("DPopup", std::string("A"));
    ASSERT_TRUE(Settle());
    auto* popup = Top<game::DPopupController>();
    ASSERT_TRUE(popup);
    EXPECT_FALSE(popup->IsLeaving());
    Manager::Close();
    Frame();
    ASSERT_EQ(Top<game::DPopupController>(), popup);
    EXPECT_TRUE(popup->IsLeaving());
    EXPECT_FALSE(Manager::MainController()->IsLeaving());
}

// The event system made for the framework measures drags in density-scaled pixels.
TEST_F(Screens, TheDragThresholdScalesWithTheScreenDensity) {
    Manager::Load("DTop");
    ASSERT_TRUE(Settle());
    auto* events = engine::EventSystem::Current();
    ASSERT_TRUE(events);
    ASSERT_EQ(events->DragThreshold(), 10);
    for (const auto& [dpi, pixels] : {std::pair{480.0f, 30}, {120.0f, 10}}) {
        engine::ScreenInfo::SetDpi(dpi);
        Frames(3);
        EXPECT_EQ(events->DragThresholdPixels(), pixels) << dpi;
    }
}

// Leaving a run never sets the framework up, even when a screen camera's guard is destroyed on the way out.
TEST(ScreensShutdown, NothingIsMadeOnTheWayOut) {
    engine::Log::SetEcho(false);
    {
        engine::Run run(screens_test::AssetOptions());
        game::RegisterPresentationClasses(run.GetRegistry());
        run.GetWorld().CreateObject("camera").AddComponent<game::Vx::View::CameraDestroyer>();
        run.Frame(1.0 / 60.0);
    }
    {
        engine::Run run(screens_test::AssetOptions());
        game::RegisterPresentationClasses(run.GetRegistry());
        auto& destroyer = run.GetWorld().CreateObject("camera").AddComponent<game::Vx::View::CameraDestroyer>();
        run.GetWorld().Destroy(destroyer.GetObject());
        run.Frame(1.0 / 60.0);
        EXPECT_FALSE(Manager::IsSetUp());
    }
    engine::Log::SetEcho(true);
}

}  // namespace
