#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/registry/registry.h"

namespace game {

/// Logs an event when its button is pressed or its toggle flips. Scene events call LogClick / LogToggle; with
/// `autoAddListener` the screen framework's button and toggle bind them at the first frame (see OnStart).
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

    /// Binds a click or value-changed source at the first frame. The screen framework, which owns buttons and
    /// toggles, installs it; without one the component is driven by scene events alone.
    using Binder = bool (*)(LogFirebaseEventOnClick& self);
    static void SetBinder(Binder binder);

protected:
    void OnStart() override;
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
