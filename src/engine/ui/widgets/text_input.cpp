/*
 * Edits a string from the frame's typed text and keys while the field has focus, and shows it
 * through an optional text, placeholder and caret. OnUpdate first decides whether a press
 * elsewhere ends the focus, then builds the new string and passes it to SetValue, and handles
 * Enter last. Show brings the three visuals in line with the value and the focus, and is called
 * after each change of them as well as on every focused frame.
 */
#include "engine/ui/widgets/text_input.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/run.h"
#include "engine/registry/registry.h"
#include "engine/time/clock.h"
#include "engine/ui/layout/rect_transform.h"
#include "engine/ui/text/font.h"
#include "engine/ui/text/text.h"
#include "engine/ui/widgets/graphic.h"

namespace engine {

void TextInput::SetValue(std::string value) {
    // The limit counts code points, while resize takes bytes, so the cut falls between characters:
    // a limit of 2 keeps the three bytes of "hé" from "héllo".
    if (_maxLength > 0 && CodePointCount(value) > static_cast<size_t>(_maxLength))
        value.resize(Utf8PrefixBytes(value, static_cast<size_t>(_maxLength)));
    // OnUpdate calls this every focused frame, so without this check listeners would be told each
    // time.
    if (value == _value) return;
    _value = std::move(value);
    Show();
    changed.Raise(_value);
}

void TextInput::Focus() {
    if (!Interactable()) return;
    _focused = true;
    _focusedAt = Time::Unscaled();
    // Remembered so that OnUpdate does not treat a press in this same frame as one made elsewhere.
    _focusFrame = Time::Frame();
    Show();
}

void TextInput::Blur() {
    _focused = false;
    Show();
}

void TextInput::SetTextTarget(Text* text) {
    _text = text ? Handle<Text>(text) : Handle<Text>();
    Show();
}

void TextInput::SetPlaceholder(Graphic* placeholder) {
    _placeholder = placeholder ? Handle<Graphic>(placeholder) : Handle<Graphic>();
    Show();
}

void TextInput::SetCaret(RectTransform* caret) {
    _caret = caret ? Handle<RectTransform>(caret) : Handle<RectTransform>();
    Show();
}

void TextInput::OnPointerClick(const PointerEvent&) {
    Focus();
}

void TextInput::OnDisable() {
    _focused = false;
    Selectable::OnDisable();
}

void TextInput::OnUpdate() {
    Selectable::OnUpdate();
    if (!_focused) return;
    const Input& input = Run::Current().GetInput();
    // A press anywhere else lets go; the press that focused the field is this frame's or an earlier one's.
    if (input.PointerDown() && _focusFrame != Time::Frame()) {
        const Graphic* hit = EventSystem::Raycast(input.PointerPosition());
        bool inside = false;
        // Climbs from the hit graphic through its parents, so a press on a child of the field,
        // such as its text, counts as inside. Hitting nothing counts as outside.
        for (const Object* at = hit ? &hit->GetObject() : nullptr; at && !inside; at = at->Parent())
            inside = at == &GetObject();
        if (!inside) {
            Blur();
            return;
        }
    }
    // Works on a copy, so typing and Backspace in one frame reach SetValue as a single change:
    // "ab" plus typed "c" and Backspace is "ab" again and raises nothing.
    std::string value = _value;
    if (!input.TypedText().empty()) value += input.TypedText();
    // The empty check keeps count - 1 from wrapping around, since the count is unsigned.
    if (input.KeyDown(Key::Backspace) && !value.empty()) {
        const size_t count = CodePointCount(value);
        value.resize(Utf8PrefixBytes(value, count - 1));
    }
    SetValue(std::move(value));
    // Comes after SetValue, so the submitted value includes text typed in this frame. The focus is
    // dropped before the event, so a listener that calls Focus again keeps it.
    if (input.KeyDown(Key::Enter)) {
        Blur();
        submitted.Raise(_value);
        _onSubmit.Invoke();
        return;
    }
    // SetValue redraws only on a change; the blinking caret needs it every frame.
    Show();
}

void TextInput::Show() {
    Text* text = _text.Get();
    if (text) text->SetText(_value);
    if (Graphic* placeholder = _placeholder.Get(); placeholder && placeholder->Enabled() != _value.empty())
        placeholder->SetEnabled(_value.empty());
    if (RectTransform* caret = _caret.Get()) {
        // Blinks half a second on, half off, starting on when focused.
        const bool on = _focused && std::fmod(Time::Unscaled() - _focusedAt, 1.0f) < 0.5f;
        if (caret->GetObject().ActiveSelf() != on) caret->GetObject().SetActive(on);
        if (on && text) {
            // Anchored to the parent's lower corner, so the text's end point, given in local
            // coordinates, is shifted by the area's minimum. An end at x = 30 in an area starting
            // at -100 puts the caret at 30 + 4 + 100 = 134.
            caret->SetAnchors(glm::vec2(0.0f), glm::vec2(0.0f));
            const glm::vec2 end = text->EndPoint();
            const Rect area = text->Rect() ? text->Rect()->LocalRect() : Rect{};
            caret->SetAnchoredPosition(glm::vec2(end.x + 4.0f, end.y) - area.Min());
        }
    }
}

void TextInput::Describe(Class<TextInput>& type) {
    type.Base<Selectable>()
        .Field("_value", &TextInput::_value)
        .Field("_maxLength", &TextInput::_maxLength)
        .Field("_text", &TextInput::_text)
        .Field("_placeholder", &TextInput::_placeholder)
        .Field("_caret", &TextInput::_caret)
        .Field("_onSubmit", &TextInput::_onSubmit);
}

}  // namespace engine
