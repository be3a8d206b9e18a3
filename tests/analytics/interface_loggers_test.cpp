#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "analytics/firebase/firebase_manager.h"
#include "analytics/firebase/log_firebase_event.h"
#include "analytics_run.h"
#include "engine/content/scene_builder.h"
#include "engine/ui/event_system.h"
#include "engine/ui/layout/canvas.h"
#include "engine/ui/layout/canvas_scaler.h"
#include "engine/ui/layout/rect_transform.h"
#include "engine/ui/widgets/selectable.h"
#include "engine/ui/widgets/toggle.h"
#include "foundation/debug/debug_overlay.h"
#include "foundation/foundation_classes.h"

namespace {

using analytics_test::AnalyticsRun;
using game::LogFirebaseEventOnClick;

TEST(LogFirebaseEventOnClick, TapsOnItsButtonOrToggleLogTheirEvents) {
    AnalyticsRun run;
    run.Spawn<game::FirebaseManager>("FirebaseManager");
    ASSERT_TRUE(run.FramesUntil([] { return game::FirebaseManager::FirebaseReady(); }));
    std::vector<std::string> events;
    auto heard = run.StandIns().firebaseEvents.Subscribe(
        [&](const std::string& name, const sdk::EventParameters&) { events.push_back(name); });

    engine::World& world = run.Run().GetWorld();
    world.CreateObject("events").AddComponent<engine::EventSystem>();
    engine::Object& canvas = world.CreateObject("canvas");
    // With a constant pixel size, layout units match the pixel positions of the taps below.
    canvas.AddComponent<engine::CanvasScaler>().SetMode(engine::ScaleMode::ConstantPixelSize);
    canvas.AddComponent<engine::RectTransform>();
    canvas.AddComponent<engine::Canvas>();
    // The kind argument is a null pointer that is never read; only its type matters, as it selects
    // the widget class to add. The type argument is separate, so a logger can be told to expect a
    // widget that its object lacks.
    const auto control = [&](glm::vec2 topLeft, auto* kind, LogFirebaseEventOnClick::UIType type, bool autoAdd) {
        using Control = std::remove_pointer_t<decltype(kind)>;
        engine::Object& object = world.CreateObject("control");
        object.SetParent(&canvas, false);
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.SetAnchors({0, 1}, {0, 1});
        rect.SetPivot({0, 1});
        rect.SetSizeDelta({100, 100});
        // Tap positions count downwards from the top, while the anchored position counts upwards,
        // hence the minus. For topLeft (0, 200) the control spans y 200 to 300, and the tap at
        // (50, 250) hits its middle.
        rect.SetAnchoredPosition({topLeft.x, -topLeft.y});
        object.AddComponent<engine::Image>();
        object.AddComponent<Control>();
        auto& logger = object.AddComponent<LogFirebaseEventOnClick>();
        logger.uiType = type;
        logger.autoAddListener = autoAdd;
        logger.eventName = "Tap_on";
        logger.eventName_ToggleOff = "Tap_off";
    };
    engine::LogCapture log;
    control({0, 0}, static_cast<engine::Button*>(nullptr), LogFirebaseEventOnClick::UIType::Button, true);
    control({200, 0}, static_cast<engine::Toggle*>(nullptr), LogFirebaseEventOnClick::UIType::Toggle, true);
    control({400, 0}, static_cast<engine::Button*>(nullptr), LogFirebaseEventOnClick::UIType::Button, false);
    // A logger set to Toggle on an object that has just a Button: it logs the missing component
    // and sends nothing when tapped.
    control({0, 200}, static_cast<engine::Button*>(nullptr), LogFirebaseEventOnClick::UIType::Toggle, true);
    run.Frames(1);
    EXPECT_TRUE(log.Contains("control LogFirebaseEventOnClick No toggle component"));

    for (const glm::vec2 at :
         {glm::vec2(50, 50), glm::vec2(250, 50), glm::vec2(250, 50), glm::vec2(450, 50), glm::vec2(50, 250)}) {
        // Press and release fall in separate frames, so the event system sees both states.
        run.Run().GetInput().PressPointer(at);
        run.Frames(1);
        run.Run().GetInput().ReleasePointer(at);
        run.Frames(1);
    }
    // The first button gives Tap_on, and the toggle tapped twice gives Tap_on and then Tap_off.
    // The button without autoAddListener and the mismatched one add nothing, so five taps make
    // three events.
    EXPECT_EQ(events, (std::vector<std::string>{"Tap_on", "Tap_on", "Tap_off"}));
}

}  // namespace
