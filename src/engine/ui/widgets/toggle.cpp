/*
 * Switches a control on and off, shows the state through a checkmark, a knob and optional colours,
 * and lets a group keep its members exclusive. A click goes through SetIsOn, which stores the
 * state, has the group turn off the others, redraws, and then raises the events. A toggle is
 * listed in its group only while enabled, so joining happens in OnEnable or SetGroup and leaving
 * in OnDisable or SetGroup.
 */
#include "engine/ui/widgets/toggle.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/registry/registry.h"
#include "engine/ui/layout/rect_transform.h"
#include "engine/ui/widgets/graphic.h"

namespace engine {

void Toggle::SetIsOn(bool on, bool notify) {
    if (on == _isOn) return;
    // Stored before the group is told, so listeners of the toggles being turned off already see
    // this one on. Their events come before this toggle's own.
    _isOn = on;
    if (on)
        if (ToggleGroup* group = _group.Get()) group->TurnedOn(*this);
    ShowState();
    if (notify) {
        changed.Raise(on);
        _onValueChanged.Invoke();
    }
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = _group.Get()) old->Remove(*this);
    _group = group ? Handle<ToggleGroup>(group) : Handle<ToggleGroup>();
    // A toggle that is not active yet only remembers the group; OnEnable adds it later.
    if (group && IsActiveAndEnabled()) {
        group->Add(*this);
        if (_isOn) group->TurnedOn(*this);
    }
}

void Toggle::SetCheckmark(Graphic* graphic) {
    _checkmark = graphic ? Handle<Graphic>(graphic) : Handle<Graphic>();
    ShowState();
}

void Toggle::SetKnob(RectTransform* knob) {
    _knob = knob ? Handle<RectTransform>(knob) : Handle<RectTransform>();
    ShowState();
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (!Interactable()) return;
    const ToggleGroup* group = _group.Get();
    // Only clicks are held back here. SetIsOn can still turn off the last toggle that is on.
    if (_isOn && group && !group->AllowSwitchOff()) return;
    SetIsOn(!_isOn);
}

void Toggle::OnEnable() {
    if (ToggleGroup* group = _group.Get()) {
        group->Add(*this);
        // While disabled it was not in the list, so another member may have been turned on
        // meanwhile. The one just enabled wins.
        if (_isOn) group->TurnedOn(*this);
    }
    ShowState();
}

void Toggle::OnDisable() {
    if (ToggleGroup* group = _group.Get()) group->Remove(*this);
    Selectable::OnDisable();
}

void Toggle::OnUpdate() {
    // Reapplies the visuals each frame, before the base class does its own update.
    ShowState();
    Selectable::OnUpdate();
}

Color Toggle::BaseColor() const {
    if (_useStateColors) return _isOn ? _onColor : _offColor;
    return Selectable::BaseColor();
}

void Toggle::ShowState() {
    if (Graphic* mark = _checkmark.Get(); mark && mark->Enabled() != _isOn) mark->SetEnabled(_isOn);
    if (RectTransform* knob = _knob.Get()) {
        const float x = _isOn ? 1.0f : 0.0f;
        // Anchor and pivot move together to keep the knob inside its parent. With no offset, a
        // knob 20 wide in a parent 50 wide spans 0 to 20 when off and 30 to 50 when on.
        knob->SetAnchors({x, knob->AnchorMin().y}, {x, knob->AnchorMax().y});
        knob->SetPivot({x, knob->Pivot().y});
    }
}

Toggle* ToggleGroup::ActiveToggle() const {
    for (const auto& handle : _toggles)
        if (Toggle* toggle = handle.Get(); toggle && toggle->IsOn()) return toggle;
    return nullptr;
}

void ToggleGroup::Add(Toggle& toggle) {
    // Adding twice is harmless, as OnEnable and SetGroup may both add the same toggle.
    if (std::find(_toggles.begin(), _toggles.end(), Handle<Toggle>(&toggle)) == _toggles.end())
        _toggles.emplace_back(&toggle);
}

void ToggleGroup::Remove(Toggle& toggle) {
    std::erase(_toggles, Handle<Toggle>(&toggle));
}

void ToggleGroup::TurnedOn(Toggle& toggle) {
    // Iterates over a copy, because SetIsOn(false) raises events whose listeners may add or remove
    // members and so invalidate iterators into the list. The others notify even if the toggle that
    // was turned on did so silently.
    const std::vector<Handle<Toggle>> toggles = _toggles;
    for (const auto& handle : toggles)
        if (Toggle* other = handle.Get(); other && other != &toggle && other->IsOn()) other->SetIsOn(false);
}

void Toggle::Describe(Class<Toggle>& type) {
    type.Base<Selectable>()
        .Field("_isOn", &Toggle::_isOn)
        .Field("_checkmark", &Toggle::_checkmark)
        .Field("_knob", &Toggle::_knob)
        .Field("_group", &Toggle::_group)
        .Field("_useStateColors", &Toggle::_useStateColors)
        .Field("_onColor", &Toggle::_onColor)
        .Field("_offColor", &Toggle::_offColor)
        .Field("_onValueChanged", &Toggle::_onValueChanged);
}

void ToggleGroup::Describe(Class<ToggleGroup>& type) {
    type.Field("_allowSwitchOff", &ToggleGroup::_allowSwitchOff);
}

}  // namespace engine
