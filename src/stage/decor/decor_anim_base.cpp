#include "stage/decor/decor_anim_base.h"

#include <cmath>

#include "engine/registry/registry.h"

namespace game {

void DecorAnimBase<>::Describe(engine::Class<DecorAnimBase<>>& type) {
    type.Field("duration", &DecorAnimBase<>::duration);
}

int ShakeVibrato(float seconds) {
    const float shakes = seconds / 0.02f;             // single precision: 0.03 s gives exactly 1.5
    return static_cast<int>(std::nearbyint(shakes));  // the default rounding takes halves to even
}

}  // namespace game
