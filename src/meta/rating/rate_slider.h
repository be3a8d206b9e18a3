#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/ui/widgets/slider.h"

namespace engine {
template <class T>
class Class;
}

namespace game {

/// The stars over the rating slider: the first `value` of them show.
class RateSlider : public engine::Component {
public:
    static void Describe(engine::Class<RateSlider>& type);

    /// The slider's listener: shows the stars up to `value` (its whole part).
    void OnSliderChange(float value);

    std::vector<engine::Handle<engine::Object>> stars;  // in order, first to fifth

protected:
    void OnStart() override;

private:
    engine::Handle<engine::Slider> _slider;  // on the same object
    engine::Subscription _changes;
};

}  // namespace game
