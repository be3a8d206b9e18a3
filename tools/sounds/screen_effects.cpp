// Recipes for the sounds of the screens around a level: pop-ups, results, the mode spin. Times in seconds,
// frequencies in hertz.

#include <cmath>

#include "parts.h"
#include "recipes.h"

namespace soundgen {
namespace {

// A soft bell: a clear tone with its octave and twelfth dying first.
Sound Bell(int midi, double seconds, double decay) {
    const Partial partials[] = {
        {1.0, 1.0f, decay}, {2.0, 0.35f, decay * 0.45}, {3.0, 0.15f, decay * 0.25}, {4.2, 0.06f, decay * 0.12}};
    return Struck(NoteHertz(midi), seconds, partials);
}

// A brassy note: a band-limited saw whose brightness follows its swell, with a slow vibrato.
Sound Horn(int midi, double seconds, double bend) {
    Sound s(kEffectRate, seconds);
    Biquad body = Biquad::LowPass(kEffectRate, 300.0, 0.8);
    const double hertz = NoteHertz(midi);
    double phase = 0.0;
    for (size_t i = 0; i < s.Size(); ++i) {
        const double t = s.Seconds(i);
        const float swell = Gate(t, seconds, 0.06, 0.18);
        const double vibrato = 1.0 + 0.012 * std::sin(2.0 * kPi * 5.0 * t) * std::min(1.0, t / 0.2);
        const double sink = std::pow(2.0, bend * std::max(0.0, t / seconds - 0.5) * 2.0 / 12.0);
        const double f = hertz * vibrato * sink;
        phase += f / kEffectRate;
        phase -= std::floor(phase);
        float saw = 0.0f;
        for (int h = 1; h * f < kEffectRate / 2.0 && h < 30; ++h)
            saw += static_cast<float>(std::sin(2.0 * kPi * h * phase) / h);
        body.Retune(Biquad::LowPass(kEffectRate, 300.0 + 2200.0 * swell, 0.8));
        s.samples[i] = body.Process(saw) * swell;
    }
    return s;
}

// Syllables of a laugh: `count` bursts `length` long, `spacing` apart, the last held `lastLength`.
float Syllables(double t, int count, double spacing, double length, double lastLength) {
    const int index = static_cast<int>(std::floor(t / spacing));
    if (index < 0 || index >= count) return 0.0f;
    const double local = t - index * spacing;
    const double held = index == count - 1 ? lastLength : length;
    return Gate(local, held, 0.015, held * 0.45);
}

}  // namespace

// A pop-up opening: a round bubble pop rising an octave and a half, with a glint on top.
Sound PopupShow() {
    Sound s(kEffectRate, 0.4);
    double phase = 0.0;
    for (size_t i = 0; i < s.Size(); ++i) {
        const double t = s.Seconds(i);
        const double hertz = 350.0 * std::pow(3.0, std::min(1.0, t / 0.12));
        phase += 2.0 * kPi * hertz / kEffectRate;
        s.samples[i] = static_cast<float>(std::sin(phase) + 0.3 * std::sin(2.0 * phase)) * Strike(t, 0.003, 0.08);
    }
    s.Mix(Bell(96, 0.3, 0.08), 0.07, 0.4f);
    return s;
}

// Winning: a bright arpeggio up to a ringing chord.
Sound Win() {
    Sound s(kEffectRate, 1.6);
    const int run[] = {72, 76, 79};  // C5 E5 G5
    for (int n = 0; n < 3; ++n)
        s.Mix(Bell(run[n], 0.5, 0.18), 0.1 * n, 0.8f);
    for (int midi : {84, 88, 91})  // C6 E6 G6, together
        s.Mix(Bell(midi, 1.2, 0.4), 0.32, 0.55f);
    s.Mix(Bell(60, 1.2, 0.35), 0.32, 0.6f);  // and C4 under them
    return s;
}

// Losing: a falling minor arpeggio on a horn, and a low note that sags at the end.
Sound Lose() {
    Sound s(kEffectRate, 1.9);
    const int fall[] = {71, 67, 64};  // B4 G4 E4
    for (int n = 0; n < 3; ++n)
        s.Mix(Horn(fall[n], 0.3, 0.0), 0.32 * n, 0.8f);
    s.Mix(Horn(52, 0.9, -2.0), 0.96, 1.0f);  // E3, sinking a whole tone
    return s;
}

// The hunter laughing: a deep, slow "ho, ho, ho, hooo", falling.
Sound HunterLaugh() {
    const Formant oh[] = {{450.0, 4.0, 1.0f}, {800.0, 5.0, 0.7f}, {2600.0, 8.0, 0.15f}};
    return Voice(
        1.45,
        [](double t) {
            const double local = std::fmod(t, 0.3);
            return (135.0 - 22.0 * t) * (1.0 - 0.08 * local / 0.3);
        },
        [](double t) { return Syllables(t, 4, 0.3, 0.2, 0.45); }, oh, 91, 0.35f);
}

// A hider giggling: quick, high "hee-hee-hee-hee-hee".
Sound HiderLaugh() {
    const Formant ee[] = {{320.0, 4.0, 1.0f}, {2400.0, 8.0, 0.6f}, {3000.0, 9.0, 0.3f}};
    return Voice(
        1.05,
        [](double t) {
            const double local = std::fmod(t, 0.17);
            return (360.0 + 30.0 * std::sin(kPi * t)) * (1.0 + 0.1 * std::sin(kPi * local / 0.12));
        },
        [](double t) { return Syllables(t, 5, 0.17, 0.11, 0.2); }, ee, 92, 0.45f);
}

// The mode spin: a plastic ratchet clicking ten times a second over a faint whirr. Loops: the whirr and its
// wobble make whole cycles in the loop.
Sound Lotto() {
    Sound s(kEffectRate, 1.0);
    for (size_t i = 0; i < s.Size(); ++i) {
        const double t = s.Seconds(i);
        s.samples[i] =
            0.12f * static_cast<float>(std::sin(2.0 * kPi * 140.0 * t) * (0.6 + 0.4 * std::sin(2.0 * kPi * 10.0 * t)));
    }
    const Partial plastic[] = {{1.0, 1.0f, 0.006}, {1.6, 0.5f, 0.004}, {3.1, 0.2f, 0.002}};
    Noise noise(101);
    for (int click = 0; click < 10; ++click) {
        Sound tick(kEffectRate, 0.04);
        Biquad air = Biquad::HighPass(kEffectRate, 2500.0, 0.7);
        for (size_t i = 0; i < tick.Size(); ++i)
            tick.samples[i] = air.Process(noise.Next()) * Strike(tick.Seconds(i), 0.0003, 0.003);
        tick.Mix(Struck(click % 2 ? 2450.0 : 2600.0, 0.04, plastic), 0.0, 0.8f);
        s.Mix(tick, 0.1 * click, click % 2 ? 0.8f : 1.0f, true);
    }
    SoftClip(s, 3.0);  // the clicks are sharp; rounded, the ratchet reads as loud as the rest
    return s;
}

// The spin landing on a mode: a stamp and a bright major chord.
Sound ModeConfirm() {
    Sound s(kEffectRate, 0.8);
    s.Mix(Thump(1.5, 111, 0.05), 0.0, 0.7f);
    for (int midi : {79, 83, 86})  // G5 B5 D6
        s.Mix(Bell(midi, 0.78, 0.28), 0.005, 0.5f);
    SoftClip(s, 1.5);
    return s;
}

// A character popping into view: a puff of smoke and a glittering run upwards.
Sound CharacterAppear() {
    Sound s(kEffectRate, 1.1);
    Noise noise(121);
    Biquad band = Biquad::BandPass(kEffectRate, 3000.0, 1.2);
    for (size_t i = 0; i < s.Index(0.6); ++i) {
        const double t = s.Seconds(i);
        band.Retune(Biquad::BandPass(kEffectRate, 3000.0 * std::pow(0.2, std::min(1.0, t / 0.3)), 1.2));
        s.samples[i] = 1.8f * band.Process(noise.Next()) * Strike(t, 0.01, 0.12);
    }
    const int glitter[] = {84, 88, 91, 95, 98};  // C6 E6 G6 B6 D7
    for (int n = 0; n < 5; ++n)
        s.Mix(Bell(glitter[n], 0.5, 0.15), 0.1 + 0.06 * n, 0.3f);
    return s;
}

}  // namespace soundgen
