/*
 * Keeps a number within a range, lets a press or drag along the control's rectangle choose it, and
 * mirrors it in the anchors of two optional rectangles. A pointer position becomes a fraction of
 * the rectangle in FromPointer, then a value in SetValue, which stores it, redraws through
 * ShowValue and only then tells listeners. Replacing the range or either rectangle redraws as
 * well.
 */
#include "engine/ui/widgets/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/registry/registry.h"
#include "engine/ui/layout/rect_transform.h"

namespace engine {

float Slider::Normalized() const {
    // Range 2 to 6 with value 3 gives 0.25. An empty or reversed range gives 0 instead of dividing
    // by zero or a negative span.
    return _max > _min ? (_value - _min) / (_max - _min) : 0.0f;
}

void Slider::SetValue(float value, bool notify) {
    // std::clamp needs its bounds in order, and SetRange accepts a reversed pair.
    value = std::clamp(value, std::min(_min, _max), std::max(_min, _max));
    if (_wholeNumbers) value = std::round(value);
    // Dragging within one whole-number step ends here, so listeners hear only real changes.
    if (value == _value) return;
    _value = value;
    ShowValue();
    if (notify) {
        changed.Raise(_value);
        _onValueChanged.Invoke();
    }
}

void Slider::SetRange(float min, float max, bool wholeNumbers) {
    _min = min, _max = max, _wholeNumbers = wholeNumbers;
    SetValue(_value, false);
    // SetValue returns early when the value still fits, yet its fraction may have moved: 5 is
    // halfway along 0 to 10 but a quarter along 0 to 20.
    ShowValue();
}

void Slider::SetFill(RectTransform* fill) {
    _fill = fill ? Handle<RectTransform>(fill) : Handle<RectTransform>();
    ShowValue();
}

void Slider::SetHandle(RectTransform* handle) {
    _handle = handle ? Handle<RectTransform>(handle) : Handle<RectTransform>();
    ShowValue();
}

void Slider::OnPointerDown(const PointerEvent& event) {
    Selectable::OnPointerDown(event);
    if (Interactable()) FromPointer(event.position);
}

void Slider::OnDrag(const PointerEvent& event) {
    if (Interactable()) FromPointer(event.position);
}

void Slider::FromPointer(glm::vec2 pixel) {
    const RectTransform* rect = GetObject().GetComponent<RectTransform>();
    glm::vec2 local;
    if (!rect || !rect->ScreenToLocal(pixel, local)) return;
    const Rect area = rect->LocalRect();
    // With area.x = -100 and width 200, local.x = -50 gives 0.25, which is 2.5 in a range of 0 to
    // 10. Drags past either end are clamped below.
    const float t =
        _axis == SliderAxis::Horizontal ? (local.x - area.x) / area.width : (local.y - area.y) / area.height;
    SetValue(_min + std::clamp(t, 0.0f, 1.0f) * (_max - _min));
}

void Slider::ShowValue() {
    const float t = std::clamp(Normalized(), 0.0f, 1.0f);
    const bool horizontal = _axis == SliderAxis::Horizontal;
    if (RectTransform* fill = _fill.Get())
        fill->SetAnchors(glm::vec2(0.0f), horizontal ? glm::vec2(t, 1.0f) : glm::vec2(1.0f, t));
    if (RectTransform* handle = _handle.Get()) {
        // Only the anchors along the axis move; those across it keep their layout.
        glm::vec2 min = handle->AnchorMin(), max = handle->AnchorMax();
        (horizontal ? min.x : min.y) = t;
        (horizontal ? max.x : max.y) = t;
        handle->SetAnchors(min, max);
    }
}

void Slider::Describe(Class<Slider>& type) {
    type.Base<Selectable>()
        .Field("_min", &Slider::_min)
        .Field("_max", &Slider::_max)
        .Field("_value", &Slider::_value)
        .Field("_wholeNumbers", &Slider::_wholeNumbers)
        .Field("_axis", &Slider::_axis)
        .Field("_fill", &Slider::_fill)
        .Field("_handle", &Slider::_handle)
        .Field("_onValueChanged", &Slider::_onValueChanged);
}

}  // namespace engine
