/*
 * Feeds pointer and keyboard input into a 540 x 960 screen and checks which widget answers it:
 * buttons, scrolling lists, joysticks, toggles, sliders and text fields. Press, Move and Release
 * from the fixture each hand the input to the run and then play one frame, so an expectation after
 * them sees the widgets' answer. Buttons made by CountingButton write their names into one shared
 * list, and the tests compare that list in order. Canvases made without a design size map one unit
 * to one pixel, so positions in the layout and under the finger can be compared directly.
 */
#include <gmock/gmock.h>

#include "engine/ui/layout/layout_group.h"
#include "engine/ui/layout/screen_info.h"
#include "engine/ui/text/text.h"
#include "engine/ui/widgets/joystick.h"
#include "engine/ui/widgets/scroll_rect.h"
#include "engine/ui/widgets/selectable.h"
#include "engine/ui/widgets/slider.h"
#include "engine/ui/widgets/text_input.h"
#include "engine/ui/widgets/toggle.h"
#include "ui_fixture.h"

namespace {

using engine::Button;
using engine::Color;
using engine::EventSystem;
using uitest::Ui;

// The names go into one list in the order of the clicks, so comparing it with ElementsAre also
// catches a click sent twice or to an extra button.
struct Pointer : Ui {
    /// A button whose clicks are counted in `clicks[name]`.
    Button& CountingButton(engine::Object& parent, glm::vec2 topLeft, glm::vec2 size, std::string name) {
        engine::Image& image = Block(parent, topLeft, size, Color::White());
        image.GetObject().SetName(name);
        auto& button = image.GetObject().AddComponent<Button>();
        // The callback holds its own copy of the name but reaches the list through the fixture, so
        // it must not outlive the fixture.
        subscriptions.push_back(button.clicked.Subscribe([this, name] { clicks.push_back(name); }));
        return button;
    }
    std::vector<std::string> clicks;
    // Declared after the list, so it is destroyed before it; the run that owns the buttons belongs
    // to the base and goes last.
    std::vector<engine::Subscription> subscriptions;
};

TEST_F(Pointer, TheHigherSortingOrderAndTheTopmostGraphicTakeTheTap) {
    engine::Canvas& low = MakeCanvas(0);
    engine::Canvas& high = MakeCanvas(5);
    // Both buttons cover 100 to 300 on each axis. The one on the higher canvas is made first, so
    // the order of creation cannot be what wins the tap for it.
    CountingButton(high.GetObject(), {100, 100}, {200, 200}, "high");
    CountingButton(low.GetObject(), {100, 100}, {200, 200}, "low");
    CountingButton(low.GetObject(), {350, 100}, {100, 100}, "low alone");
    Tap({150, 150});
    Tap({400, 150});
    EXPECT_THAT(clicks, testing::ElementsAre("high", "low alone"));

    // -1 is below the other canvas's 0, so the same tap at the same place now changes hands.
    high.SetSortingOrder(-1);
    clicks.clear();
    Tap({150, 150});
    EXPECT_THAT(clicks, testing::ElementsAre("low"));

    // Inside one canvas: children over their parent, later siblings over earlier ones.
    clicks.clear();
    Button& parent = CountingButton(low.GetObject(), {0, 400}, {300, 300}, "parent");
    // A child's offset counts from its parent's top-left corner, here (0, 400): "first" covers x
    // 50 to 150 and y 450 to 550, "second" x 100 to 200 and y 500 to 600. Each tap must add one
    // name, so a tap on a child does not click the parent as well.
    CountingButton(parent.GetObject(), {50, 50}, {100, 100}, "first");
    CountingButton(parent.GetObject(), {100, 100}, {100, 100}, "second");
    Tap({60, 460});   // first only
    Tap({170, 570});  // both: the later one
    Tap({280, 680});  // the parent only
    EXPECT_THAT(clicks, testing::ElementsAre("first", "second", "parent"));
}

TEST_F(Pointer, AClearImageBlocksTheTapAndGroupsCanLetItThrough) {
    engine::Canvas& canvas = MakeCanvas();
    CountingButton(canvas.GetObject(), {100, 100}, {200, 200}, "under");
    // Made after the button and as its sibling, the veil lies over it across the whole screen.
    // What blocks the tap is being a raycast target, not being visible.
    engine::Image& veil = Block(canvas.GetObject(), {0, 0}, {540, 960}, Color::Clear());
    Tap({150, 150});
    EXPECT_TRUE(clicks.empty());
    // Hovering is enough to be over the UI, no press is needed, but the answer is read only after
    // a frame has taken in the new position.
    run.GetInput().MovePointer({150, 150});
    Frame();
    EXPECT_TRUE(EventSystem::IsPointerOverUI());

    veil.SetRaycastTarget(false);
    Tap({150, 150});
    EXPECT_THAT(clicks, testing::ElementsAre("under"));

    // Back to blocking by itself, so that only the group added next can explain the tap getting
    // through.
    veil.SetRaycastTarget(true);
    auto& group = veil.GetObject().AddComponent<engine::CanvasGroup>();
    group.SetBlocksRaycasts(false);
    Tap({150, 150});
    EXPECT_THAT(clicks, testing::ElementsAre("under", "under"));
    // Only the veil covers this point, as the button ends at (300, 300). A graphic whose group
    // lets rays through does not count as UI under the pointer either.
    run.GetInput().MovePointer({500, 900});
    Frame();
    EXPECT_FALSE(EventSystem::IsPointerOverUI());
}

TEST_F(Pointer, DisabledButtonsAndInertGroupsDoNotClick) {
    engine::Canvas& canvas = MakeCanvas();
    Button& button = CountingButton(canvas.GetObject(), {100, 100}, {200, 200}, "b");
    button.SetInteractable(false);
    Tap({150, 150});
    button.SetInteractable(true);
    // The group sits on the canvas, not on the button, so this checks that an ancestor's setting
    // reaches down. The button's own switch is on again by now, which leaves the group as the only
    // thing holding the click back.
    auto& group = canvas.GetObject().AddComponent<engine::CanvasGroup>();
    group.SetInteractable(false);
    Tap({150, 150});
    EXPECT_TRUE(clicks.empty());
    group.SetInteractable(true);
    // Pressed, the button shrinks and darkens; released, it comes back.
    Press({150, 150});
    EXPECT_LT(button.GetObject().GetComponent<engine::RectTransform>()->VisualScale().x, 1.0f);
    EXPECT_LT(button.Target()->GetColor().r, 1.0f);
    Release({150, 150});
    // Compared exactly after the single frame of the release, so the button must return to its
    // full scale and colour at once, with no fade still running.
    EXPECT_EQ(button.GetObject().GetComponent<engine::RectTransform>()->VisualScale().x, 1.0f);
    EXPECT_EQ(button.Target()->GetColor().r, 1.0f);
    EXPECT_THAT(clicks, testing::ElementsAre("b"));
}

TEST_F(Pointer, TheDragThresholdGrowsWithDensity) {
    // The base of 10 is multiplied by dpi / 160 but never reduced: 240 gives 10 * 1.5 = 15, while
    // 120 would give 7.5 and stays at 10.
    const struct {
        float dpi;
        int pixels;
    } cases[] = {{120, 10}, {160, 10}, {240, 15}, {320, 20}, {480, 30}};
    for (const auto& c : cases)
        EXPECT_EQ(EventSystem::ScaledThreshold(10, c.dpi), c.pixels) << c.dpi;
}

TEST_F(Pointer, ADragBeginsPastTheThresholdAndThenNoClickIsSent) {
    engine::ScreenInfo::SetDpi(320);  // 20 pixels
    engine::Canvas& canvas = MakeCanvas();
    // A list: a masked viewport, content that its layout makes taller than the viewport, buttons inside.
    engine::RectTransform& viewport = Box(canvas.GetObject(), {0, 0}, {300, 400}, "viewport");
    viewport.GetObject().AddComponent<engine::Image>().SetColor(Color(0.2f, 0.2f, 0.4f, 1));
    viewport.GetObject().AddComponent<engine::RectMask>();
    auto& scroll = viewport.GetObject().AddComponent<engine::ScrollRect>();
    engine::RectTransform& content = Box(viewport.GetObject(), {0, 0}, {300, 10}, "content");
    auto& column = content.GetObject().AddComponent<engine::LinearLayoutGroup>();
    // The content starts 10 high and must grow to its ten buttons of 100 each, which makes 1000.
    // The 400 high viewport then leaves 600 to scroll.
    column.SetFitContent(true);
    for (int i = 0; i < 10; ++i)
        CountingButton(content.GetObject(), {0, 0}, {300, 100}, "item " + std::to_string(i));
    scroll.SetContent(&content);
    // Without inertia the list stops where the finger leaves it, so the positions below can be
    // compared with exact distances.
    scroll.SetInertia(false);
    // The layout needs a frame before the content has its real height and the buttons their
    // places.
    Frame();
    EXPECT_NEAR(content.Size().y, 1000.0f, 0.01f);

    // 15 pixels is under the threshold: still a tap.
    Press({150, 50});
    Move({150, 35});
    Release({150, 35});
    EXPECT_THAT(clicks, testing::ElementsAre("item 0"));
    EXPECT_EQ(content.AnchoredPosition().y, 0.0f);

    // 150 pixels up: the list scrolls with the finger, and the button under the press is not clicked.
    Press({150, 250});
    // 10 pixels from the press is still under the threshold of 20, so no drag has begun.
    Move({150, 240});
    EXPECT_FALSE(EventSystem::Current()->Dragging());
    Move({150, 100});
    EXPECT_TRUE(EventSystem::Current()->Dragging());
    // The offset is the whole distance from the press, 250 - 100 = 150; the pixels spent on
    // passing the threshold are not lost.
    EXPECT_NEAR(content.AnchoredPosition().y, 150.0f, 0.01f);
    Release({150, 100});
    EXPECT_THAT(clicks, testing::ElementsAre("item 0"));
    // The list stays where it was left, then a tap lands on what is now under the finger.
    run.Advance(0.5);
    EXPECT_NEAR(content.AnchoredPosition().y, 150.0f, 0.01f);
    // With the list scrolled by 150, y 60 on the screen is y 210 in the content, which falls in
    // the third button (200 to 300).
    Tap({150, 60});
    EXPECT_THAT(clicks, testing::ElementsAre("item 0", "item 2"));

    // Pulled past the top it gives less than the finger moves, and springs back once let go.
    Press({150, 50});
    Move({150, 350});
    Move({150, 390});
    // The finger went down by 340 from an offset of 150, so a list that followed it fully would
    // stand at -190. A value between that and 0 shows the pull being resisted.
    const float pulled = content.AnchoredPosition().y;
    EXPECT_LT(pulled, 0.0f);
    EXPECT_GT(pulled, -190.0f);
    Release({150, 390});
    // Springing back works with inertia switched off too.
    run.Advance(1.0);
    EXPECT_NEAR(content.AnchoredPosition().y, 0.0f, 0.5f);
}

TEST_F(Pointer, InertiaKeepsAFlungListMovingAndSlowing) {
    engine::Canvas& canvas = MakeCanvas();
    engine::RectTransform& viewport = Box(canvas.GetObject(), {0, 0}, {300, 400});
    // The viewport's image is the only graphic in this list, so it is what the pointer hits to
    // start the drag.
    viewport.GetObject().AddComponent<engine::Image>();
    auto& scroll = viewport.GetObject().AddComponent<engine::ScrollRect>();
    engine::RectTransform& content = Box(viewport.GetObject(), {0, 0}, {300, 3000});
    scroll.SetContent(&content);
    Press({150, 380});
    // After a first step of 20, the finger moves 40 pixels a frame, or 2400 a second at 60 frames
    // a second. The release adds a frame without movement, and the speed must survive it.
    for (int y = 360; y >= 120; y -= 40)
        Move({150, static_cast<float>(y)});
    Release({150, 120});
    const float released = content.AnchoredPosition().y;
    const float speed = scroll.Velocity().y;
    EXPECT_GT(speed, 500.0f);
    // The content can scroll 3000 - 400 = 2600 and has moved about 260, so the list slows by
    // itself here and not by reaching its end.
    run.Advance(0.25);
    const float later = content.AnchoredPosition().y;
    EXPECT_GT(later, released + 50.0f);
    EXPECT_LT(scroll.Velocity().y, speed);
}

TEST_F(Pointer, TheJoystickFeedsTheAxisFromADrag) {
    // Designed at 1080 x 1920, shown at half size: a 120-unit radius is 60 pixels.
    engine::Canvas& canvas = MakeCanvas(0, {1080, 1920});
    // The touch area is the lower half of the screen, y 480 to 960 in pixels. Being clear does not
    // keep it from taking the pointer.
    engine::Image& area = Block(canvas.GetObject(), {0, 960}, {1080, 960}, Color::Clear());
    engine::RectTransform& base = Box(area.GetObject(), {0, 0}, {240, 240}, "base");
    base.Place({0.5f, 0.5f}, {240, 240});
    engine::RectTransform& knob = Box(base.GetObject(), {0, 0}, {100, 100}, "knob");
    knob.Place({0.5f, 0.5f}, {100, 100});
    auto& stick = area.GetObject().AddComponent<engine::Joystick>();
    stick.SetBase(&base);
    stick.SetKnob(&knob);
    stick.SetRadius(120);
    engine::Input& input = run.GetInput();

    Press({100, 800});  // floating: the base comes to the finger
    EXPECT_NEAR(base.ScreenRect().Center().x, 100.0f, 0.5f);
    EXPECT_NEAR(base.ScreenRect().Center().y, 800.0f, 0.5f);
    EXPECT_EQ(input.Axis(), glm::vec2(0.0f));
    // 30 of 60 pixels gives 0.5. Screen y grows downwards but the axis counts up as positive, so
    // going from 800 to 770 gives +0.5.
    Move({130, 770});  // 30 pixels right and 30 up: half the radius each way
    EXPECT_NEAR(input.Axis().x, 0.5f, 1e-3f);
    EXPECT_NEAR(input.Axis().y, 0.5f, 1e-3f);
    Move({400, 800});  // far right: clamped to the radius
    EXPECT_NEAR(input.Axis().x, 1.0f, 1e-3f);
    EXPECT_NEAR(input.Axis().y, 0.0f, 1e-3f);
    // The finger is 300 pixels away, but the knob stops at the radius: 100 + 60 = 160.
    EXPECT_NEAR(knob.ScreenRect().Center().x, 160.0f, 0.5f);
    Release({400, 800});
    EXPECT_EQ(input.Axis(), glm::vec2(0.0f));
    EXPECT_EQ(knob.AnchoredPosition(), glm::vec2(0.0f));
}

TEST_F(Pointer, AJoystickThatHidesWhenReleasedShowsOnlyWhileHeld) {
    engine::Canvas& canvas = MakeCanvas(0, {1080, 1920});
    engine::Image& area = Block(canvas.GetObject(), {0, 960}, {1080, 960}, Color::Clear());
    engine::RectTransform& base = Box(area.GetObject(), {0, 0}, {240, 240}, "base");
    base.Place({0.5f, 0.5f}, {240, 240});
    engine::RectTransform& knob = Box(base.GetObject(), {0, 0}, {100, 100}, "knob");
    auto& stick = area.GetObject().AddComponent<engine::Joystick>();
    stick.SetBase(&base);
    stick.SetKnob(&knob);
    stick.SetHideWhenReleased(true);
    // Hiding takes effect at once, before any frame. The knob is a child of the base, so switching
    // the base off is enough to hide both.
    EXPECT_FALSE(knob.GetObject().ActiveInHierarchy());
    Press({300, 700});
    EXPECT_TRUE(knob.GetObject().ActiveInHierarchy());
    EXPECT_NEAR(base.ScreenRect().Center().x, 300.0f, 0.5f);
    // The radius is left at its default here, so only the direction of the axis is checked and not
    // its size.
    Move({330, 700});
    EXPECT_GT(run.GetInput().Axis().x, 0.0f);
    Release({330, 700});
    EXPECT_FALSE(base.GetObject().ActiveSelf());
    EXPECT_EQ(run.GetInput().Axis(), glm::vec2(0.0f));
}

TEST_F(Pointer, TogglesSlidersAndTextFieldsTakeTheirInput) {
    engine::Canvas& canvas = MakeCanvas();
    auto& group = canvas.GetObject().AddComponent<engine::ToggleGroup>();
    std::vector<engine::Toggle*> toggles;
    for (int i = 0; i < 3; ++i) {
        engine::Image& box = Block(canvas.GetObject(), {static_cast<float>(i) * 100, 0}, {80, 80}, Color::White());
        auto& toggle = box.GetObject().AddComponent<engine::Toggle>();
        toggle.SetGroup(&group);
        toggles.push_back(&toggle);
    }
    toggles[0]->SetIsOn(true);
    // The boxes start at x 0, 100 and 200 and are 80 wide, so x 140 is the second one. Turning it
    // on must turn the first one off through the group.
    Tap({140, 40});
    EXPECT_FALSE(toggles[0]->IsOn());
    EXPECT_TRUE(toggles[1]->IsOn());
    Tap({140, 40});  // the one that is on stays on
    EXPECT_TRUE(toggles[1]->IsOn());
    EXPECT_EQ(group.ActiveToggle(), toggles[1]);

    engine::Image& track = Block(canvas.GetObject(), {0, 200}, {400, 40}, Color::White());
    auto& slider = track.GetObject().AddComponent<engine::Slider>();
    engine::RectTransform& fill = Box(track.GetObject(), {0, 0}, {0, 0}, "fill");
    slider.SetFill(&fill);
    // The last argument makes the slider keep to whole numbers, as the rounded values below show.
    slider.SetRange(0, 10, true);
    float seen = -1;
    auto sub = slider.changed.Subscribe([&](float v) { seen = v; });
    Press({100, 220});
    EXPECT_EQ(slider.Value(), 3.0f);  // a quarter of 10, rounded half away from zero
    // 360 of the track's 400 is 0.9, so the value is 9 and the fill becomes 0.9 * 400 = 360 wide.
    Move({360, 220});
    Release({360, 220});
    EXPECT_EQ(slider.Value(), 9.0f);
    EXPECT_EQ(seen, 9.0f);
    EXPECT_NEAR(fill.CanvasRect().width, 360.0f, 0.01f);

    engine::Image& field = Block(canvas.GetObject(), {0, 300}, {400, 80}, Color::White());
    auto& input = field.GetObject().AddComponent<engine::TextInput>();
    auto& text = Box(field.GetObject(), {0, 0}, {400, 80}).GetObject().AddComponent<engine::Text>();
    input.SetTextTarget(&text);
    input.SetMaxLength(6);
    std::string submitted;
    auto onSubmit = input.submitted.Subscribe([&](const std::string& v) { submitted = v; });
    // Text typed while no field has the focus is dropped, not kept: it must not turn up after the
    // tap below either.
    run.GetInput().TypeText("ignored");
    Frame();
    EXPECT_EQ(input.Value(), "");
    Tap({100, 340});
    EXPECT_TRUE(input.Focused());
    // Six characters but seven bytes, since the last letter takes two in UTF-8. The limit of 6
    // therefore has to count characters, and it leaves no room for the next two letters.
    run.GetInput().TypeText("Nighté");
    Frame();
    run.GetInput().TypeText("ly");
    Frame();
    EXPECT_EQ(input.Value(), "Nighté");  // six characters at most
    run.GetInput().PressKey(engine::Key::Backspace);
    Frame();
    run.GetInput().ReleaseKey(engine::Key::Backspace);
    // Backspace removes the whole last letter, both its bytes, and the shown text follows the
    // value.
    EXPECT_EQ(text.GetText(), "Night");
    run.GetInput().PressKey(engine::Key::Enter);
    Frame();
    EXPECT_EQ(submitted, "Night");
    EXPECT_FALSE(input.Focused());
}

}  // namespace
