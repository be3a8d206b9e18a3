#pragma once

#include "engine/ui/layout/rect_transform.h"
#include "engine/ui/widgets/graphic.h"
#include "engine/ui/widgets/selectable.h"

namespace engine {

enum class SliderAxis : uint8_t { Horizontal, Vertical };

/// A value between `min` and `max` set by pressing or dragging along the slider's rectangle. The fill rectangle
/// stretches from the start to the value; the handle's anchors sit at the value.
class Slider : public Selectable, public PointerDragHandler {
public:
    Event<float> changed;

    Slider() { SetPressedScale(1.0f); }

    float Value() const { return _value; }
    void SetValue(float value, bool notify = true);
    float Normalized() const;
    void SetRange(float min, float max, bool wholeNumbers = false);
    void SetFill(RectTransform* fill);
    void SetHandle(RectTransform* handle);
    void SetAxis(SliderAxis axis) { _axis = axis; }

    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;

    static void Describe(Class<Slider>& type);

protected:
    void OnEnable() override { ShowValue(); }

private:
    void FromPointer(glm::vec2 pixel);
    void ShowValue();

    float _min = 0.0f;
    float _max = 1.0f;
    float _value = 0.0f;
    bool _wholeNumbers = false;
    SliderAxis _axis = SliderAxis::Horizontal;
    Handle<RectTransform> _fill;
    Handle<RectTransform> _handle;
    SceneEvent _onValueChanged;
};

}  // namespace engine
