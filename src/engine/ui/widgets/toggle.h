#pragma once

#include <vector>

#include "engine/ui/layout/rect_transform.h"
#include "engine/ui/widgets/graphic.h"
#include "engine/ui/widgets/selectable.h"

namespace engine {

class Toggle;

/// At most one toggle of the group is on; with `allowSwitchOff` off, a tap on the one that is on keeps it on.
class ToggleGroup : public Component {
public:
    bool AllowSwitchOff() const { return _allowSwitchOff; }
    void SetAllowSwitchOff(bool on) { _allowSwitchOff = on; }
    Toggle* ActiveToggle() const;

    static void Describe(Class<ToggleGroup>& type);

private:
    friend class Toggle;
    void Add(Toggle& toggle);
    void Remove(Toggle& toggle);
    void TurnedOn(Toggle& toggle);

    bool _allowSwitchOff = false;
    std::vector<Handle<Toggle>> _toggles;
};

/// An on/off control. When on, its checkmark graphic shows and its knob (if any) sits at the right end of its
/// parent; a toggle with `_useStateColors` tints its target with the on or off colour. In a group, turning one on
/// turns the others off.
class Toggle : public Selectable {
public:
    Event<bool> changed;

    bool IsOn() const { return _isOn; }
    /// Sets the state; `notify` raises `changed` and the authored calls when it changes.
    void SetIsOn(bool on, bool notify = true);
    void SetGroup(ToggleGroup* group);
    ToggleGroup* Group() const { return _group.Get(); }
    void SetCheckmark(Graphic* graphic);
    void SetKnob(RectTransform* knob);
    void SetStateColors(Color on, Color off) { _onColor = on, _offColor = off, _useStateColors = true; }

    void OnPointerClick(const PointerEvent& event) override;

    static void Describe(Class<Toggle>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    Color BaseColor() const override;

private:
    void ShowState();

    bool _isOn = false;
    Handle<Graphic> _checkmark;
    Handle<RectTransform> _knob;
    Handle<ToggleGroup> _group;
    bool _useStateColors = false;
    Color _onColor = Color::White();
    Color _offColor = Color::White();
    SceneEvent _onValueChanged;
};

}  // namespace engine
