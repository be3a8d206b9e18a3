#pragma once

#include <string>

#include "engine/ui/layout/rect_transform.h"
#include "engine/ui/text/text.h"
#include "engine/ui/widgets/graphic.h"
#include "engine/ui/widgets/selectable.h"

namespace engine {

/// A one-line field the player types into. A tap focuses it; typed text is appended (up to `maxLength` code
/// points, 0 for no limit), Backspace removes the last character, Enter submits and lets go of the focus, as does
/// a tap elsewhere. The caret (a child rectangle of the text) blinks after the last character; the placeholder
/// shows while the field is empty.
class TextInput : public Selectable {
public:
    Event<const std::string&> changed;
    Event<const std::string&> submitted;

    TextInput() { SetPressedScale(1.0f); }

    const std::string& Value() const { return _value; }
    void SetValue(std::string value);
    void SetMaxLength(int codePoints) { _maxLength = codePoints; }
    bool Focused() const { return _focused; }
    void Focus();
    void Blur();
    void SetTextTarget(Text* text);
    void SetPlaceholder(Graphic* placeholder);
    void SetCaret(RectTransform* caret);

    void OnPointerClick(const PointerEvent& event) override;

    static void Describe(Class<TextInput>& type);

protected:
    void OnUpdate() override;
    void OnDisable() override;

private:
    void Show();

    std::string _value;
    int _maxLength = 0;
    Handle<Text> _text;
    Handle<Graphic> _placeholder;
    Handle<RectTransform> _caret;
    SceneEvent _onSubmit;
    bool _focused = false;
    float _focusedAt = 0.0f;
    int64_t _focusFrame = -1;
};

}  // namespace engine
