// The music bed: four bars of a slow minor lullaby over a walking bass, with a soft tick on the beat. It is made
// as two passes of the loop and the second kept, so every tail that crosses the end is already at the start.

#include <cmath>

#include "recipes.h"

namespace soundgen {
namespace {

// Seconds; a whole number of samples (14,400, about 92 beats a minute) so the loop lands exactly on a sample.
constexpr double kBeat = 14400.0 / kEffectRate;
constexpr int kBeats = 16;  // four bars of four

// A soft round bass: a triangle with its edges taken off.
Sound BassNote(int midi, double beats) {
    const double length = beats * kBeat;
    Sound s(kEffectRate, length + 0.1);
    Biquad dark = Biquad::LowPass(s.rate, 420.0, 0.8);
    const double hertz = NoteHertz(midi);
    for (size_t i = 0; i < s.Size(); ++i) {
        const double t = s.Seconds(i);
        const double phase = std::fmod(t * hertz, 1.0);
        const float triangle = static_cast<float>(4.0 * std::abs(phase - 0.5) - 1.0);
        const float sub = static_cast<float>(std::sin(2.0 * kPi * hertz * 0.5 * t));
        const float envelope = Gate(t, length, 0.012, 0.08) * (0.75f + 0.25f * Strike(t, 0.0, 0.25));
        s.samples[i] = dark.Process(triangle + 0.4f * sub) * envelope;
    }
    return s;
}

// A music-box tine: a clear tone with two faint, slightly out-of-tune partials that die first.
Sound Tine(int midi) {
    Sound s(kEffectRate, 1.6);
    const double hertz = NoteHertz(midi);
    for (size_t i = 0; i < s.Size(); ++i) {
        const double t = s.Seconds(i);
        const float tone = static_cast<float>(std::sin(2.0 * kPi * hertz * t)) * Strike(t, 0.003, 0.5);
        const float second = static_cast<float>(std::sin(2.0 * kPi * hertz * 3.01 * t)) * Strike(t, 0.002, 0.12);
        const float third = static_cast<float>(std::sin(2.0 * kPi * hertz * 5.43 * t)) * Strike(t, 0.001, 0.05);
        s.samples[i] = tone + 0.22f * second + 0.08f * third;
    }
    return s;
}

Sound Tick(uint32_t seed) {
    Sound s(kEffectRate, 0.05);
    Noise noise(seed);
    Biquad air = Biquad::HighPass(s.rate, 5000.0, 0.7);
    for (size_t i = 0; i < s.Size(); ++i)
        s.samples[i] = air.Process(noise.Next()) * Strike(s.Seconds(i), 0.001, 0.012);
    return s;
}

void Pass(Sound& song, double start) {
    // A minor: Am, F, Dm, E. The bass walks root, fifth, octave, fifth.
    const int roots[] = {45, 41, 38, 40};  // A2, F2, D2, E2
    const int walk[] = {0, 7, 12, 7};
    for (int bar = 0; bar < 4; ++bar)
        for (int beat = 0; beat < 4; ++beat)
            song.Mix(BassNote(roots[bar] + walk[beat], 0.9), start + (bar * 4 + beat) * kBeat, 0.55f, true);
    // The tune, in beats from the loop's start; it ends on the leading tone so the loop pulls back to A.
    const struct {
        double beat;
        int midi;
    } tune[] = {{0, 69}, {1, 72}, {2, 76},  {3, 74},  {4, 72},  {5, 69},  {6, 65},  {7.5, 69},
                {8, 74}, {9, 77}, {10, 76}, {11, 74}, {12, 71}, {13, 68}, {14, 64}, {15, 68}};
    for (const auto& note : tune)
        song.Mix(Tine(note.midi), start + note.beat * kBeat, 0.32f, true);
    for (int beat = 0; beat < kBeats; ++beat)
        song.Mix(Tick(static_cast<uint32_t>(100 + beat)), start + beat * kBeat, beat % 2 ? 0.05f : 0.09f, true);
}

}  // namespace

Sound MusicBed() {
    const double loop = kBeats * kBeat;
    Sound twice(kEffectRate, 2.0 * loop);
    Pass(twice, 0.0);
    Pass(twice, loop);
    Sound bed(kEffectRate, loop);
    const size_t offset = twice.Index(loop);
    for (size_t i = 0; i < bed.Size(); ++i)
        bed.samples[i] = twice.samples[(offset + i) % twice.Size()];
    return bed;
}

}  // namespace soundgen
