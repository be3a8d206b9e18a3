#include <gmock/gmock.h>

#include "engine/gfx/camera.h"
#include "engine/ui/widgets/image.h"
#include "lumatra_fixture.h"
#include "presentation/scenes_manager/scene_transition_shield.h"

namespace {

using game::Lumatra::ScenesManager::Controller;
using game::Lumatra::ScenesManager::Manager;
using game::Lumatra::ScenesManager::ManagerObject;
using lumatra_test::LumatraScreens;
using State = ManagerObject::State;
using ::testing::ElementsAre;

// A main screen: one canvas and a logging screen, optionally with a camera of its own and extra roots.
std::string MainSceneText(const std::string& name, bool ownCamera = false) {
    const std::string camera = ownCamera ? R"(, "m_Camera": "#cam")" : "";
    const std::string cameraObject =
        ownCamera ? R"(, {"name": "Cam", "id": "cam", "components": [{"class": "engine::Camera"}]})" : "";
    return R"({"objects": [{"name": ")" + name + R"(", "components": [
        {"class": "engine::RectTransform"}, {"class": "engine::Canvas", "fields": {"_mode": "ScreenCamera"}},
        {"class": "lumatra_test::Screen", "fields": {"sceneAnimation": null)" +
           camera + R"(}}]})" + cameraObject + "]}";
}

bool AtRest(LumatraScreens& test) {
    return test.ShieldState() == State::SHIELD_OFF;
}

// The template screens: a main screen, then the popup twice. Each popup's canvas draws ten above the screen under
// it, over a dimming shield of its own. The second request for the same scene replaces the first in the table,
// yet each popup still closes with its own callbacks; the main screen does not close.
TEST_F(LumatraScreens, PopupsSortTenAndTwentyOverTheMainScreenAndOnlyTheyClose) {
    Manager::Load("Template", std::string("home"));
    ASSERT_TRUE(FramesUntil([&] { return Manager::MainController() && AtRest(*this); }));
    Controller* main = Manager::MainController();
    EXPECT_EQ(main->SceneName(), "Template");
    EXPECT_THAT(Lines({"Template OnActive home", "Template OnShown"}),
                ElementsAre("Template OnActive home", "Template OnShown"));
    EXPECT_EQ(main->Canvas()->SortingOrder(), 0);
    EXPECT_EQ(main->Canvas()->GetObject().FindChild("Shield"), nullptr) << "the main screen is not dimmed";

    int shownFirst = 0, hiddenFirst = 0, hiddenSecond = 0;
    Manager::Add("PopupTemplate", std::string("first"), [&] { ++shownFirst; }, [&] { ++hiddenFirst; });
    EXPECT_EQ(ShieldState(), State::SHIELD_ON);
    ASSERT_TRUE(FramesUntil([&] { return shownFirst == 1 && AtRest(*this); }));
    Controller* first = Manager::TopController();
    ASSERT_NE(first, main);
    EXPECT_EQ(first->Canvas()->SortingOrder(), 10);
    engine::Object& shield = first->Canvas()->GetObject().Child(0);
    EXPECT_EQ(shield.Name(), "Shield");
    EXPECT_FLOAT_EQ(shield.GetComponent<engine::Image>()->GetColor().a, 0.45f);

    Manager::Add("PopupTemplate", std::string("second"), {}, [&] { ++hiddenSecond; });
    EXPECT_TRUE(
        log.Contains("A scene data for scene 'PopupTemplate' already exist. This might lead to errors. Did "
                     "you load 1 scene multiple times?",
                     engine::LogLevel::Warning));
    ASSERT_TRUE(FramesUntil([&] { return Manager::OpenScreens().size() == 3 && AtRest(*this); }));
    Controller* second = Manager::TopController();
    EXPECT_EQ(second->Canvas()->SortingOrder(), 20);
    EXPECT_THAT(Manager::OpenScreens(), ElementsAre("PopupTemplate", "PopupTemplate", "Template"));
    EXPECT_THAT(Lines({"PopupTemplate OnActive first", "PopupTemplate OnActive second"}),
                ElementsAre("PopupTemplate OnActive first", "PopupTemplate OnActive second"));

    run.GetInput().PressBack();  // the top popup closes
    ASSERT_TRUE(FramesUntil([&] { return hiddenSecond == 1 && AtRest(*this); }));
    EXPECT_EQ(hiddenFirst, 0);
    EXPECT_EQ(Lines({"PopupTemplate OnReFocus"}).size(), 1u);
    EXPECT_EQ(Manager::TopController(), first);

    Manager::Close(*first);
    ASSERT_TRUE(FramesUntil([&] { return hiddenFirst == 1 && !run.GetWorld().FindScene("PopupTemplate"); }));
    EXPECT_THAT(Manager::OpenScreens(), ElementsAre("Template"));
    EXPECT_EQ(Lines({"Template OnReFocus"}).size(), 1u);

    Manager::Close(*main);
    EXPECT_TRUE(log.Contains("Only added scene can be closed.", engine::LogLevel::Info));
    run.GetInput().PressBack();
    Frames(30);
    EXPECT_THAT(Manager::OpenScreens(), ElementsAre("Template"));
    EXPECT_EQ(Lines({"Template OnHidden"}).size(), 0u);
}

// A main-screen change: the transition shield fades over the old screen for the fade duration of real time, the
// old screen is told it is hidden, the new one loads alone, the shield fades away and the new screen is shown.
TEST_F(LumatraScreens, AMainScreenChangeFadesTheTransitionShieldOverAndAway) {
    texts["Plain"] = MainSceneText("Plain");
    Manager::Load("Template");
    ASSERT_TRUE(FramesUntil([&] { return Manager::MainController() && AtRest(*this); }));
    std::vector<std::string> events;
    auto starts =
        Manager::onSceneLoadStart().Subscribe([&](const std::string& name) { events.push_back("start " + name); });
    auto loads = Manager::onSceneLoaded().Subscribe(
        [&](game::Lumatra::ScenesManager::IController& sender) { events.push_back("loaded " + sender.SceneName()); });

    const double start = run.GetClock().RealTime();
    Manager::Load("Plain");
    EXPECT_EQ(ShieldState(), State::SHIELD_FADE_OUT);
    auto* transition = Manager::Object()->TransitionShield();
    ASSERT_TRUE(transition);
    EXPECT_TRUE(transition->GetObject().ActiveSelf());
    EXPECT_TRUE(Manager::Object()->ShieldActive());
    Frames(4);
    const float rising = transition->Image()->GetColor().a;
    EXPECT_GT(rising, 0.0f);
    EXPECT_LT(rising, 1.0f);

    ASSERT_TRUE(FramesUntil([&] { return !Lines({"Template OnHidden"}).empty(); }));
    EXPECT_GE(run.GetClock().RealTime() - start, 0.15 - 1e-6);
    ASSERT_TRUE(FramesUntil([&] { return !Lines({"Plain OnShown"}).empty(); }));
    EXPECT_EQ(ShieldState(), State::SHIELD_OFF);
    EXPECT_FALSE(Manager::Object()->ShieldActive());
    EXPECT_EQ(run.GetWorld().FindScene("Template"), nullptr);
    Frames(20);
    EXPECT_FALSE(transition->GetObject().ActiveSelf()) << "switched off once it has faded away";
    EXPECT_THAT(events, ElementsAre("start Plain", "loaded Plain"));
}

// A popup whose animation object carries two parts (of one length) hears "shown" once per part; of its two hide
// reports only the first one counts, so the popup unloads once and the screen under it is refocused once.
TEST_F(LumatraScreens, AnAnimationOfTwoPartsReportsTwiceAndTheSecondHideIsSkipped) {
    texts["TwoPart"] = R"({"objects": [{"name": "TwoPart", "components": [
        {"class": "engine::RectTransform"}, {"class": "engine::Canvas", "fields": {"_mode": "ScreenCamera"}},
        {"class": "lumatra_test::Screen", "fields": {"sceneAnimation": "#panel"}}], "children": [
        {"name": "Panel", "id": "panel", "components": [
            {"class": "engine::RectTransform"}, {"class": "engine::Image"},
            {"class": "game::Lumatra::SimpleAnimation::SimpleAnimObject"},
            {"class": "game::Lumatra::SimpleAnimation::SimpleAnimFade", "fields": {"timeDuration": 0.2}},
            {"class": "game::Lumatra::SimpleAnimation::SimpleAnimScale", "fields": {"timeDuration": 0.2}},
            {"class": "game::Lumatra::ScenesManager::SceneAnimation", "fields": {"animObject": "#panel"}}]}]}]})";
    Manager::Load("Template");
    ASSERT_TRUE(FramesUntil([&] { return Manager::MainController() && AtRest(*this); }));
    int shown = 0, hidden = 0;
    Manager::Add("TwoPart", {}, [&] { ++shown; }, [&] { ++hidden; });
    ASSERT_TRUE(FramesUntil([&] { return shown == 2; }));
    EXPECT_EQ(Lines({"TwoPart OnShown"}).size(), 2u);

    Controller& popup = *Manager::TopController();
    Manager::Close(popup);
    Manager::Close(popup);  // warned, and the close goes on: the hide starts again
    EXPECT_TRUE(log.Contains("Close failed. Scene TwoPart is already closed, this can lead to error.",
                             engine::LogLevel::Error));
    ASSERT_TRUE(FramesUntil([&] { return hidden == 1 && !run.GetWorld().FindScene("TwoPart"); }));
    Frames(30);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(Lines({"TwoPart OnHidden"}).size(), 1u);
    EXPECT_EQ(Lines({"Template OnReFocus"}).size(), 1u);
    EXPECT_TRUE(log.Contains("Scene 'TwoPart' is already hidden; this hide is skipped", engine::LogLevel::Warning));
    EXPECT_THAT(Manager::OpenScreens(), ElementsAre("Template"));
    EXPECT_EQ(ShieldState(), State::SHIELD_OFF);
}

// LoadAsync builds the scene in the background, reporting progress, waits the minimum time, tells its caller, and
// only then covers the old screen and lets the new scene in.
TEST_F(LumatraScreens, LoadAsyncHoldsTheSceneForTheMinimumTimeBeforeTheChange) {
    texts["Plain"] = MainSceneText("Plain");
    Manager::Load("Template");
    ASSERT_TRUE(FramesUntil([&] { return Manager::MainController() && AtRest(*this); }));
    std::vector<float> progress;
    double loadedAt = -1.0;
    bool sceneWasThere = true;
    const double start = run.GetClock().RealTime();
    Manager::LoadAsync(
        "Plain", std::string("async"),
        [&] {
            loadedAt = run.GetClock().RealTime();
            sceneWasThere = run.GetWorld().FindScene("Plain") != nullptr;
        },
        [&](float value) { progress.push_back(value); }, 300);
    ASSERT_TRUE(FramesUntil([&] { return !Lines({"Plain OnShown"}).empty(); }));
    EXPECT_GE(loadedAt - start, 0.3);
    EXPECT_FALSE(sceneWasThere) << "held until the old screen is covered";
    ASSERT_FALSE(progress.empty());
    for (float value : progress)
        EXPECT_LT(value, 0.9f);
    EXPECT_THAT(Lines({"Template OnHidden", "Plain OnActive async", "Plain OnShown"}),
                ElementsAre("Template OnHidden", "Plain OnActive async", "Plain OnShown"));

    Manager::LoadAsync("Template");
    Manager::LoadAsync("Template");
    EXPECT_TRUE(
        log.Contains("Loading multiple scenes async at the same time is not supported.", engine::LogLevel::Error));
}

// A main screen with its own camera switches the background camera off for as long as that camera lives; one
// without a camera, while the background camera is off, is warned about. The duplicate-camera check warns once.
TEST_F(LumatraScreens, AScreensOwnCameraStandsInForTheBackgroundCamera) {
    texts["OwnCamera"] = MainSceneText("OwnCamera", true);
    texts["Plain"] = MainSceneText("Plain");
    Manager::Load("OwnCamera");
    ASSERT_TRUE(FramesUntil([&] { return Manager::MainController() && AtRest(*this); }));
    Frames(2);
    engine::Object* background = Manager::Object()->BgCamera();
    engine::Camera* own = Manager::MainController()->Camera();
    ASSERT_TRUE(background && own);
    EXPECT_TRUE(own->GetObject().GetComponent<game::Lumatra::ScenesManager::ActivateManagerCameraOnDestroy>());
    EXPECT_FALSE(background->ActiveSelf());
    ASSERT_EQ(own->Overlays().size(), 1u);
    EXPECT_EQ(own->Overlays()[0].Get(), Manager::Object()->UICamera());

    Manager::Load("Plain");
    ASSERT_TRUE(FramesUntil([&] { return !Lines({"Plain OnShown"}).empty(); }));
    EXPECT_TRUE(background->ActiveSelf()) << "back on when the screen's camera went with its scene";

    auto& spare = run.GetWorld().CreateObject("Spare").AddComponent<engine::Camera>();
    ManagerObject& object = *Manager::Object();
    object.UICamera()->SetCullingMask(0);  // as an interface camera that draws a layer of its own would
    object.CheckDuplicateCamera();
    EXPECT_FALSE(log.Contains("are both rendering the same layer")) << "not before the check interval";
    run.Advance(1.1);
    object.CheckDuplicateCamera();
    EXPECT_TRUE(
        log.Contains("ManagerObject's BG Camera and camera 'Spare' are both rendering the same layer. This could "
                     "affect performance.",
                     engine::LogLevel::Warning));
    EXPECT_EQ(object.CameraChecksLeft(), 0);
    spare.SetCullingMask(0);

    background->SetActive(false);
    Manager::Load("Template");
    ASSERT_TRUE(FramesUntil([&] { return !Lines({"Template OnShown"}).empty(); }));
    EXPECT_TRUE(
        log.Contains("Controller does not have camera and default camera is inactive. Add component "
                     "'ActivateManagerCameraOnDestroy' to custom camera to fix this.",
                     engine::LogLevel::Warning));
}

// The authoring check takes the first scene animation among the children and reports the retired canvas field.
TEST_F(LumatraScreens, ValidationAssignsTheFirstAnimationAndReportsTheRetiredCanvas) {
    texts["Checked"] = R"({"objects": [{"name": "Checked", "id": "root", "components": [
        {"class": "engine::RectTransform"}, {"class": "engine::Canvas", "fields": {"_mode": "ScreenCamera"}},
        {"class": "lumatra_test::Screen", "fields": {"m_Canvas": "#root"}}], "children": [
        {"name": "Anim", "components": [{"class": "game::Lumatra::ScenesManager::SceneAnimation"}]}]}]})";
    Manager::Load("Checked");
    ASSERT_TRUE(FramesUntil([&] { return Manager::MainController() && AtRest(*this); }));
    Controller* screen = Manager::MainController();
    ASSERT_FALSE(screen->GetSceneAnimation());
    screen->OnValidate();
    ASSERT_TRUE(screen->GetSceneAnimation());
    EXPECT_EQ(screen->GetSceneAnimation()->GetObject().Name(), "Anim");
    EXPECT_TRUE(log.Contains("Auto assign SceneAnimation 'Anim' to 'Checked'", engine::LogLevel::Info));
    EXPECT_TRUE(
        log.Contains("Checked: Field 'Canvas' has been deprecated. Set reference to scene's canvas in "
                     "'Canvases' instead.",
                     engine::LogLevel::Error));
}

}  // namespace
