#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace engine {
template <class T>
class Class;
}

namespace game {

/// A toggle that shows one object when on and another when off, and logs "button_click" with the name of the
/// state it switched to. Setting up runs the handler once, so a configured toggle logs once at creation.
class ToggleActiveObject : public engine::Component {
public:
    static void Describe(engine::Class<ToggleActiveObject>& type);
    ToggleActiveObject() = default;
    ToggleActiveObject(engine::Handle<engine::Object> on, engine::Handle<engine::Object> off, std::string buttonNameOn,
                       std::string buttonNameOff, std::string screenName)
        : onObject(on),
          offObject(off),
          _buttonNameOn(std::move(buttonNameOn)),
          _buttonNameOff(std::move(buttonNameOff)),
          _screenName(std::move(screenName)) {}

    void SetInteractable(bool active);

    engine::Handle<engine::Object> onObject;
    engine::Handle<engine::Object> offObject;

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void Init();
    void OnToggle(bool value);

    std::string _buttonNameOn;
    std::string _buttonNameOff;
    std::string _screenName;
    engine::Handle<engine::Component> _toggle;
    bool _isInit = false;
    engine::Subscription _changes;
    engine::Subscription _audio;
};

}  // namespace game
