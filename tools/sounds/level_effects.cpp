// Recipes for the sounds of a level: the player's heart and feet, the hunter, the stage and the clock. Times in
// seconds, frequencies in hertz. The looping ones wrap their tails round to their start.

#include <cmath>

#include "parts.h"
#include "recipes.h"

namespace soundgen {
namespace {

// A sine gliding exponentially from `from` to `to` hertz over `seconds`, held at `to` after.
class Glide {
public:
    Glide(int rate, double from, double to, double seconds) : _rate(rate), _from(from), _to(to), _seconds(seconds) {}
    float Next(double t) {
        const double u = std::min(1.0, std::max(0.0, t / _seconds));
        _phase += 2.0 * kPi * _from * std::pow(_to / _from, u) / _rate;
        return static_cast<float>(std::sin(_phase));
    }

private:
    int _rate;
    double _from, _to, _seconds, _phase = 0.0;
};

// A splash of one wet foot: noise through a band that sinks as the sole lands, and two drops flicked off it.
Sound WetStep(uint32_t seed) {
    Sound s(kEffectRate, 0.25);
    Noise noise(seed);
    Biquad band = Biquad::BandPass(s.rate, 1400.0, 2.0);
    for (size_t i = 0; i < s.Size(); ++i) {
        const double t = s.Seconds(i);
        band.Retune(Biquad::BandPass(s.rate, 1400.0 * std::pow(0.35, std::min(1.0, t / 0.12)), 2.0));
        s.samples[i] =
            2.2f * band.Process(noise.Next()) * (Strike(t, 0.004, 0.045) + 0.4f * Strike(t - 0.05, 0.01, 0.04));
    }
    s.Mix(Step(seed + 1, 700.0), 0.0, 0.45f);
    s.Mix(Droplet(900.0 + 80.0 * (seed % 3)), 0.06, 0.35f);
    s.Mix(Droplet(1300.0 - 60.0 * (seed % 2)), 0.11, 0.25f);
    return s;
}

// One stamp of the hunter's heavy foot: a deep thump, a crunch of grit under it and a dull scuff.
Sound Stomp(uint32_t seed) {
    Sound s(kEffectRate, 0.75);
    Noise noise(seed);
    Biquad dark = Biquad::LowPass(s.rate, 700.0, 0.8);
    for (size_t i = 0; i < s.Size(); ++i) {
        const double t = s.Seconds(i);
        s.samples[i] = 1.6f * dark.Process(noise.Next()) * Strike(t, 0.002, 0.04);
    }
    s.Mix(Thump(0.8, seed + 1, 0.1), 0.0, 1.0f);
    s.Mix(Step(seed + 2, 420.0), 0.01, 0.5f);
    return s;
}

// A short, high metal tick: a latch catching, a relay closing.
Sound Latch(double hertz, uint32_t seed) {
    Sound s(kEffectRate, 0.15);
    Noise noise(seed);
    Biquad air = Biquad::HighPass(s.rate, 3000.0, 0.7);
    const Partial partials[] = {{1.0, 1.0f, 0.02}, {2.7, 0.5f, 0.01}, {5.1, 0.25f, 0.005}};
    s.Mix(Struck(hertz, 0.15, partials), 0.0, 0.7f);
    for (size_t i = 0; i < s.Size(); ++i)
        s.samples[i] += air.Process(noise.Next()) * Strike(s.Seconds(i), 0.0003, 0.004);
    return s;
}

// A beep of a timer: a sine with a little third harmonic, rounded at both ends.
Sound Beep(double hertz, double seconds) {
    Sound s(kEffectRate, seconds);
    for (size_t i = 0; i < s.Size(); ++i) {
        const double t = s.Seconds(i);
        const double x = 2.0 * kPi * hertz * t;
        s.samples[i] = static_cast<float>(std::sin(x) + 0.25 * std::sin(3.0 * x)) * Gate(t, seconds, 0.005, 0.04);
    }
    return s;
}

}  // namespace

// The same two beats as the slow heart, closer together and quicker to die: fear.
Sound HeartbeatFast() {
    Sound s(kEffectRate, 0.5);
    s.Mix(Thump(1.05, 13, 0.05), 0.01, 1.0f, true);
    s.Mix(Thump(1.17, 14, 0.05), 0.2, 0.7f, true);
    return s;
}

// Running: left and right feet, the second a shade duller. Loops at about three steps a second.
Sound Footsteps() {
    Sound s(kEffectRate, 0.64);
    s.Mix(Step(22, 850.0), 0.0, 1.0f, true);
    s.Mix(Step(23, 760.0), 0.32, 0.85f, true);
    SoftClip(s, 1.5);  // two scuffs' peaks would otherwise hold the pair under the others' loudness
    return s;
}

// Running with wet feet: splashes in place of scuffs.
Sound WetSteps() {
    Sound s(kEffectRate, 0.64);
    s.Mix(WetStep(24), 0.0, 1.0f, true);
    s.Mix(WetStep(27), 0.32, 0.85f, true);
    SoftClip(s, 1.5);
    return s;
}

// The hunter walking: two heavy stamps a second, low enough to be heard through walls.
Sound HunterSteps() {
    Sound s(kEffectRate, 1.0);
    s.Mix(Stomp(31), 0.0, 1.0f, true);
    s.Mix(Stomp(35), 0.5, 0.8f, true);
    return s;
}

// The hunter's attack: a rattling growl, then the jaws snapping shut. Loops while it bites.
Sound HunterBite() {
    Sound s(kEffectRate, 0.8);
    Noise rough(41);
    Smooth wander(kEffectRate, 30.0);
    const Formant aw[] = {{600.0, 4.0, 1.0f}, {1000.0, 5.0, 0.7f}, {2400.0, 7.0, 0.2f}};
    const Sound growl = Voice(
        0.46,
        [&](double t) { return 78.0 + 10.0 * std::sin(2.0 * kPi * 3.0 * t) + 25.0 * wander.Process(rough.Next()); },
        [](double t) {
            const double rattle = 0.6 + 0.4 * std::sin(2.0 * kPi * 27.0 * t);
            return Gate(t, 0.46, 0.05, 0.1) * static_cast<float>(rattle);
        },
        aw, 42, 0.5f);
    s.Mix(growl, 0.0, 1.0f, true);
    // The snap: a sharp crack of teeth over a short knock.
    Sound snap(kEffectRate, 0.25);
    Noise crack(43);
    Biquad air = Biquad::HighPass(kEffectRate, 1500.0, 0.7);
    for (size_t i = 0; i < snap.Size(); ++i) {
        const double t = snap.Seconds(i);
        snap.samples[i] = 1.5f * air.Process(crack.Next()) * Strike(t, 0.0005, 0.012) +
                          static_cast<float>(std::sin(2.0 * kPi * 1800.0 * t)) * Strike(t, 0.0005, 0.008);
    }
    snap.Mix(Thump(2.0, 44, 0.03), 0.0, 0.8f);
    s.Mix(snap, 0.5, 1.0f, true);
    SoftClip(s, 1.5);
    return s;
}

// The exit door: a quick creak as it swings, the slam, and the latch catching.
Sound ExitDoor() {
    Sound s(kEffectRate, 1.3);
    s.Mix(Creak(0.55, 45, 45.0, 110.0), 0.0, 0.45f);
    Sound slam(kEffectRate, 0.7);
    Noise noise(46);
    Biquad dark = Biquad::LowPass(kEffectRate, 1200.0, 0.7);
    for (size_t i = 0; i < slam.Size(); ++i)
        slam.samples[i] = 1.2f * dark.Process(noise.Next()) * Strike(slam.Seconds(i), 0.001, 0.03);
    slam.Mix(Thump(1.3, 47, 0.09), 0.0, 1.0f);
    s.Mix(slam, 0.55);
    s.Mix(Latch(2300.0, 48), 0.62, 0.5f);
    SoftClip(s, 1.5);
    return s;
}

// The lights failing: a breaker clunks, and the mains hum sputters and sinks away to nothing.
Sound PowerOutage() {
    Sound s(kEffectRate, 1.8);
    Noise flicker(51);
    Noise fizz(52);
    Smooth wander(kEffectRate, 18.0);
    Biquad buzz = Biquad::BandPass(kEffectRate, 2200.0, 2.0);
    Biquad body = Biquad::LowPass(kEffectRate, 1500.0, 0.7);
    Smooth edges(kEffectRate, 150.0);  // the drop-outs are quick, but not clicks
    double phase = 0.0;
    for (size_t i = 0; i < s.Size(); ++i) {
        const double t = s.Seconds(i);
        const double u = std::max(0.0, (t - 0.25) / 1.45);
        const double hertz = 100.0 * (1.0 - 0.75 * std::pow(std::min(u, 1.0), 1.3));
        phase += hertz / kEffectRate;
        phase -= std::floor(phase);
        const float hum = body.Process(static_cast<float>(2.0 * phase - 1.0));
        // Sputter: the supply drops out more and more often as it fails.
        const float wobble = wander.Process(flicker.Next());
        const float on = edges.Process(wobble * 4.0f > -0.4f + 1.6f * static_cast<float>(u) ? 1.0f : 0.25f);
        const float crackle = buzz.Process(fizz.Next()) * (phase < 0.1 ? 1.0f : 0.2f);
        s.samples[i] = (0.8f * hum + 0.6f * crackle) * on * Gate(t, 1.8, 0.03, 1.2);
    }
    // A few milliseconds in, so the encoder has silence before the first edge.
    s.Mix(Thump(1.6, 53, 0.04), 0.005, 0.9f);
    s.Mix(Latch(1600.0, 54), 0.005, 0.6f);
    return s;
}

// The last seconds: three beeps a second apart and a long, higher one on zero.
Sound CountDown() {
    Sound s(kEffectRate, 3.5);
    for (int second = 0; second < 3; ++second)
        s.Mix(Beep(880.0, 0.14), second);
    s.Mix(Beep(1760.0, 0.45), 3.0);
    return s;
}

// A clock ticking out four seconds: tick, tock, tick, tock.
Sound ClockTick() {
    Sound s(kEffectRate, 3.2);
    const Partial wood[] = {{1.0, 1.0f, 0.012}, {2.4, 0.4f, 0.006}, {3.9, 0.2f, 0.003}};
    Noise noise(61);
    for (int second = 0; second < 4; ++second) {
        Sound tick(kEffectRate, 0.1);
        Biquad click = Biquad::BandPass(kEffectRate, 3200.0, 4.0);
        for (size_t i = 0; i < tick.Size(); ++i)
            tick.samples[i] = 2.0f * click.Process(noise.Next()) * Strike(tick.Seconds(i), 0.0003, 0.004);
        tick.Mix(Struck(second % 2 ? 1650.0 : 2200.0, 0.1, wood), 0.0, 0.8f);
        s.Mix(tick, second, second % 2 ? 0.85f : 1.0f);
    }
    SoftClip(s, 2.5);  // a tick is a few milliseconds of sharp peak
    return s;
}

// A cage trap dropping: a falling whistle, then an iron clang and a thud.
Sound TrapFall() {
    Sound s(kEffectRate, 1.2);
    Glide whistle(kEffectRate, 2200.0, 500.0, 0.5);
    for (size_t i = 0; i < s.Index(0.5); ++i) {
        const double t = s.Seconds(i);
        s.samples[i] = 0.35f * whistle.Next(t) * Gate(t, 0.5, 0.05, 0.02);
    }
    const Partial iron[] = {
        {1.0, 1.0f, 0.25}, {2.76, 0.7f, 0.15}, {5.4, 0.5f, 0.08}, {8.93, 0.3f, 0.05}, {13.3, 0.2f, 0.03}};
    s.Mix(Struck(180.0, 0.7, iron), 0.5, 0.8f);
    s.Mix(Thump(1.2, 62, 0.07), 0.5, 0.9f);
    Sound crash(kEffectRate, 0.3);
    Noise noise(63);
    Biquad band = Biquad::BandPass(kEffectRate, 2500.0, 1.2);
    for (size_t i = 0; i < crash.Size(); ++i)
        crash.samples[i] = band.Process(noise.Next()) * Strike(crash.Seconds(i), 0.001, 0.05);
    s.Mix(crash, 0.5, 1.2f);
    SoftClip(s, 1.5);
    return s;
}

// Catching a hider: a wet smack with a crunch in it.
Sound Kill() {
    Sound s(kEffectRate, 0.5);
    Noise noise(71);
    Biquad band = Biquad::BandPass(kEffectRate, 2000.0, 1.5);
    for (size_t i = 0; i < s.Size(); ++i) {
        const double t = s.Seconds(i);
        band.Retune(Biquad::BandPass(kEffectRate, 2000.0 * std::pow(0.15, std::min(1.0, t / 0.15)), 1.5));
        s.samples[i] = 2.0f * band.Process(noise.Next()) * Strike(t, 0.002, 0.06);
    }
    s.Mix(Thump(1.4, 72, 0.05), 0.0, 1.0f);
    // The crunch: a few snaps a few milliseconds apart.
    Sound crunch(kEffectRate, 0.08);
    Biquad bone = Biquad::BandPass(kEffectRate, 1800.0, 3.0);
    const double snaps[] = {0.0, 0.007, 0.016, 0.028};
    for (size_t i = 0; i < crunch.Size(); ++i) {
        float impulse = 0.0f;
        for (double at : snaps)
            if (i == crunch.Index(at)) impulse = 1.0f;
        crunch.samples[i] = 6.0f * bone.Process(impulse);
    }
    s.Mix(crunch, 0.01, 1.0f);
    SoftClip(s, 2.0);
    return s;
}

// Blood running down the screen: a thick trickle with drops falling into it. Loops.
Sound BloodFall() {
    constexpr double kLoop = 1.6, kFade = 0.25;
    Sound s(kEffectRate, kLoop + kFade);
    Noise noise(81);
    Noise bubbles(82);
    Biquad dark = Biquad::LowPass(kEffectRate, 900.0, 0.9);
    Smooth bubbling(kEffectRate, 12.0);
    for (size_t i = 0; i < s.Size(); ++i) {
        const float swell = 0.5f + 2.5f * std::abs(bubbling.Process(bubbles.Next()));
        s.samples[i] = 0.5f * dark.Process(noise.Next()) * swell;
    }
    const struct {
        double at, hertz;
        float gain;
    } drops[] = {{0.1, 700.0, 1.0f}, {0.37, 1050.0, 0.7f}, {0.55, 820.0, 0.9f},
                 {0.9, 620.0, 1.0f}, {1.12, 1180.0, 0.6f}, {1.4, 900.0, 0.8f}};
    for (const auto& drop : drops)
        s.Mix(Droplet(drop.hertz, 0.1), drop.at, drop.gain);
    FoldLoop(s, kFade);
    SoftClip(s, 2.0);  // rounds the drops' starts, so the trickle is heard at the others' loudness
    return s;
}

}  // namespace soundgen
