/*
 * Mixes, filters, measures and levels the sample buffers that sound recipes fill. Filters run one
 * sample at a time and carry their history between calls, so samples must be fed in order. The
 * whole-buffer steps work in place on a finished sound, and levelling relies on the measurement
 * made here, so it belongs after any mixing, clipping or loop folding that changes the levels.
 */
#include "synth.h"

#include <algorithm>

namespace soundgen {

void Sound::Mix(const Sound& other, double at, float gain, bool wrap) {
    const size_t start = Index(at);
    for (size_t i = 0; i < other.Size(); ++i) {
        size_t target = start + i;
        if (target >= Size()) {
            if (!wrap) break;
            // The modulo lets a sound longer than the loop go round more than once, adding to what
            // is already there.
            target %= Size();
        }
        samples[target] += gain * other.samples[i];
    }
}

void Sound::Scale(float gain) {
    for (float& sample : samples)
        sample *= gain;
}

Biquad Biquad::LowPass(int rate, double hertz, double q) {
    const double w = 2.0 * kPi * hertz / rate, alpha = std::sin(w) / (2.0 * q), cw = std::cos(w);
    Biquad f;
    const double a0 = 1.0 + alpha;
    // Every coefficient is divided by a0 so that Process can take the weight of its current output
    // as 1.
    f._b0 = (1.0 - cw) / 2.0 / a0;
    f._b1 = (1.0 - cw) / a0;
    f._b2 = f._b0;
    f._a1 = -2.0 * cw / a0;
    f._a2 = (1.0 - alpha) / a0;
    return f;
}

Biquad Biquad::HighPass(int rate, double hertz, double q) {
    const double w = 2.0 * kPi * hertz / rate, alpha = std::sin(w) / (2.0 * q), cw = std::cos(w);
    Biquad f;
    const double a0 = 1.0 + alpha;
    f._b0 = (1.0 + cw) / 2.0 / a0;
    f._b1 = -(1.0 + cw) / a0;
    f._b2 = f._b0;
    f._a1 = -2.0 * cw / a0;
    f._a2 = (1.0 - alpha) / a0;
    return f;
}

Biquad Biquad::BandPass(int rate, double hertz, double q) {
    const double w = 2.0 * kPi * hertz / rate, alpha = std::sin(w) / (2.0 * q), cw = std::cos(w);
    Biquad f;
    const double a0 = 1.0 + alpha;
    f._b0 = alpha / a0;
    f._b1 = 0.0;
    f._b2 = -alpha / a0;
    f._a1 = -2.0 * cw / a0;
    f._a2 = (1.0 - alpha) / a0;
    return f;
}

float Biquad::Process(float x) {
    const double y = _b0 * x + _b1 * _x1 + _b2 * _x2 - _a1 * _y1 - _a2 * _y2;
    _x2 = _x1;
    _x1 = x;
    _y2 = _y1;
    _y1 = y;
    return static_cast<float>(y);
}

// Copies the coefficients only: the past inputs and outputs stay, so a sweep can retune on every
// sample without restarting the filter.
void Biquad::Retune(const Biquad& other) {
    _b0 = other._b0;
    _b1 = other._b1;
    _b2 = other._b2;
    _a1 = other._a1;
    _a2 = other._a2;
}

Levels Measure(const std::vector<float>& samples, int rate) {
    Levels levels;
    auto db = [](double value) { return value > 1e-9 ? 20.0 * std::log10(value) : -120.0; };
    double peak = 0.0, sum = 0.0;
    for (float sample : samples) {
        peak = std::max(peak, static_cast<double>(std::abs(sample)));
        sum += static_cast<double>(sample) * sample;
    }
    levels.peak = db(peak);
    levels.rms = db(samples.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(samples.size())));
    const size_t window = static_cast<size_t>(rate / 20);
    std::vector<double> windows;
    // A sound shorter than one window still gets a single, partial window; in a longer one, an
    // incomplete window at the end is left out. At 22050 Hz a window is 1102 samples, so 2500
    // samples give two windows and the last 296 don't count.
    for (size_t start = 0; start + window <= samples.size() || (start == 0 && !samples.empty()); start += window) {
        const size_t end = std::min(samples.size(), start + window);
        double power = 0.0;
        for (size_t i = start; i < end; ++i)
            power += static_cast<double>(samples[i]) * samples[i];
        windows.push_back(power / static_cast<double>(end - start));
        if (end == samples.size()) break;
    }
    if (windows.empty()) return levels;
    const double loudest = *std::max_element(windows.begin(), windows.end());
    double gated = 0.0;
    int count = 0;
    for (double power : windows)
        if (power >= loudest * 0.01) {  // within 20 dB
            gated += power;
            ++count;
        }
    levels.loudness = db(std::sqrt(gated / count));
    return levels;
}

void SoftClip(Sound& sound, double drive) {
    float peak = 0.0f;
    for (float sample : sound.samples)
        peak = std::max(peak, std::abs(sample));
    // Silence has no peak to divide by, so it is left as it is.
    if (peak <= 0.0f) return;
    for (float& sample : sound.samples)
        sample = static_cast<float>(std::tanh(drive * sample / peak) / std::tanh(drive));
}

void FoldLoop(Sound& sound, double fade) {
    // Capping the overlap at half the sound keeps the tail being read clear of the head being
    // written.
    const size_t overlap = std::min(sound.Index(fade), sound.Size() / 2);
    const size_t loop = sound.Size() - overlap;
    for (size_t i = 0; i < overlap; ++i) {
        const double u = static_cast<double>(i) / static_cast<double>(overlap);
        // Sine and cosine gains keep the summed power steady. At i = 0 the result is exactly
        // samples[loop], the sample that followed the new last one.
        const float in = static_cast<float>(std::sin(0.5 * kPi * u)), out = static_cast<float>(std::cos(0.5 * kPi * u));
        sound.samples[i] = in * sound.samples[i] + out * sound.samples[loop + i];
    }
    sound.samples.resize(loop);
}

void Normalise(Sound& sound, double loudness, double ceiling) {
    const Levels now = Measure(sound.samples, sound.rate);
    double gain = std::pow(10.0, (loudness - now.loudness) / 20.0);
    const double peakAfter = now.peak + 20.0 * std::log10(gain);
    // The ceiling wins over the loudness. From loudness -20 and peak -6, a target of -14 asks for
    // +6 dB and a peak of 0; a ceiling of -1.5 cuts that to +4.5 dB, ending at -15.5.
    if (peakAfter > ceiling) gain *= std::pow(10.0, (ceiling - peakAfter) / 20.0);
    sound.Scale(static_cast<float>(gain));
}

}  // namespace soundgen
