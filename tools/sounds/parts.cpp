/*
 * Renders the short sounds that recipes layer together, one sample at a time into a new Sound
 * returned by value, so no phase or filter state passes from one call to the next. Sources are
 * sines, seeded noise or impulses; filters colour them, and Strike and Gate shape them in time.
 * Creak and Voice also round off their own peaks, while the others return plain sums that callers
 * scale as they mix.
 */
#include "parts.h"

#include <cmath>

#include "recipes.h"

namespace soundgen {

// At `pitchScale` 1 the body starts at 97 Hz and sinks towards 42. A decay of 0.085 gives 0.599 s;
// decays below 0.028 get the 0.2 s floor.
Sound Thump(double pitchScale, uint32_t seed, double decay) {
    // Long enough for the body to die 60 dB, so that its end does not click.
    const double length = std::max(0.2, 0.004 + 7.0 * decay);
    Sound s(kEffectRate, length);
    Noise noise(seed);
    Biquad tap = Biquad::LowPass(s.rate, 260.0, 0.7);
    double phase = 0.0;
    for (size_t i = 0; i < s.Size(); ++i) {
        const double t = s.Seconds(i);
        const double hertz = pitchScale * (42.0 + 55.0 * std::exp(-t / 0.035));
        // Phase is summed step by step because the pitch moves; sin(2 * pi * hertz * t) would bend
        // the glide.
        phase += 2.0 * kPi * hertz / s.rate;
        const float body = static_cast<float>(std::sin(phase)) * Strike(t, 0.004, decay);
        const float skin = tap.Process(noise.Next()) * Strike(t, 0.001, 0.018);
        s.samples[i] = (body + 0.6f * skin) * Gate(t, length, 0.0, 0.01);
    }
    return s;
}

Sound Step(uint32_t seed, double bandHertz) {
    Sound s(kEffectRate, 0.2);
    Noise noise(seed);
    Biquad band = Biquad::BandPass(s.rate, bandHertz, 0.9);
    Biquad dark = Biquad::LowPass(s.rate, 2600.0, 0.7);
    double phase = 0.0;
    for (size_t i = 0; i < s.Size(); ++i) {
        const double t = s.Seconds(i);
        // The toe lands 45 ms after the heel, at 0.55 of its strength; until then its time is
        // negative.
        const float envelope = Strike(t, 0.003, 0.03) + 0.55f * Strike(t - 0.045, 0.003, 0.025);
        const float scuff = dark.Process(band.Process(noise.Next())) * envelope;
        phase += 2.0 * kPi * 95.0 / s.rate;
        const float thud = static_cast<float>(std::sin(phase)) * Strike(t, 0.002, 0.022);
        s.samples[i] = 2.5f * scuff + 0.35f * thud;
    }
    return s;
}

Sound Creak(double seconds, uint32_t seed, double slowest, double fastest) {
    Sound s(kEffectRate, seconds);
    Noise jitter(seed);
    Biquad modes[] = {Biquad::BandPass(s.rate, 430.0, 14.0), Biquad::BandPass(s.rate, 1120.0, 11.0),
                      Biquad::BandPass(s.rate, 2350.0, 9.0)};
    const float modeGain[] = {1.0f, 0.7f, 0.35f};
    double next = 0.0;
    for (size_t i = 0; i < s.Size(); ++i) {
        const double t = s.Seconds(i);
        // The squared sine peaks half way: 45 and 110 give 45 slips a second at the ends and 110
        // in the middle, before a wobble of up to 10 either way. Keep `slowest` above 10 so the
        // rate stays positive.
        const double u = t / seconds;
        // The hinge speeds up, catches and slows.
        const double rate =
            slowest + (fastest - slowest) * std::pow(std::sin(kPi * u), 2.0) + 10.0 * std::sin(2.0 * kPi * 2.3 * t);
        float impulse = 0.0f;
        if (t >= next) {
            impulse = 1.0f;
            next = t + (1.0 / rate) * (1.0 + 0.12 * jitter.Next());
        }
        float ring = 0.0f;
        // The filters run on every sample, zero impulses included, since that is how they ring on
        // between slips.
        for (int m = 0; m < 3; ++m)
            ring += modeGain[m] * modes[m].Process(impulse);
        s.samples[i] = ring * Gate(t, seconds, 0.15 * seconds / 1.4, 0.3 * seconds / 1.4);
    }
    SoftClip(s, 2.5);  // the slips are sharp; rounding them keeps the creak as loud as the rest under the ceiling
    return s;
}

Sound Droplet(double hertz, double seconds) {
    Sound s(kEffectRate, seconds);
    double phase = 0.0;
    for (size_t i = 0; i < s.Size(); ++i) {
        const double t = s.Seconds(i);
        // Rises from `hertz` towards 2.6 times it, so 900 heads for 2340.
        phase += 2.0 * kPi * hertz * (1.0 + 1.6 * (1.0 - std::exp(-t / 0.02))) / s.rate;
        s.samples[i] = static_cast<float>(std::sin(phase)) * Strike(t, 0.002, seconds / 4.0);
    }
    return s;
}

// Calls `pitch` and `envelope` once per sample in time order, so a callback may keep state, such
// as a running noise filter.
Sound Voice(double seconds, const std::function<double(double)>& pitch, const std::function<float(double)>& envelope,
            std::span<const Formant> formants, uint32_t seed, float breath) {
    Sound s(kEffectRate, seconds);
    Noise air(seed);
    std::vector<Biquad> filters;
    for (const Formant& f : formants)
        filters.push_back(Biquad::BandPass(s.rate, f.hertz, f.q));
    double phase = 0.0;
    for (size_t i = 0; i < s.Size(); ++i) {
        const double t = s.Seconds(i);
        const double hertz = pitch(t);
        phase += hertz / s.rate;
        // Dropping whole cycles is inaudible because each harmonic is a whole multiple of the
        // phase.
        phase -= std::floor(phase);
        float source = 0.0f;
        // Harmonics stop at the 39th or below Nyquist, whichever comes first: a 78 Hz voice
        // reaches 3042 Hz.
        for (int h = 1; h * hertz < s.rate / 2.0 && h < 40; ++h)
            source += static_cast<float>(std::sin(2.0 * kPi * h * phase) / h);
        source += breath * air.Next();
        float voiced = 0.0f;
        for (size_t f = 0; f < filters.size(); ++f)
            voiced += formants[f].gain * filters[f].Process(source);
        // The envelope follows tanh, so fading changes the level but not the amount of distortion.
        s.samples[i] = static_cast<float>(std::tanh(2.5 * voiced)) * envelope(t);
    }
    return s;
}

Sound Struck(double hertz, double seconds, std::span<const Partial> partials) {
    Sound s(kEffectRate, seconds);
    for (size_t i = 0; i < s.Size(); ++i) {
        const double t = s.Seconds(i);
        float sum = 0.0f;
        for (const Partial& p : partials)
            if (hertz * p.ratio < s.rate / 2.0)
                sum +=
                    p.gain * static_cast<float>(std::sin(2.0 * kPi * hertz * p.ratio * t)) * Strike(t, 0.002, p.decay);
        // The fade is capped at a quarter of the length: 0.1 s gets 25 ms, not 30.
        s.samples[i] = sum * Gate(t, seconds, 0.0, std::min(0.03, seconds / 4.0));  // no click where it is cut
    }
    return s;
}

}  // namespace soundgen
