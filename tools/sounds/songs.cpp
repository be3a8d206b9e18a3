// The game's themes: the home screen's, the hide phase's and the hunter's. Each is a whole number of bars at a
// tempo whose beat is a whole number of samples, and every note is mixed round the loop's end to its start, so the
// loop's last sample runs straight on into its first.

#include <cmath>
#include <span>

#include "parts.h"
#include "recipes.h"

namespace soundgen {
namespace {

struct Note {
    double beat;
    int midi;
    double beats;
};

// A loop of `beats` beats of `beatSamples` samples each, with note placement in beats.
class Score {
public:
    Score(int beatSamples, int beats)
        : _beat(static_cast<double>(beatSamples) / kEffectRate), song(kEffectRate, beats * _beat) {}
    double Beat() const { return _beat; }
    void Put(const Sound& sound, double beat, float gain) { song.Mix(sound, beat * _beat, gain, true); }

private:
    double _beat;  // seconds

public:
    Sound song;
};

// A plucked string: harmonics that die faster the higher they are.
Sound Pluck(int midi, double seconds, double decay) {
    const Partial partials[] = {{1.0, 1.0f, decay},         {2.0, 0.5f, decay * 0.55},  {3.0, 0.3f, decay * 0.35},
                                {4.0, 0.18f, decay * 0.25}, {5.01, 0.1f, decay * 0.18}, {6.02, 0.06f, decay * 0.12}};
    return Struck(NoteHertz(midi), seconds, partials);
}

// A round bass: a triangle with a sub-octave, its edges darkened; `seconds` held, then released.
Sound Bass(int midi, double seconds, double cutoff) {
    Sound s(kEffectRate, seconds + 0.08);
    Biquad dark = Biquad::LowPass(kEffectRate, cutoff, 0.8);
    const double hertz = NoteHertz(midi);
    for (size_t i = 0; i < s.Size(); ++i) {
        const double t = s.Seconds(i);
        const double phase = std::fmod(t * hertz, 1.0);
        const float triangle = static_cast<float>(4.0 * std::abs(phase - 0.5) - 1.0);
        const float sub = static_cast<float>(std::sin(2.0 * kPi * hertz * 0.5 * t));
        const float envelope = Gate(t, seconds + 0.06, 0.008, 0.06) * (0.7f + 0.3f * Strike(t, 0.0, 0.12));
        s.samples[i] = dark.Process(triangle + 0.4f * sub) * envelope;
    }
    return s;
}

// A growling bass: a band-limited saw through a low pass that opens on the attack and closes.
Sound SawBass(int midi, double seconds) {
    Sound s(kEffectRate, seconds + 0.05);
    Biquad filter = Biquad::LowPass(kEffectRate, 400.0, 1.2);
    const double hertz = NoteHertz(midi);
    for (size_t i = 0; i < s.Size(); ++i) {
        const double t = s.Seconds(i);
        const double phase = std::fmod(t * hertz, 1.0);
        float saw = 0.0f;
        for (int h = 1; h * hertz < kEffectRate / 2.0 && h < 40; ++h)
            saw += static_cast<float>(std::sin(2.0 * kPi * h * phase) / h);
        filter.Retune(Biquad::LowPass(kEffectRate, 250.0 + 1400.0 * Strike(t, 0.003, 0.06), 1.2));
        s.samples[i] = filter.Process(saw) * Gate(t, seconds + 0.04, 0.004, 0.04);
    }
    return s;
}

// A breathy wooden flute: a sine with faint overtones, air in the attack and a vibrato that grows in.
Sound Flute(int midi, double seconds, uint32_t seed) {
    Sound s(kEffectRate, seconds + 0.15);
    Noise air(seed);
    const double hertz = NoteHertz(midi);
    Biquad breath = Biquad::BandPass(kEffectRate, hertz * 2.0, 3.0);
    double phase = 0.0;
    for (size_t i = 0; i < s.Size(); ++i) {
        const double t = s.Seconds(i);
        const double vibrato = 1.0 + 0.006 * std::sin(2.0 * kPi * 5.2 * t) * std::min(1.0, t / 0.4);
        phase += 2.0 * kPi * hertz * vibrato / kEffectRate;
        const float tone =
            static_cast<float>(std::sin(phase) + 0.12 * std::sin(2.0 * phase) + 0.05 * std::sin(3.0 * phase));
        const float puff = breath.Process(air.Next()) * (0.2f + 1.2f * Strike(t, 0.01, 0.06));
        s.samples[i] = (tone + 0.5f * puff) * Gate(t, seconds + 0.12, 0.06, 0.15);
    }
    return s;
}

// A slow pad: each chord note as two soft saws a few cents apart, darkened, swelling in and out over the bar.
Sound Pad(std::span<const int> chord, double seconds) {
    Sound s(kEffectRate, seconds);
    Biquad dark = Biquad::LowPass(kEffectRate, 900.0, 0.7);
    for (size_t i = 0; i < s.Size(); ++i) {
        const double t = s.Seconds(i);
        float sum = 0.0f;
        for (int midi : chord)
            for (double detune : {0.997, 1.003}) {
                const double x = 2.0 * kPi * t * NoteHertz(midi) * detune;
                for (int h = 1; h <= 8; ++h)  // a saw's first harmonics: the rest would only be filtered away
                    sum += static_cast<float>(std::sin(h * x) / h);
            }
        s.samples[i] = dark.Process(sum) * Gate(t, seconds, 0.4, 0.5);
    }
    return s;
}

// A square-ish lead with a quarter duty cycle: reedy, cutting, a quick vibrato.
Sound Lead(int midi, double seconds) {
    Sound s(kEffectRate, seconds + 0.05);
    Biquad dark = Biquad::LowPass(kEffectRate, 3200.0, 0.7);
    const double hertz = NoteHertz(midi);
    double phase = 0.0;
    for (size_t i = 0; i < s.Size(); ++i) {
        const double t = s.Seconds(i);
        phase += hertz * (1.0 + 0.008 * std::sin(2.0 * kPi * 6.0 * t) * std::min(1.0, t / 0.25)) / kEffectRate;
        phase -= std::floor(phase);
        float pulse = 0.0f;
        for (int h = 1; h * hertz < kEffectRate / 2.0 && h < 24; ++h)
            pulse += static_cast<float>(std::sin(kPi * h * 0.25) * std::cos(2.0 * kPi * h * phase) / h);
        s.samples[i] = dark.Process(pulse) * Gate(t, seconds + 0.04, 0.006, 0.05) * (0.8f + 0.2f * Strike(t, 0.0, 0.1));
    }
    return s;
}

// Drums: a kick, a snare and a closed hat.
Sound Kick(uint32_t seed) {
    return Thump(1.5, seed, 0.06);
}

Sound Snare(uint32_t seed) {
    Sound s(kEffectRate, 0.2);
    Noise noise(seed);
    Biquad band = Biquad::BandPass(kEffectRate, 2200.0, 0.8);
    for (size_t i = 0; i < s.Size(); ++i) {
        const double t = s.Seconds(i);
        s.samples[i] = 2.0f * band.Process(noise.Next()) * Strike(t, 0.001, 0.045) +
                       0.5f * static_cast<float>(std::sin(2.0 * kPi * 190.0 * t)) * Strike(t, 0.001, 0.03);
    }
    return s;
}

Sound Hat(uint32_t seed) {
    Sound s(kEffectRate, 0.05);
    Noise noise(seed);
    Biquad air = Biquad::HighPass(kEffectRate, 6000.0, 0.7);
    for (size_t i = 0; i < s.Size(); ++i)
        s.samples[i] = air.Process(noise.Next()) * Strike(s.Seconds(i), 0.001, 0.012);
    return s;
}

}  // namespace

// Home: a sly, tiptoeing tune in D minor on plucked strings over a bouncing bass; a music box joins for the second
// half. 108 beats a minute (12,250 samples a beat), eight bars.
Sound MusicHome() {
    Score score(12250, 32);
    // Dm, Bb, Gm, A, Dm, Bb, Gm-A, Dm.
    const int roots[] = {38, 34, 31, 33, 38, 34, 31, 38};
    for (int bar = 0; bar < 8; ++bar)
        for (int beat = 0; beat < 4; ++beat) {
            int root = roots[bar];
            if (bar == 6 && beat >= 2) root = 33;
            const int step[] = {0, 7, 12, 7};
            score.Put(Bass(root + step[beat], 0.4 * score.Beat(), 500.0), bar * 4 + beat, 0.5f);
        }
    const Note tune[] = {{0, 69, .5},    {.5, 74, .5},   {1, 77, 1},     {2, 76, .5},  {2.5, 74, .5},  {3, 73, 1},
                         {4, 74, .5},    {4.5, 77, .5},  {5, 82, 1},     {6, 81, .5},  {6.5, 79, .5},  {7, 77, 1},
                         {8, 79, 1},     {9, 82, .5},    {9.5, 81, .5},  {10, 79, .5}, {10.5, 77, .5}, {11, 76, 1},
                         {12, 73, 1},    {13, 76, 1},    {14, 69, 2},    {16, 74, .5}, {16.5, 77, .5}, {17, 81, .5},
                         {17.5, 86, .5}, {18, 85, .5},   {18.5, 81, .5}, {19, 77, 1},  {20, 77, .5},   {20.5, 82, .5},
                         {21, 86, 1},    {22, 84, .5},   {22.5, 82, .5}, {23, 81, 1},  {24, 79, .5},   {24.5, 82, .5},
                         {25, 81, .5},   {25.5, 79, .5}, {26, 76, 1},    {27, 73, 1},  {28, 74, 2},    {30, 69, 1},
                         {31, 73, 1}};
    for (const Note& note : tune) {
        score.Put(Pluck(note.midi, 1.2, 0.35), note.beat, 0.6f);
        if (note.beat >= 16) score.Put(Pluck(note.midi + 12, 0.8, 0.2), note.beat, 0.12f);
    }
    for (int beat = 0; beat < 32; ++beat) {
        if (beat % 2 == 0) score.Put(Kick(static_cast<uint32_t>(200 + beat)), beat, 0.35f);
        score.Put(Hat(static_cast<uint32_t>(300 + beat)), beat + 0.5, 0.1f);
    }
    return score.song;
}

// Hiding: slow and tense in E minor. A heartbeat kick, a pulsing bass in eighths, a dark pad and a lonely flute.
// 84 beats a minute (15,750 samples a beat), eight bars.
Sound MusicHide() {
    Score score(15750, 32);
    // Em, Em, C, B, Em, G, Am, B.
    const int roots[] = {40, 40, 36, 35, 40, 43, 45, 35};
    const int chords[][3] = {{55, 59, 64}, {55, 59, 64}, {55, 60, 64}, {54, 59, 63},
                             {55, 59, 64}, {55, 59, 62}, {57, 60, 64}, {54, 59, 63}};
    for (int bar = 0; bar < 8; ++bar) {
        for (int eighth = 0; eighth < 8; ++eighth) {
            const int midi = roots[bar] + (eighth == 7 ? 12 : 0);
            score.Put(Bass(midi, 0.35 * score.Beat(), 380.0), bar * 4 + eighth * 0.5, eighth % 2 ? 0.3f : 0.42f);
        }
        score.Put(Pad(chords[bar], 4.0 * score.Beat()), bar * 4, 0.06f);
        // The heartbeat: lub-dub on the bar's first beat, softer on its third.
        score.Put(Kick(static_cast<uint32_t>(400 + bar)), bar * 4, 0.5f);
        score.Put(Kick(static_cast<uint32_t>(420 + bar)), bar * 4 + 0.4, 0.35f);
        score.Put(Kick(static_cast<uint32_t>(440 + bar)), bar * 4 + 2, 0.3f);
    }
    const Note tune[] = {{0, 71, 1.5}, {1.5, 72, .5}, {2, 71, 1},    {3, 67, 1},     {4, 64, 3},
                         {7, 66, 1},   {8, 67, 1},    {9, 69, 1},    {10, 71, 1},    {11, 72, 1},
                         {12, 75, 2},  {14, 71, 2},   {16, 76, 1.5}, {17.5, 74, .5}, {18, 71, 2},
                         {20, 74, 1},  {21, 71, 1},   {22, 67, 2},   {24, 69, 1},    {25, 72, 1},
                         {26, 76, 1},  {27, 72, 1},   {28, 75, 1},   {29, 78, 1},    {30, 71, 2}};
    uint32_t seed = 500;
    for (const Note& note : tune)
        score.Put(Flute(note.midi, note.beats * score.Beat() * 0.95, seed++), note.beat, 0.3f);
    for (int beat = 0; beat < 32; ++beat)
        if (beat % 4 == 3) score.Put(Hat(static_cast<uint32_t>(600 + beat)), beat + 0.5, 0.06f);
    return score.song;
}

// The hunt: fast and driving in C minor. A growling bass in eighths, a rock beat and a reedy lead that stalks and
// then climbs. 140 beats a minute (9,450 samples a beat), eight bars.
Sound MusicHunt() {
    Score score(9450, 32);
    // Cm, Cm, Ab, G, Cm, Cm, Ab-Bb, G.
    const int roots[] = {36, 36, 32, 31, 36, 36, 32, 31};
    for (int bar = 0; bar < 8; ++bar)
        for (int eighth = 0; eighth < 8; ++eighth) {
            int root = roots[bar];
            if (bar == 6 && eighth >= 4) root = 34;
            const int step[] = {0, 0, 12, 0, 0, 12, 0, 7};
            score.Put(SawBass(root + step[eighth], 0.42 * score.Beat()), bar * 4 + eighth * 0.5, 0.32f);
        }
    for (int beat = 0; beat < 32; ++beat) {
        if (beat % 2 == 0) score.Put(Kick(static_cast<uint32_t>(700 + beat)), beat, 0.6f);
        if (beat % 4 == 2) score.Put(Kick(static_cast<uint32_t>(740 + beat)), beat + 0.5, 0.4f);
        if (beat % 2 == 1) score.Put(Snare(static_cast<uint32_t>(780 + beat)), beat, 0.35f);
        score.Put(Hat(static_cast<uint32_t>(820 + beat)), beat, 0.08f);
        score.Put(Hat(static_cast<uint32_t>(860 + beat)), beat + 0.5, 0.12f);
    }
    const Note tune[] = {
        {0, 72, .5},    {.5, 75, .5},  {1, 79, .5},    {1.5, 75, .5},  {2, 72, .5},    {2.5, 75, .5},  {3, 79, .5},
        {3.5, 80, .5},  {4, 79, 1.5},  {5.5, 77, .5},  {6, 75, 1},     {7, 74, 1},     {8, 72, .5},    {8.5, 75, .5},
        {9, 80, .5},    {9.5, 75, .5}, {10, 72, .5},   {10.5, 75, .5}, {11, 80, .5},   {11.5, 82, .5}, {12, 83, 1.5},
        {13.5, 80, .5}, {14, 79, 1},   {15, 77, .5},   {15.5, 74, .5}, {16, 84, .5},   {16.5, 83, .5}, {17, 84, .5},
        {17.5, 79, .5}, {18, 75, .5},  {18.5, 79, .5}, {19, 72, 1},    {20, 75, .5},   {20.5, 77, .5}, {21, 79, .5},
        {21.5, 80, .5}, {22, 79, 1},   {23, 75, 1},    {24, 80, 1},    {25, 84, 1},    {26, 82, 1},    {27, 86, 1},
        {28, 83, 1},    {29, 79, .5},  {29.5, 77, .5}, {30, 74, .5},   {30.5, 75, .5}, {31, 74, .5},   {31.5, 71, .5}};
    for (const Note& note : tune)
        score.Put(Lead(note.midi, note.beats * score.Beat() * 0.85), note.beat, 0.22f);
    return score.song;
}

}  // namespace soundgen
