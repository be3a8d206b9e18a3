/*
 * Turns a button press, a toggle flip or a scene's first frame into FirebaseManager calls, using
 * names set as scene fields. At start the click component subscribes to the control on its own
 * object, and each press or flip then runs a LogClick overload. Scene events reach the same
 * overloads through the registered operations.
 */
#include "analytics/firebase/log_firebase_event.h"

#include "analytics/firebase/firebase_manager.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/run.h"
#include "engine/ui/widgets/selectable.h"
#include "engine/ui/widgets/toggle.h"

namespace game {

// LogClick is overloaded, so each cast picks one form; scenes know the bool form as LogToggle.
void LogFirebaseEventOnClick::Describe(engine::Class<LogFirebaseEventOnClick>& type) {
    type.Field("eventName", &LogFirebaseEventOnClick::eventName)
        .Field("autoAddListener", &LogFirebaseEventOnClick::autoAddListener)
        .Field("eventName_ToggleOff", &LogFirebaseEventOnClick::eventName_ToggleOff)
        .Field("uiType", &LogFirebaseEventOnClick::uiType)
        .Operation("LogClick", static_cast<void (LogFirebaseEventOnClick::*)()>(&LogFirebaseEventOnClick::LogClick))
        .Operation("LogToggle",
                   static_cast<void (LogFirebaseEventOnClick::*)(bool)>(&LogFirebaseEventOnClick::LogClick));
}

void LogFirebaseEventOnClick::OnStart() {
    if (!autoAddListener) return;
    // The callbacks hold a handle instead of this, so a press that outlives the component finds
    // null and logs nothing.
    const engine::Handle<LogFirebaseEventOnClick> self(this);
    // Only the control named by uiType is looked for: a toggle object left at the default Button
    // binds nothing and reaches the log line below.
    if (uiType == UIType::Button) {
        if (auto* button = GetObject().GetComponent<engine::Button>()) {
            _bound = button->clicked.Subscribe([self] {
                if (auto* live = self.Get()) live->LogClick();
            });
            return;
        }
    } else if (auto* toggle = GetObject().GetComponent<engine::Toggle>()) {
        _bound = toggle->changed.Subscribe([self](bool isOn) {
            if (auto* live = self.Get()) live->LogClick(isOn);
        });
        return;
    }
    // With no editor to check the object beforehand, the missing control is said when binding fails.
    engine::Log::Info("{} LogFirebaseEventOnClick No {} component", GetObject().Name(),
                      uiType == UIType::Button ? "button" : "toggle");
}

void LogFirebaseEventOnClick::LogClick() {
    FirebaseManager::LogEvent(eventName);
}

void LogFirebaseEventOnClick::LogClick(bool isOn) {
    FirebaseManager::LogEvent(isOn ? eventName : eventName_ToggleOff);
}

void LogFirebaseOnStart::Describe(engine::Class<LogFirebaseOnStart>& type) {
    type.Field("eventName", &LogFirebaseOnStart::eventName)
        .Field("m_Type", &LogFirebaseOnStart::m_Type)
        .Field("screenClass", &LogFirebaseOnStart::screenClass);
}

void LogFirebaseOnStart::OnStart() {
    if (m_Type == Type::LogEvent) {
        FirebaseManager::LogEvent(eventName);
    } else {
        // In this mode eventName carries the screen's name.
        FirebaseManager::LogScreenView(eventName, screenClass);
    }
}

}  // namespace game
