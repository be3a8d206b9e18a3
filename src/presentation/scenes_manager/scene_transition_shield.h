#pragma once

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/tween/tween.h"
#include "engine/ui/widgets/image.h"

namespace engine {
template <class T>
class Class;
}

namespace game::Lumatra::ScenesManager {

/// The full-screen image that covers a main-screen change: Show fades it from the start colour to the end colour
/// over the manager's fade duration, Hide fades it back and then switches its object off. Both run on unscaled
/// time.
class SceneTransitionShield : public engine::Component {
public:
    void Show();
    void Hide();

    engine::Image* Image();
    engine::Color StartColor() const { return _startColor; }
    engine::Color EndColor() const { return _endColor; }

    static void Describe(engine::Class<SceneTransitionShield>& type);

private:
    void FadeTo(engine::Color from, engine::Color to, bool thenHide);

    engine::Handle<engine::Image> _image;
    engine::Color _startColor{0.0f, 0.0f, 0.0f, 0.0f};
    engine::Color _endColor{0.0f, 0.0f, 0.0f, 1.0f};
    bool _initialized = false;
    engine::Tween _fade;
};

}  // namespace game::Lumatra::ScenesManager
