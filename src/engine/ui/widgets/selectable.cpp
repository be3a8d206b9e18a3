/*
 * Shows a control's state on its target image and turns taps into clicks. Pointer events only set
 * the pressed and inside flags; ApplyState derives the look from them and from Interactable, and
 * runs every update, so a change in a canvas group above shows without any notification. The
 * target's own colour and sprite are remembered so that each state is computed from them and not
 * from the previous state.
 */
#include "engine/ui/widgets/selectable.h"

#include "engine/core/object.h"
#include "engine/gfx/sprite.h"
#include "engine/registry/registry.h"
#include "engine/ui/layout/rect_transform.h"
#include "engine/ui/widgets/graphic.h"
#include "engine/ui/widgets/image.h"

namespace engine {

bool Selectable::Interactable() const {
    if (!_interactable) return false;
    // The walk starts at this object itself. One enabled group that is not interactable blocks the
    // control, whatever the groups above it say; disabled groups are ignored.
    for (const Object* at = &GetObject(); at; at = at->Parent())
        if (const CanvasGroup* group = at->GetComponent<CanvasGroup>();
            group && group->Enabled() && !group->Interactable())
            return false;
    return true;
}

Image* Selectable::Target() const {
    if (Image* target = _target.Get()) return target;
    return GetObject().GetComponent<Image>();
}

void Selectable::SetTarget(Image* image) {
    _target = image ? Handle<Image>(image) : Handle<Image>();
    // Drops what was remembered of the old target; otherwise its sprite and colour would be put on
    // the new one.
    _normalSprite.reset();
    _seenTarget = false;
}

void Selectable::OnPointerDown(const PointerEvent&) {
    if (!Interactable()) return;
    _pressed = true;
    // A press counts as inside by itself, whether or not an enter event came first.
    _inside = true;
    ApplyState();
}

void Selectable::OnPointerUp(const PointerEvent&) {
    // Cleared without asking Interactable, so a control disabled in mid-press doesn't stay
    // pressed.
    _pressed = false;
    ApplyState();
}

void Selectable::OnDisable() {
    // With the flags cleared, ApplyState also brings the visual scale back to 1.
    _pressed = _inside = false;
    ApplyState();
}

void Selectable::ApplyState() {
    const bool usable = Interactable();
    const bool pressed = usable && IsPressed();
    if (RectTransform* rect = GetObject().GetComponent<RectTransform>())
        rect->SetVisualScale(glm::vec2(pressed ? _pressedScale : 1.0f));
    Image* image = Target();
    if (!image) return;
    // The colour must be read before the first tint. Since this runs every update, tinting the
    // current colour would compound: 0.78, then about 0.61, and so on.
    if (!_seenTarget) {
        _seenTarget = true;
        _authoredColor = image->GetColor();
    }
    switch (_transition) {
        case Transition::None:
            break;
        case Transition::ColorTint:
            image->SetColor(BaseColor() * (!usable ? _disabledColor : pressed ? _pressedColor : _normalColor));
            break;
        case Transition::SpriteSwap: {
            // Taken before the first swap. It is also what a state without a sprite of its own
            // falls back to.
            if (!_normalSprite) _normalSprite = image->GetSprite();
            std::shared_ptr<Sprite> wanted = _normalSprite;
            if (!usable && !_disabledSprite.Empty())
                wanted = _disabledSprite.Get();
            else if (pressed && !_pressedSprite.Empty())
                wanted = _pressedSprite.Get();
            // Skipping an unchanged sprite avoids rebuilding the image's reference every update; a
            // null result leaves the present sprite in place.
            if (wanted && wanted != image->GetSprite()) image->SetSprite(wanted);
            // Pressed uses the normal tint here, as the swapped sprite and the scale already show
            // the press.
            image->SetColor(BaseColor() * (usable ? _normalColor : _disabledColor));
            break;
        }
    }
}

void Button::Click() {
    // Listeners in code run before the calls authored in a file.
    clicked.Raise();
    _onClick.Invoke();
}

void Button::OnPointerClick(const PointerEvent&) {
    // The check is made for taps only; Click called from code or from a scene event runs whatever
    // the control's state.
    if (Interactable()) Click();
}

void Selectable::Describe(Class<Selectable>& type) {
    type.Field("_interactable", &Selectable::_interactable)
        .Field("_transition", &Selectable::_transition)
        .Field("_target", &Selectable::_target)
        .Field("_normalColor", &Selectable::_normalColor)
        .Field("_pressedColor", &Selectable::_pressedColor)
        .Field("_disabledColor", &Selectable::_disabledColor)
        .Field("_pressedSprite", &Selectable::_pressedSprite)
        .Field("_disabledSprite", &Selectable::_disabledSprite)
        .Field("_pressedScale", &Selectable::_pressedScale);
}

void Button::Describe(Class<Button>& type) {
    type.Base<Selectable>().Field("_onClick", &Button::_onClick).Operation("Click", &Button::Click);
}

}  // namespace engine
