#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/registry/registry.h"

namespace game {

/// Logs an event when its button is pressed or its toggle flips. With `autoAddListener` it binds the engine::Button
/// or engine::Toggle on its object at the first frame (a missing one is said once); without, scene events call
/// LogClick / LogToggle.
class LogFirebaseEventOnClick : public engine::Component {
public:
    enum class UIType { Button = 0, Toggle = 1 };
    static void Describe(engine::Class<LogFirebaseEventOnClick>& type);

    std::string eventName = "Unset";
    bool autoAddListener = true;
    std::string eventName_ToggleOff;
    UIType uiType = UIType::Button;

    void LogClick();
    /// The toggle's new state: `eventName` when on, `eventName_ToggleOff` when off.
    void LogClick(bool isOn);

protected:
    void OnStart() override;

private:
    engine::Subscription _bound;
};

/// Logs an event or a screen view at the first frame of its scene.
class LogFirebaseOnStart : public engine::Component {
public:
    enum class Type { LogEvent = 0, ScreenName = 1 };
    static void Describe(engine::Class<LogFirebaseOnStart>& type);

    std::string eventName = "Unset";
    Type m_Type = Type::LogEvent;
    std::string screenClass = "Main";

protected:
    void OnStart() override;
};

}  // namespace game
