/*
 * Keeps two objects in opposite active states from one toggle and reports each switch as a button
 * click. Init does its work once, from OnCreate or from an earlier SetInteractable: it applies the
 * toggle's present value, then listens for changes, and both go through OnToggle.
 */
#include "presentation/audio/toggle_active_object.h"

#include <vector>

#include "engine/registry/registry.h"
#include "engine/ui/widgets/toggle.h"
#include "presentation/audio/button_click_log.h"

namespace game {

void ToggleActiveObject::Describe(engine::Class<ToggleActiveObject>& type) {
    type.Field("onObject", &ToggleActiveObject::onObject)
        .Field("offObject", &ToggleActiveObject::offObject)
        .Field("_buttonNameOn", &ToggleActiveObject::_buttonNameOn)
        .Field("_buttonNameOff", &ToggleActiveObject::_buttonNameOff)
        .Field("_screenName", &ToggleActiveObject::_screenName)
        .Operation("SetInteractable", &ToggleActiveObject::SetInteractable);
}

void ToggleActiveObject::OnCreate() {
    Init();
}

void ToggleActiveObject::Init() {
    if (_isInit) return;
    auto* toggle = GetObject().GetComponent<engine::Toggle>();
    _toggle = engine::Handle<engine::Component>(toggle);
    if (toggle) {
        // Subscribing alone would leave the objects as authored until the first change.
        OnToggle(toggle->IsOn());
        // The callback holds a handle, not this, so a change raised after the component is gone
        // finds null and does nothing.
        const engine::Handle<ToggleActiveObject> self(this);
        _changes = toggle->changed.Subscribe([self](bool value) {
            if (ToggleActiveObject* owner = self.Get()) owner->OnToggle(value);
        });
    }
    // Set even when no toggle was found, so one added later is not picked up.
    _isInit = true;
}

void ToggleActiveObject::OnStart() {
    // The toggle's sound hook: the click sound comes from the toggle's own button feedback, so it does nothing.
    if (auto* toggle = _toggle.As<engine::Toggle>().Get()) _audio = toggle->changed.Subscribe([](bool) {});
}

void ToggleActiveObject::OnToggle(bool value) {
    if (engine::Object* on = onObject.Get()) on->SetActive(value);
    if (engine::Object* off = offObject.Get()) off->SetActive(!value);
    ButtonClickParameters parameters;
    const std::string& name = value ? _buttonNameOn : _buttonNameOff;
    // Empty names are left out: with only a screen name set the event carries screen_name alone,
    // and with neither nothing is logged.
    if (!name.empty()) parameters.emplace_back("button_name", name);
    if (!_screenName.empty()) parameters.emplace_back("screen_name", _screenName);
    if (!parameters.empty()) LogButtonClick(parameters);
}

void ToggleActiveObject::SetInteractable(bool active) {
    Init();
    if (auto* toggle = _toggle.As<engine::Toggle>().Get()) toggle->SetInteractable(active);
}

}  // namespace game
