// Recipes for the short effects. Times in seconds, frequencies in hertz.

#include <algorithm>
#include <cmath>

#include "recipes.h"

namespace soundgen {
namespace {

// A chest thump: a sine that drops in pitch as it dies, with a soft skin tap on top.
Sound Thump(double pitchScale, uint32_t seed) {
    Sound s(kEffectRate, 0.35);
    Noise noise(seed);
    Biquad tap = Biquad::LowPass(s.rate, 260.0, 0.7);
    double phase = 0.0;
    for (size_t i = 0; i < s.Size(); ++i) {
        const double t = s.Seconds(i);
        const double hertz = pitchScale * (42.0 + 55.0 * std::exp(-t / 0.035));
        phase += 2.0 * kPi * hertz / s.rate;
        const float body = static_cast<float>(std::sin(phase)) * Strike(t, 0.004, 0.085);
        const float skin = tap.Process(noise.Next()) * Strike(t, 0.001, 0.018);
        s.samples[i] = body + 0.6f * skin;
    }
    return s;
}

Sound Heartbeat() {
    Sound s(kEffectRate, 0.95);
    s.Mix(Thump(1.0, 11), 0.02);
    s.Mix(Thump(1.12, 12), 0.30, 0.7f);  // the second beat is higher and softer
    return s;
}

// Heel then toe: two bursts of noise through a band the floor colours, over a small thud.
Sound Footstep() {
    Sound s(kEffectRate, 0.2);
    Noise noise(21);
    Biquad band = Biquad::BandPass(s.rate, 850.0, 0.9);
    Biquad dark = Biquad::LowPass(s.rate, 2600.0, 0.7);
    double phase = 0.0;
    for (size_t i = 0; i < s.Size(); ++i) {
        const double t = s.Seconds(i);
        const float envelope = Strike(t, 0.003, 0.03) + 0.55f * Strike(t - 0.045, 0.003, 0.025);
        const float scuff = dark.Process(band.Process(noise.Next())) * envelope;
        phase += 2.0 * kPi * 95.0 / s.rate;
        const float thud = static_cast<float>(std::sin(phase)) * Strike(t, 0.002, 0.022);
        s.samples[i] = 2.5f * scuff + 0.35f * thud;
    }
    return s;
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

// Stick and slip: a train of tiny impulses at a wandering rate, rung through the wood's resonances.
Sound DoorCreak() {
    Sound s(kEffectRate, 1.4);
    Noise jitter(41);
    Biquad modes[] = {Biquad::BandPass(s.rate, 430.0, 14.0), Biquad::BandPass(s.rate, 1120.0, 11.0),
                      Biquad::BandPass(s.rate, 2350.0, 9.0)};
    const float modeGain[] = {1.0f, 0.7f, 0.35f};
    double next = 0.0;
    for (size_t i = 0; i < s.Size(); ++i) {
        const double t = s.Seconds(i);
        const double u = t / 1.4;
        // The hinge speeds up, catches and slows: 28 to 75 slips a second.
        const double rate = 28.0 + 47.0 * std::pow(std::sin(kPi * u), 2.0) + 10.0 * std::sin(2.0 * kPi * 2.3 * t);
        float impulse = 0.0f;
        if (t >= next) {
            impulse = 1.0f;
            next = t + (1.0 / rate) * (1.0 + 0.12 * jitter.Next());
        }
        float ring = 0.0f;
        for (int m = 0; m < 3; ++m)
            ring += modeGain[m] * modes[m].Process(impulse);
        s.samples[i] = ring * Gate(t, 1.4, 0.15, 0.3);
    }
    SoftClip(s, 2.5);  // the slips are sharp; rounding them keeps the creak as loud as the rest under the ceiling
    return s;
}

// A bell-like pair going up a fifth.
Sound PickupChime() {
    Sound s(kEffectRate, 0.75);
    const struct {
        double at, hertz;
    } notes[] = {{0.0, NoteHertz(88)}, {0.085, NoteHertz(95)}};  // E6, B6
    const struct {
        double ratio;
        float gain;
        double decay;
    } partials[] = {{1.0, 1.0f, 0.22}, {2.0, 0.35f, 0.12}, {2.76, 0.18f, 0.07}, {4.07, 0.08f, 0.04}};
    for (const auto& note : notes)
        for (size_t i = s.Index(note.at); i < s.Size(); ++i) {
            const double t = s.Seconds(i) - note.at;
            float sum = 0.0f;
            for (const auto& p : partials)
                if (note.hertz * p.ratio < s.rate / 2.0)
                    sum += p.gain * static_cast<float>(std::sin(2.0 * kPi * note.hertz * p.ratio * t)) *
                           Strike(t, 0.002, p.decay);
            s.samples[i] += sum;
        }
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
    return s;
}

// A shriek: a buzzing source that leaps up in pitch and shakes, shaped into an open "aah" by three formants.
Sound Scream() {
    Sound s(kEffectRate, 1.4);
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

}  // namespace

Sound MusicBed();

const std::vector<Recipe>& Recipes() {
    static const std::vector<Recipe> recipes = {
        {"heartbeat", Heartbeat, -18.0},      {"footstep", Footstep, -18.0},
        {"button_click", ButtonClick, -18.0}, {"door_creak", DoorCreak, -18.0},
        {"pickup_chime", PickupChime, -18.0}, {"jump_whoosh", JumpWhoosh, -18.0},
        {"worm_hole", WormHole, -18.0},       {"scream", Scream, -18.0},
        {"music_bed", MusicBed, -20.0, true},
    };
    return recipes;
}

}  // namespace soundgen
