/*
 * Drives the debug controls as a player would, with taps at screen positions, then checks the
 * debug mode, the objects and the drawn pixels. Each test builds its controls on a canvas or loads
 * the sample scene, and runs frames so that components start and the picture is drawn before
 * anything is measured. Debug mode is shared state that the controls both read and change, so
 * tests that depend on it set it first.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/widgets/selectable.h"
#include "engine/ui/widgets/toggle.h"
#include "foundation/debug/build_flags.h"
#include "foundation/debug/debug_manager.h"
#include "foundation/debug/error_dialog.h"
#include "foundation/debug/error_logger.h"
#include "screen_run.h"

namespace game {
namespace {

using foundation_test::ScreenRun;

// Middle of the object's rectangle in screen coordinates, which is where Tap expects its point.
// The object needs a RectTransform.
glm::vec2 Centre(engine::Object& object) {
    const engine::Rect r = object.GetComponent<engine::RectTransform>()->ScreenRect();
    return {r.x + r.width / 2, r.y + r.height / 2};
}

struct Controls : ScreenRun {
    /// A 200 x 100 control at (100, 100) on a pixel canvas.
    template <class Control>
    engine::Object& Make() {
        engine::Text& box = Label(Canvas(), {100, 100}, {200, 100});
        engine::Object& object = box.GetObject();
        object.AddComponent<engine::Image>();  // what takes the tap
        object.AddComponent<Control>();
        return object;
    }
    // Looks the toast up anew on each call and gives null when none is shown, so it also tells
    // whether a toast has closed.
    engine::Object* Toast() { return run.GetWorld().PersistentScene().FindRoot("ToastMessageCanvas"); }
};

TEST_F(Controls, DebugModeToggleBindsItsButtonOrToggleAtTheFirstFrame) {
    // The mode starts on. A bound control flips it per tap, so it is off after one and on after
    // two; an unbound one leaves it on both times. The last row asks for a button on an object
    // that has a toggle.
    const struct {
        DebugModeToggle::InteractType type;
        bool toggle;        // the control is a toggle (else a button)
        bool afterOneTap;   // debug mode after a tap, starting on
        bool afterTwoTaps;  // and after a second
    } cases[] = {{DebugModeToggle::InteractType::Button, false, false, true},
                 {DebugModeToggle::InteractType::Toggle, true, false, true},
                 {DebugModeToggle::InteractType::Manual, false, true, true},
                 {DebugModeToggle::InteractType::Button, true, true, true}};  // no button: nothing bound
    for (const auto& c : cases) {
        engine::Object& object = c.toggle ? Make<engine::Toggle>() : Make<engine::Button>();
        // Puts the mode back on for each row, before the listener exists, so this change is not
        // counted as heard.
        DebugManager::SetDebugModeActive(true);
        int heard = 0;
        auto listening = DebugManager::AddDebugModeListener([&](bool) { ++heard; });
        // The type is set before the frame below, because the control binds at its first frame and
        // not when it is added.
        object.AddComponent<DebugModeToggle>().uiType = c.type;
        Frame();
        if (c.type == DebugModeToggle::InteractType::Toggle)
            EXPECT_TRUE(object.GetComponent<engine::Toggle>()->IsOn());  // shown with the mode...
        EXPECT_EQ(heard, 0);                                             // ...without a change
        Tap(Centre(object));
        EXPECT_EQ(DebugManager::DebugModeActive(), c.afterOneTap) << static_cast<int>(c.type) << c.toggle;
        Tap(Centre(object));
        EXPECT_EQ(DebugManager::DebugModeActive(), c.afterTwoTaps) << static_cast<int>(c.type) << c.toggle;
        // The listener refers to this row's counter, so it has to go before the counter does.
        listening.Dispose();
        // Takes the whole tree away, otherwise the old control would still lie at the spot the
        // next row taps.
        run.GetWorld().DestroyNow(object.Root());
    }
}

TEST_F(Controls, TheToastShowsItsMessageAndATapOnItsButtonClosesIt) {
    ToastMessage::ShowMessage("Saved the run", 5);
    ASSERT_NE(Toast(), nullptr);
    auto* toast = Toast()->GetComponent<ToastMessage>();
    ASSERT_NE(toast->text.Get(), nullptr);
    ASSERT_NE(toast->button.Get(), nullptr);
    EXPECT_EQ(toast->text->GetText(), "Saved the run");
    // The text is drawn during a frame, so the pixels can't be counted before one has run.
    Frame();
    const engine::Rect message = toast->text->Rect()->ScreenRect();
    // More than 100 pixels near the text colour show that the message was really drawn, not just
    // stored.
    EXPECT_GT(CountNear({static_cast<int>(message.x), static_cast<int>(message.y)},
                        {static_cast<int>(message.width), static_cast<int>(message.height)}, toast->text->GetColor()),
              100);

    // The toast would last 5 seconds; the tap closes it early.
    Tap(Centre(toast->button->GetObject()));
    EXPECT_EQ(Toast(), nullptr);

    ToastMessage::ShowMessage("Gone by itself", 5);
    // At 4.9 seconds the toast is still there, and 0.2 more brings it to 5.1, past its 5 seconds.
    run.Advance(4.9);
    EXPECT_NE(Toast(), nullptr);
    run.Advance(0.2);
    EXPECT_EQ(Toast(), nullptr);
}

TEST_F(Controls, ColourDisplayPaintsItsImageAndTheDialogItsText) {
    engine::Object& object = Label(Canvas(), {100, 100}, {200, 100}).GetObject();
    object.AddComponent<engine::Image>();
    auto& display = object.AddComponent<DebugToggleColorDisplay>();
    display._bgImg = object.GetComponent<engine::Image>();
    display._offColor = engine::Color(0, 0, 1, 1);
    display._onColor = engine::Color(0, 1, 0, 1);
    Frame();
    // The area is 200 x 100 = 20000 pixels, so the limit asks for three quarters of it in the
    // expected colour.
    EXPECT_GT(CountNear({100, 100}, {200, 100}, display._offColor), 15000);
    // Called directly instead of through a tap, since this object has no button.
    display.OnClick();
    Frame();
    EXPECT_GT(CountNear({100, 100}, {200, 100}, display._onColor), 15000);

    engine::Object& dialogObject = run.GetWorld().CreateObject("dialog");
    auto& dialog = dialogObject.AddComponent<ErrorDialog>();
    dialog.errorText = &Label(Canvas(), {0, 400});
    dialog.SetText("First");
    // Appends, where SetText replaces.
    dialog.AddText(", second");
    EXPECT_EQ(dialog.errorText->GetText(), "First, second");
}

TEST_F(Controls, TheSampleSceneSwitchesRowsAndReloadsWithAToast) {
    // Build flag on and mode off, so the two rows of the scene must start in opposite states.
    BuildFlags::SetDebugBuild(true);
    DebugManager::SetDebugModeActive(false);
    // Waits at most 10 frames for the load, then runs one more so the new objects get a frame. An
    // ASSERT inside leaves the lambda but not the test, which is why the screen is checked again
    // after the call.
    const auto load = [&] {
        auto op = run.Scenes().Load("DebugSwitchExample", engine::LoadMode::Single);
        for (int i = 0; i < 10 && !op->IsDone(); ++i)
            Frame();
        ASSERT_TRUE(op->Succeeded());
        Frame();
    };
    load();
    engine::Object* screen = run.GetWorld().ActiveScene().FindRoot("Screen");
    ASSERT_NE(screen, nullptr);
    engine::Object* modeOnly = screen->FindChild("Safe/Card/DebugModeOnly");
    engine::Object* buildOnly = screen->FindChild("Safe/Card/DebugBuildOnly");
    ASSERT_TRUE(modeOnly && buildOnly);
    EXPECT_FALSE(modeOnly->ActiveSelf());
    EXPECT_TRUE(buildOnly->ActiveSelf());

    Tap(Centre(*screen->FindChild("Safe/Card/ModeSwitch/Switch")));
    EXPECT_TRUE(DebugManager::DebugModeActive());
    EXPECT_TRUE(modeOnly->ActiveSelf());

    engine::Object* bulb = screen->FindChild("Safe/Card/Lamp/Bulb");
    // Read from the scene, so recolouring the lamp there does not break the test.
    const engine::Color on = bulb->GetComponent<DebugToggleColorDisplay>()->_onColor;
    const engine::Rect lamp = bulb->FindChild("Lamp")->GetComponent<engine::RectTransform>()->ScreenRect();
    const auto lampPixels = [&] {
        return CountNear({static_cast<int>(lamp.x), static_cast<int>(lamp.y)},
                         {static_cast<int>(lamp.width), static_cast<int>(lamp.height)}, on);
    };
    EXPECT_EQ(lampPixels(), 0);
    Tap(Centre(*bulb));
    // Going from no pixels to more than half of the lamp's rectangle leaves room for a shape that
    // does not fill it.
    EXPECT_GT(lampPixels(), static_cast<int>(lamp.width * lamp.height / 2));

    // The mode was switched on by the earlier tap, so this one turns it off and the toast reports
    // False.
    Tap(Centre(*screen->FindChild("Safe/ToggleAndReload")));
    ASSERT_NE(Toast(), nullptr);
    EXPECT_EQ(Toast()->GetComponent<ToastMessage>()->text->GetText(), "DebugModeActive: False");
    load();
    // The old screen pointer is compared but not followed, because the reload replaced the objects
    // it belonged to.
    EXPECT_NE(run.GetWorld().ActiveScene().FindRoot("Screen"), screen);
    EXPECT_NE(Toast(), nullptr);  // the toast outlives the reload
}

}  // namespace
}  // namespace game
