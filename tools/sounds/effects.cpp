// Recipes for the short effects. Times in seconds, frequencies in hertz.

#include <algorithm>
#include <cmath>

#include "parts.h"
#include "recipes.h"

namespace soundgen {

Sound Heartbeat() {
    Sound s(kEffectRate, 0.95);
    s.Mix(Thump(1.0, 11), 0.02);
    s.Mix(Thump(1.12, 12), 0.30, 0.7f);  // the second beat is higher and softer
    return s;
}

// Heel then toe on a bare floor.
Sound Footstep() {
    return Step(21);
}

// A small plastic tock: two damped partials and a one-millisecond tick.
Sound ButtonClick() {
    Sound s(kEffectRate, 0.06);
    Noise noise(31);
    Biquad air = Biquad::HighPass(s.rate, 2000.0, 0.7);
    for (size_t i = 0; i < s.Size(); ++i) {
        const double t = s.Seconds(i);
        const float low = static_cast<float>(std::sin(2.0 * kPi * 1750.0 * t)) * Strike(t, 0.0005, 0.007);
        const float high = static_cast<float>(std::sin(2.0 * kPi * 3400.0 * t)) * Strike(t, 0.0003, 0.003);
        const float tick = air.Process(noise.Next()) * Strike(t, 0.0002, 0.001);
        s.samples[i] = low + 0.5f * high + 0.6f * tick;
    }
    SoftClip(s, 1.5);
    return s;
}

// A slow door swinging on a dry hinge.
Sound DoorCreak() {
    return Creak(1.4, 41, 28.0, 75.0);
}

// A bell-like pair going up a fifth.
Sound PickupChime() {
    Sound s(kEffectRate, 0.75);
    const Partial partials[] = {{1.0, 1.0f, 0.22}, {2.0, 0.35f, 0.12}, {2.76, 0.18f, 0.07}, {4.07, 0.08f, 0.04}};
    s.Mix(Struck(NoteHertz(88), 0.75, partials), 0.0);     // E6
    s.Mix(Struck(NoteHertz(95), 0.665, partials), 0.085);  // B6
    return s;
}

// Air rushing past: noise through a band that sweeps up as the body rises.
Sound JumpWhoosh() {
    Sound s(kEffectRate, 0.42);
    Noise noise(61);
    Biquad band = Biquad::BandPass(s.rate, 400.0, 1.6);
    for (size_t i = 0; i < s.Size(); ++i) {
        const double t = s.Seconds(i);
        const double u = t / 0.42;
        band.Retune(Biquad::BandPass(s.rate, 380.0 * std::pow(6.0, u), 1.6));
        const float swell = static_cast<float>(std::pow(std::sin(kPi * std::pow(u, 0.7)), 2.0));
        s.samples[i] = band.Process(noise.Next()) * swell;
    }
    return s;
}

// A wobbling, falling-then-rising tone with a ring-modulated shimmer and an echo: going through the hole.
Sound WormHole() {
    Sound s(kEffectRate, 1.6);
    double carrier = 0.0, twin = 0.0;
    for (size_t i = 0; i < s.Size(); ++i) {
        const double t = s.Seconds(i);
        const double u = t / 1.6;
        const double swirl = 1.2 * std::cos(2.0 * kPi * u);  // octaves: down, then back up
        const double wobble = 1.5 / 12.0 * std::sin(2.0 * kPi * (5.0 + 4.0 * u) * t);
        const double hertz = 330.0 * std::pow(2.0, swirl - 1.2 + wobble);
        carrier += 2.0 * kPi * hertz / s.rate;
        twin += 2.0 * kPi * hertz * 1.5 * 1.004 / s.rate;
        const double index = 2.0 * (1.0 - u) + 0.5;
        const float tone = static_cast<float>(std::sin(carrier + index * std::sin(twin)));
        s.samples[i] = tone * Gate(t, 1.6, 0.08, 0.5);
    }
    // A short echo that trails behind.
    const size_t delay = s.Index(0.11);
    for (size_t i = delay; i < s.Size(); ++i)
        s.samples[i] += 0.4f * s.samples[i - delay];
    for (size_t i = 0; i < s.Size(); ++i)
        s.samples[i] *= Gate(s.Seconds(i), 1.6, 0.0, 0.15);  // the echo's own tail is still sounding at the end
    return s;
}

// A shriek: a buzzing source that leaps up in pitch and shakes, shaped into an open "aah" by three formants.
Sound Scream() {
    Sound s(kEffectRate, 1.45);  // a breath of silence after it, so the encoder's smear settles before the end
    Noise breath(81);
    Noise shake(82);
    Biquad formants[] = {Biquad::BandPass(s.rate, 900.0, 5.0), Biquad::BandPass(s.rate, 1350.0, 6.0),
                         Biquad::BandPass(s.rate, 2900.0, 8.0)};
    const float formantGain[] = {1.0f, 0.8f, 0.4f};
    Smooth drift(s.rate, 8.0);
    double phase = 0.0;
    for (size_t i = 0; i < s.Size(); ++i) {
        const double t = s.Seconds(i);
        const double rise = 1.0 - std::exp(-t / 0.07);
        const double fall = t > 1.0 ? (t - 1.0) / 0.4 : 0.0;
        double hertz = 360.0 + 480.0 * rise - 220.0 * fall;
        hertz *= 1.0 + 0.035 * std::sin(2.0 * kPi * 6.5 * t) + 0.05 * drift.Process(shake.Next());
        phase += hertz / s.rate;
        phase -= std::floor(phase);
        // Band-limited saw: harmonics up to the Nyquist limit.
        float source = 0.0f;
        for (int h = 1; h * hertz < s.rate / 2.0 && h < 24; ++h)
            source += static_cast<float>(std::sin(2.0 * kPi * h * phase) / h);
        source += 0.25f * breath.Next();
        float voiced = 0.0f;
        for (int f = 0; f < 3; ++f)
            voiced += formantGain[f] * formants[f].Process(source);
        s.samples[i] = static_cast<float>(std::tanh(2.5 * voiced)) * Gate(t, 1.4, 0.05, 0.3);
    }
    return s;
}

}  // namespace soundgen
