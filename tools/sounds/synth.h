#pragma once

// A small synthesis kit for the game's sound recipes: buffers of mono floats at one rate, oscillators, seeded
// noise, filters and envelopes. Everything is deterministic, so the committed files decode to the same samples
// when they are made again.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace soundgen {

constexpr double kPi = std::numbers::pi;

struct Sound {
    int rate = 22050;
    std::vector<float> samples;

    Sound(int sampleRate, double seconds)
        : rate(sampleRate), samples(static_cast<size_t>(std::llround(seconds * sampleRate))) {}
    size_t Size() const { return samples.size(); }
    double Seconds(size_t index) const { return static_cast<double>(index) / rate; }
    size_t Index(double seconds) const { return static_cast<size_t>(std::llround(std::max(0.0, seconds) * rate)); }
    /// Adds `other` starting at `at` seconds; what falls past the end wraps round when `wrap` (loops).
    void Mix(const Sound& other, double at, float gain = 1.0f, bool wrap = false);
    void Scale(float gain);
};

/// Seeded white noise in -1..1 (xorshift), the same on every machine.
class Noise {
public:
    explicit Noise(uint32_t seed) : _state(seed ? seed : 1u) {}
    float Next() {
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        return static_cast<float>(_state) / 2147483648.0f - 1.0f;
    }

private:
    uint32_t _state;
};

/// A two-pole filter (the usual cookbook forms). Band pass has 0 dB at its centre.
class Biquad {
public:
    static Biquad LowPass(int rate, double hertz, double q);
    static Biquad HighPass(int rate, double hertz, double q);
    static Biquad BandPass(int rate, double hertz, double q);
    float Process(float x);
    /// Moves the centre or corner while running (sweeps), keeping the filter's memory.
    void Retune(const Biquad& other);

private:
    double _b0 = 1, _b1 = 0, _b2 = 0, _a1 = 0, _a2 = 0;
    double _x1 = 0, _x2 = 0, _y1 = 0, _y2 = 0;
};

/// One-pole low pass, for smoothing and gentle darkening.
class Smooth {
public:
    Smooth(int rate, double hertz) : _k(1.0 - std::exp(-2.0 * kPi * hertz / rate)) {}
    float Process(float x) { return _y += static_cast<float>(_k) * (x - _y); }

private:
    double _k;
    float _y = 0.0f;
};

/// 0 before `attack` seconds start, rising linearly, then falling exponentially with time constant `decay`.
inline float Strike(double t, double attack, double decay) {
    if (t < 0.0) return 0.0f;
    if (t < attack) return static_cast<float>(t / attack);
    return static_cast<float>(std::exp(-(t - attack) / decay));
}

/// A rise over `attack`, flat, and a fall over `release` before `length`.
inline float Gate(double t, double length, double attack, double release) {
    if (t < 0.0 || t > length) return 0.0f;
    const double up = attack > 0.0 ? std::min(1.0, t / attack) : 1.0;
    const double down = release > 0.0 ? std::min(1.0, (length - t) / release) : 1.0;
    return static_cast<float>(std::sin(0.5 * kPi * up) * std::sin(0.5 * kPi * down));
}

inline double NoteHertz(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

/// Peak, plain RMS and loudness in dBFS. Loudness is the RMS of the 50 ms windows within 20 dB of the loudest one,
/// so a short click and a long creak of the same strength read alike.
struct Levels {
    double peak = -120.0;
    double rms = -120.0;
    double loudness = -120.0;
};
Levels Measure(const std::vector<float>& samples, int rate);

/// Brings the peak to 1 and rounds it off with tanh: louder for the same peak, at the cost of a little grit.
void SoftClip(Sound& sound, double drive);

/// Turns a sound rendered `fade` seconds longer than its loop into a seamless loop: the extra tail is faded in
/// over the head while the head fades out, so the last sample runs on into the first.
void FoldLoop(Sound& sound, double fade);

/// Scales to `loudness` dBFS, then down further if the peak would pass `ceiling` dBFS.
void Normalise(Sound& sound, double loudness, double ceiling);

}  // namespace soundgen
