#pragma once

#include <glm/glm.hpp>

namespace game {

/// The rules of the spin screen's label strip, which need no scene. The band is two anchored heights of a label:
/// x the upper, y the lower. A label that scrolls below the lower edge comes back in at the upper one.
struct SpinStrip {
    /// A label's height `p` brought into the band: lower + clamp(repeat(p - lower, band), 0, band), with band =
    /// x - y. An empty or upside-down band keeps every label at the lower edge.
    static float Wrap(float p, glm::vec2 band);
    /// Where a label that stood at 0 is placed, and where the spin brings the chosen label to rest: 0 when the
    /// band holds 0.
    static float RestPosition(glm::vec2 band) { return Wrap(0.0f, band); }
    /// How far the strip scrolls for a target label at `y0`: down to the rest position once, then `loops` whole
    /// turns of `bandHeight` (|x - y|).
    static float Distance(float y0, float bandHeight, int loops);
    /// The least time between two changes of the notice line in a spin of `duration` seconds: three changes per
    /// turn. No turns: it never changes.
    static float NoticeInterval(float duration, int loops);
};

}  // namespace game
