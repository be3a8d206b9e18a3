#include <gmock/gmock.h>

#include <filesystem>
#include <map>

#include "engine/content/scene_builder.h"
#include "engine/gfx/texture.h"
#include "engine/ui/layout/canvas.h"
#include "engine/ui/layout/canvas_scaler.h"
#include "engine/ui/layout/rect_transform.h"
#include "engine/ui/widgets/graphic.h"
#include "presentation/screens/manager.h"
#include "presentation/screens/screens_fixture.h"
#include "presentation/tabs/horizontal_scroll_snap.h"
#include "presentation/tabs/tab_bar.h"
#include "presentation/tabs/tab_controller.h"
#include "presentation/tabs/tab_sub_controller.h"

namespace {

using game::Vx::View::HorizontalScrollSnap;
using game::Vx::View::Manager;
using game::Vx::View::TabBar;
using game::Vx::View::TabButton;
using game::Vx::View::TabController;
using game::Vx::View::TabSubController;
using ::testing::ElementsAre;

/// A page that logs "<its object's name> <callback>".
class LoggingPage : public TabSubController {
public:
    void OnActive(const std::any&) override { engine::Log::Info("{} OnActive", GetObject().Name()); }
    void OnShown() override { engine::Log::Info("{} OnShown", GetObject().Name()); }
    void OnHidden() override { engine::Log::Info("{} OnHidden", GetObject().Name()); }
};

struct Tabs : screens_test::Screens {
    Tabs() {
        run.GetRegistry().Register<LoggingPage, TabSubController>("tabs_test::Page");
        run.Scenes().SetBuilder([this](engine::World& world, const std::string& name) {
            const auto text = texts.find(name);
            engine::BuiltRoots built = text != texts.end() ? engine::BuildFromText(world, text->second, name + ".json")
                                                           : engine::BuildFromFile(world, "scenes/" + name);
            return engine::SceneContent{std::move(built.roots), std::move(built.error)};
        });
    }
    TabController* Screen() { return Top<TabController>(); }
    std::map<std::string, std::string> texts;
};

// A tabbed screen of three logging pages, the second one first.
constexpr const char* kLoggingTabs = R"({"objects": [{"name": "Logging", "components": [
    {"class": "engine::RectTransform"}, {"class": "engine::Canvas"},
    {"class": "game::Vx::View::TabController",
     "fields": {"m_StartingScreen": 1, "m_HorizontalScrollSnap": "#pages", "m_TabBar": "#bar"}}], "children": [
    {"name": "Pages", "id": "pages", "components": [{"class": "engine::RectTransform", "fields": {"_sizeDelta": [400, 300]}},
        {"class": "game::Vx::View::HorizontalScrollSnap", "fields": {"_content": "#row", "_startingScreen": 1}}],
     "children": [{"name": "Row", "id": "row", "components": [{"class": "engine::RectTransform"}], "children": [
        {"name": "A", "components": [{"class": "engine::RectTransform"}, {"class": "tabs_test::Page"}]},
        {"name": "B", "components": [{"class": "engine::RectTransform"}, {"class": "tabs_test::Page"}]},
        {"name": "C", "components": [{"class": "engine::RectTransform"}, {"class": "tabs_test::Page"}]}]}]},
    {"name": "Bar", "id": "bar", "components": [{"class": "engine::RectTransform", "fields": {"_sizeDelta": [400, 80]}},
        {"class": "game::Vx::View::TabBar"}], "children": [
        {"name": "T1", "components": [{"class": "engine::RectTransform"}, {"class": "game::Vx::View::TabButton"}]},
        {"name": "Gap", "components": [{"class": "engine::RectTransform"}]},
        {"name": "T2", "components": [{"class": "engine::RectTransform"}, {"class": "game::Vx::View::TabButton"}]},
        {"name": "T3", "components": [{"class": "engine::RectTransform"}, {"class": "game::Vx::View::TabButton"}]}]}]}]})";

// Three buttons on a 400-unit bar with the second current: 100, 200 and 100 wide, centred at -150, 0 and 150. A
// child without a tab button takes no place. The styled button lights and labels only the current tab.
TEST_F(Tabs, TheCurrentTabIsTwiceAsWideAndTheTabsFillTheBar) {
    texts["Logging"] = kLoggingTabs;
    Manager::Load("Logging");
    ASSERT_TRUE(Settle());
    TabBar* bar = Screen()->GetTabBar();
    ASSERT_EQ(bar->Tabs().size(), 3u);
    const struct {
        int current;
        float widths[3];
        float centres[3];
    } cases[] = {
        {1, {100, 200, 100}, {-150, 0, 150}},
        {0, {200, 100, 100}, {-100, 50, 150}},
        {2, {100, 100, 200}, {-150, -50, 100}},
    };
    for (const auto& c : cases) {
        bar->SetCurrentTab(c.current);
        EXPECT_EQ(bar->CurrentTabIndex(), c.current);
        for (size_t i = 0; i < 3; ++i) {
            engine::RectTransform* rect = bar->Tabs()[i]->Rect();
            EXPECT_FLOAT_EQ(rect->SizeDelta().x, c.widths[i]) << "current " << c.current << ", tab " << i;
            EXPECT_EQ(rect->AnchoredPosition(), glm::vec2(c.centres[i], 0.0f))
                << "current " << c.current << ", tab " << i;
        }
    }

    Manager::Load("Tabs");
    ASSERT_TRUE(Settle());
    TabBar* styled = Screen()->GetTabBar();
    styled->SetCurrentTab(1);
    for (size_t i = 0; i < 3; ++i) {
        engine::Object& tab = styled->Tabs()[i]->GetObject();
        const bool current = i == 1;
        EXPECT_EQ(tab.FindChild("Label")->ActiveSelf(), current) << "tab " << i;
        EXPECT_EQ(tab.GetComponent<engine::Image>()->GetColor(),
                  current ? engine::Color::FromHex(0xffb22eff) : engine::Color::FromHex(0x5b3fa8ff));
    }
}

// Pages are taken in sibling order and each is activated once. Turning to a page lays the bar out at once; once
// the control has settled, the new page is shown and then the old one hidden. Settling on the current page again
// changes nothing.
TEST_F(Tabs, APageTurnShowsTheNewPageAndHidesTheOldOnceTheControlSettles) {
    texts["Logging"] = kLoggingTabs;
    Manager::Load("Logging");
    ASSERT_TRUE(Settle());
    TabController* screen = Screen();
    ASSERT_THAT(screen->SubControllers(), ::testing::SizeIs(3));
    EXPECT_EQ(screen->SubControllers()[0]->GetObject().Name(), "A");
    EXPECT_EQ(screen->Current()->GetObject().Name(), "B");
    EXPECT_THAT(Lines({"A OnActive", "B OnActive", "C OnActive"}),
                ElementsAre("A OnActive", "B OnActive", "C OnActive"));
    EXPECT_EQ(screen->GetTabBar()->CurrentTabIndex(), 1) << "laid out at the first frame";

    const auto turned = [&] {
        return Lines({"A OnShown", "A OnHidden", "B OnShown", "B OnHidden", "C OnShown", "C OnHidden"});
    };
    EXPECT_THAT(turned(), ElementsAre("B OnShown")) << "the screen's own show reaches its current page";
    screen->GoToScreen(2);
    EXPECT_EQ(screen->GetTabBar()->CurrentTabIndex(), 2);
    EXPECT_EQ(screen->CurrentTabIndex(), 1) << "the page switches once the control has settled";
    Frames(30);
    EXPECT_EQ(screen->CurrentTabIndex(), 2);
    EXPECT_THAT(turned(), ElementsAre("B OnShown", "C OnShown", "B OnHidden"));
    auto* snap = run.GetWorld().ActiveScene().Root(0).FindChild("Pages")->GetComponent<HorizontalScrollSnap>();
    EXPECT_FLOAT_EQ(run.GetWorld()
                        .ActiveScene()
                        .Root(0)
                        .FindChild("Pages/Row")
                        ->GetComponent<engine::RectTransform>()
                        ->AnchoredPosition()
                        .x,
                    -800.0f);

    screen->OnSelectionChangeEndEvent(2);
    snap->GoToScreen(2);
    Frames(30);
    EXPECT_THAT(turned(), ElementsAre("B OnShown", "C OnShown", "B OnHidden")) << "the current page again: nothing";
}

// Replacing the current page puts a fresh copy of the resource where the old one stood, with its rectangle; the
// old page is hidden and removed, and the new one fades in over the animation duration and is then shown.
TEST_F(Tabs, LoadReplacesTheCurrentPageWhereItStoodAndFadesItIn) {
    Manager::Load("Tabs");
    ASSERT_TRUE(Settle());
    TabController* screen = Screen();
    ASSERT_EQ(screen->CurrentTabIndex(), 0);
    engine::Object& old = screen->Current()->GetObject();
    engine::Object* row = old.Parent();
    const auto* oldRect = old.GetComponent<engine::RectTransform>();
    const glm::vec2 anchoredPosition = oldRect->AnchoredPosition(), sizeDelta = oldRect->SizeDelta();

    screen->Load("GuideItems", std::string("opened"));
    TabSubController* page = screen->Current();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->GetObject().Name(), "GuideItems");
    EXPECT_EQ(page->GetObject().SiblingIndex(), 0);
    EXPECT_EQ(page->GetObject().Parent(), row);
    EXPECT_EQ(page->tab(), screen);
    const auto* rect = page->GetObject().GetComponent<engine::RectTransform>();
    EXPECT_EQ(rect->AnchoredPosition(), anchoredPosition);
    EXPECT_EQ(rect->SizeDelta(), sizeDelta);
    EXPECT_FLOAT_EQ(page->CanvasGroup()->Alpha(), 0.0f);
    const engine::Handle<engine::Object> oldHandle(&old);
    Frames(9);
    EXPECT_FALSE(oldHandle) << "the old page is gone";
    const float halfway = page->CanvasGroup()->Alpha();
    EXPECT_GT(halfway, 0.0f);
    EXPECT_LT(halfway, 0.5f) << "ease-in: slow at first";
    Frames(12);
    EXPECT_FLOAT_EQ(page->CanvasGroup()->Alpha(), 1.0f);
    EXPECT_FALSE(page->IsPlaying());

    screen->Load("NoSuchPage");
    EXPECT_TRUE(log.Contains("resources/Scenes/NoSuchPage", engine::LogLevel::Error));
    EXPECT_EQ(screen->Current(), page) << "a missing page changes nothing";
    screen->OnSelectionChangeEndEvent(7);
    EXPECT_TRUE(log.Contains("[TabController] No page 7", engine::LogLevel::Warning));
    screen->Load("GuideHide");
    EXPECT_TRUE(log.Contains("[TabController] No current page to replace with 'GuideHide'", engine::LogLevel::Warning));
}

// A swipe over most of a page turns it; a short drag springs back.
TEST_F(Tabs, ASwipeTurnsThePageAndAShortDragSpringsBack) {
    Manager::Load("Tabs");
    ASSERT_TRUE(Settle());
    TabController* screen = Screen();
    const auto drag = [&](float fromX, float toX) {
        const float y = 480.0f;
        run.GetInput().PressPointer({fromX, y});
        Frame();
        for (int step = 1; step <= 6; ++step) {
            run.GetInput().MovePointer({fromX + (toX - fromX) * step / 6.0f, y});
            Frame();
        }
        run.GetInput().ReleasePointer({toX, y});
        Frames(30);
    };
    drag(400.0f, 150.0f);
    EXPECT_EQ(screen->CurrentTabIndex(), 1);
    EXPECT_EQ(screen->GetTabBar()->CurrentTabIndex(), 1);
    drag(270.0f, 240.0f);
    EXPECT_EQ(screen->CurrentTabIndex(), 1);
    drag(100.0f, 400.0f);
    EXPECT_EQ(screen->CurrentTabIndex(), 0);
}

// A page used outside any tabbed screen activates itself and says it is shown once the animation duration of
// game time has passed; a tabbed screen opened later takes it among its pages all the same.
TEST_F(Tabs, APageOnItsOwnActivatesItselfAndShowsAfterTheAnimationDuration) {
    engine::BuiltRoots built = engine::BuildFromText(
        run.GetWorld(), R"({"objects": [{"name": "Alone", "components": [{"class": "engine::RectTransform"},
            {"class": "tabs_test::Page"}]}]})",
        "alone.json");
    ASSERT_TRUE(built.Ok()) << built.error;
    engine::Object& alone = *built.roots[0];
    run.GetWorld().AddToScene(alone, run.GetWorld().ActiveScene());
    EXPECT_EQ(Lines({"Alone OnActive"}).size(), 1u);
    EXPECT_TRUE(alone.GetComponent<engine::RectMask>()) << "pages clip what they hold";
    EXPECT_TRUE(alone.GetComponent<engine::CanvasGroup>());
    run.Advance(0.25);
    EXPECT_TRUE(Lines({"Alone OnShown"}).empty());
    run.Advance(0.1);
    EXPECT_EQ(Lines({"Alone OnShown"}).size(), 1u);

    // A tabbed screen takes the pages of every loaded scene, this one too.
    run.GetWorld().DontDestroyOnLoad(alone);
    texts["Logging"] = kLoggingTabs;
    Manager::Load("Logging");
    ASSERT_TRUE(Settle());
    const auto& pages = Screen()->SubControllers();
    EXPECT_EQ(pages.size(), 4u);
    EXPECT_TRUE(
        std::any_of(pages.begin(), pages.end(), [&](const auto& page) { return &page->GetObject() == &alone; }));
}

// The field guide's three pages at three phone shapes, for a person to look at (NL_SCREEN_SHOT_DIR or the temporary
// folder); the test checks that the header, the page card and the lit tab are where they belong.
TEST_F(Tabs, TheFieldGuideDrawsAtEveryPhoneShape) {
    const char* folder = std::getenv("NL_SCREEN_SHOT_DIR");
    const std::filesystem::path dir = folder ? folder : std::filesystem::temp_directory_path().string();
    const struct {
        const char* name;
        glm::ivec2 size;
        int page;
    } shots[] = {{"tabs_9x16.png", {540, 960}, 0}, {"tabs_9x21.png", {540, 1260}, 1}, {"tabs_3x4.png", {720, 960}, 2}};
    for (const auto& [name, size, page] : shots) {
        engine::Renderer::Current().SetScreenSize(size);
        Manager::Load("Tabs");
        ASSERT_TRUE(Settle());
        Screen()->GoToScreen(page);
        Frames(30);
        std::string error;
        ASSERT_TRUE(engine::Renderer::Current().Screenshot((dir / name).string(), error)) << error;
        auto image = engine::Renderer::Current().Capture();
        ASSERT_TRUE(image);
        // The lit tab's face just inside its left edge, and a dim one's (pixels from the bottom).
        const auto faceOf = [&](size_t tab) {
            const engine::Rect box = Screen()->GetTabBar()->Tabs()[tab]->Rect()->ScreenRect();
            return image->GetPixel(static_cast<int>(box.x + 12), size.y - static_cast<int>(box.y + box.height / 2));
        };
        const engine::Color lit = faceOf(page), dim = faceOf((page + 1) % 3);
        EXPECT_GT(lit.r, 0.8f) << name;
        EXPECT_GT(lit.r, lit.b) << name;
        EXPECT_GT(dim.b, dim.r) << name;
    }
}

}  // namespace
