#pragma once

#include <memory>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/registry/asset_ref.h"
#include "engine/registry/scene_event.h"
#include "engine/ui/event_system.h"
#include "engine/ui/widgets/image.h"

namespace engine {

template <class T>
class Class;
class Sprite;

enum class Transition : uint8_t {
    None,
    ColorTint,   // the target image's colour by state
    SpriteSwap,  // the target image's sprite by state
};

/// A control's shared behaviour: whether it can be used (its own flag and every canvas group above it), and how
/// its target image shows normal, pressed and disabled. Pressed, it also shrinks to `pressedScale` about its pivot,
/// the feel of a chunky button pushed in.
class Selectable : public Component, public PointerPressHandler, public PointerHoverHandler {
public:
    bool Interactable() const;
    void SetInteractable(bool on) { _interactable = on; }
    /// Held down with the pointer still over it.
    bool IsPressed() const { return _pressed && _inside; }
    Image* Target() const;
    void SetTarget(Image* image);
    void SetTransition(Transition transition) { _transition = transition; }
    void SetColors(Color normal, Color pressed, Color disabled) {
        _normalColor = normal, _pressedColor = pressed, _disabledColor = disabled;
    }
    void SetPressedScale(float scale) { _pressedScale = scale; }

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerEnter(const PointerEvent& event) override { _inside = true; }
    void OnPointerExit(const PointerEvent& event) override { _inside = false; }

    static void Describe(Class<Selectable>& type);

protected:
    void OnUpdate() override { ApplyState(); }
    void OnDisable() override;
    /// The colour the state tint multiplies: the target's own colour as it was first seen (a toggle overrides it
    /// with its on and off colours).
    virtual Color BaseColor() const { return _authoredColor; }
    void ApplyState();

private:
    bool _interactable = true;
    Transition _transition = Transition::ColorTint;
    Handle<Image> _target;
    Color _normalColor = Color::White();
    Color _pressedColor = Color(0.78f, 0.78f, 0.78f, 1.0f);
    Color _disabledColor = Color(0.6f, 0.6f, 0.6f, 0.6f);
    AssetRef<Sprite> _pressedSprite;
    AssetRef<Sprite> _disabledSprite;
    float _pressedScale = 0.93f;
    std::shared_ptr<Sprite> _normalSprite;  // the target's own, remembered at the first swap
    Color _authoredColor = Color::White();
    bool _seenTarget = false;
    bool _pressed = false;
    bool _inside = false;
};

/// A control that does one thing when tapped: `clicked` for code, `_onClick` for calls authored in a file.
class Button : public Selectable {
public:
    Event<> clicked;
    SceneEvent& OnClickCalls() { return _onClick; }
    /// What a tap does, also callable from scene events ("Click").
    void Click();

    void OnPointerClick(const PointerEvent& event) override;

    static void Describe(Class<Button>& type);

private:
    SceneEvent _onClick;
};

}  // namespace engine
