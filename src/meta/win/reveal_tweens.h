#pragma once

#include <string>

#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace engine {
class Graphic;
class RectTransform;
}  // namespace engine

namespace game {

/// The small moves of the skin reveals (the win screen and the skin progress screen). Every tween holds its target
/// weakly and dies with it.
struct RevealTweens {
    /// Activates `object` and scales it from 0 to 1 in 0.4 s, overshooting (out-back).
    static engine::Tween PopIn(engine::Object& object);
    /// Scales the object's rectangle to `to` in `seconds`.
    static engine::Tween ScaleTo(engine::Object& object, float to, float seconds, engine::Ease ease);
    /// Tweens a float property of the graphic's material ("_Blend") from `from` to `to`.
    static engine::Tween MaterialFloat(engine::Graphic& graphic, const std::string& property, float from, float to,
                                       float seconds);
    /// Tweens the graphic's colour alpha to `to`.
    static engine::Tween Fade(engine::Graphic& graphic, float to, float seconds);
};

}  // namespace game
