#pragma once

// Pieces several recipes are made of: a thump, a step, a creak, a water drop, a voice and a struck bar.

#include <cstdint>
#include <functional>
#include <span>

#include "synth.h"

namespace soundgen {

/// A chest or floor thump: a sine that drops in pitch as it dies, with a soft skin tap on top. `pitchScale` 1 is
/// about 42 Hz at rest; `decay` is the body's time constant in seconds.
Sound Thump(double pitchScale, uint32_t seed, double decay = 0.085);

/// One footfall: a burst of noise through a band the floor colours (`bandHertz`), a fainter toe scuff after it and
/// a small thud under both. About 0.2 s.
Sound Step(uint32_t seed, double bandHertz = 850.0);

/// Stick and slip of a hinge: a train of tiny impulses at a rate that swells from `slowest` to `fastest` slips a
/// second and back, rung through three wooden resonances. Soft-clipped, so its level is set by the caller.
Sound Creak(double seconds, uint32_t seed, double slowest, double fastest);

/// A water drop: a sine gliding quickly up from `hertz`, dying in a few tens of milliseconds.
Sound Droplet(double hertz, double seconds = 0.09);

/// A formant of the vocal tract: a band pass at `hertz` with quality `q`.
struct Formant {
    double hertz;
    double q;
    float gain;
};

/// A voice: a band-limited buzz at `pitch(t)` hertz, with `breath` parts of noise, shaped by the formants and
/// rounded with tanh, under `envelope(t)` (0..1).
Sound Voice(double seconds, const std::function<double(double)>& pitch, const std::function<float(double)>& envelope,
            std::span<const Formant> formants, uint32_t seed, float breath);

/// A partial of a struck thing: a frequency ratio, a gain and a decay time constant in seconds.
struct Partial {
    double ratio;
    float gain;
    double decay;
};

/// A struck bar, bell or plate at `hertz`, its partials above the Nyquist limit left out, faded out over its last
/// 30 ms.
Sound Struck(double hertz, double seconds, std::span<const Partial> partials);

}  // namespace soundgen
