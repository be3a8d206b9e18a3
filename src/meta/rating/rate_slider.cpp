/*
 * Keeps the row of stars in step with the slider on the same object: OnStart applies its present
 * value, then the subscription sends later changes through the same listener.
 */
#include "meta/rating/rate_slider.h"

#include <cmath>

#include "engine/registry/registry.h"

namespace game {

void RateSlider::OnStart() {
    engine::Slider* slider = GetObject().GetComponent<engine::Slider>();
    _slider = slider ? engine::Handle<engine::Slider>(slider) : engine::Handle<engine::Slider>();
    if (!slider) return;
    OnSliderChange(slider->Value());
    _changes = slider->changed.Subscribe([this](float value) { OnSliderChange(value); });
}

void RateSlider::OnSliderChange(float value) {
    // A value of 3.7 gives 3, so indices 0 to 2 show and the rest hide.
    const int shown = static_cast<int>(std::trunc(value));
    for (int i = 0; i < static_cast<int>(stars.size()); ++i)
        if (engine::Object* star = stars[i].Get()) star->SetActive(i <= shown - 1);
}

void RateSlider::Describe(engine::Class<RateSlider>& type) {
    type.Field("stars", &RateSlider::stars);
}

}  // namespace game
