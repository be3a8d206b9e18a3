/*
 * Renders sound through a loopback device, which returns the mix from Render as float samples, and
 * measures level, mean and frequency on them. The fixture owns a Run and opens the loopback for
 * each test, which then sets up sources, renders a stretch and compares. Rendering moves playback
 * on, while fades and the silent device follow run.Advance, so each test has to drive the clock
 * its subject listens to. The last two tests make their own Run, one because it needs two devices
 * in turn and the other because it needs a silent one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/audio/sound_emitter.h"
#include "engine/audio/sound_source.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/run.h"

namespace {

using engine::AudioSystem;
using engine::SoundClip;
using engine::SoundGroup;
using engine::SoundSource;

// The loopback, the clips and the frame arithmetic share this rate, so at pitch 1 a clip of n
// seconds lasts for Frames(n) rendered samples. The helpers count one sample per frame.
constexpr int kRate = 44100;

// The default amplitude of 0.5 has an RMS of about 0.35, well clear of the 0.1 the tests take as
// sounding. Whole hertz over whole seconds end on a full period, so such a clip loops without a
// jump at the seam.
std::shared_ptr<const SoundClip> Sine(float hertz, float seconds, float amplitude = 0.5f) {
    std::vector<float> samples(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = amplitude * std::sin(2.0f * std::numbers::pi_v<float> * hertz * static_cast<float>(i) / kRate);
    return SoundClip::FromFloats("sine", kRate, samples);
}

// A constant level: overlapping copies add exactly, whatever their start times.
std::shared_ptr<const SoundClip> Level(float value, float seconds) {
    return SoundClip::FromFloats("level", kRate, std::vector<float>(static_cast<size_t>(seconds * kRate), value));
}

// Squares are summed in double so that a long buffer does not lose its small terms. An empty
// buffer gives 0 instead of a division by zero.
float Rms(const std::vector<float>& samples) {
    double sum = 0.0;
    for (float sample : samples)
        sum += static_cast<double>(sample) * sample;
    return samples.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

// Keeps the sign, so a constant level reads as itself while a sine averages out to about zero.
// That is why it goes with Level clips and Rms with Sine clips.
float Mean(const std::vector<float>& samples) {
    double sum = 0.0;
    for (float sample : samples)
        sum += sample;
    return samples.empty() ? 0.0f : static_cast<float>(sum / static_cast<double>(samples.size()));
}

// Rising zero crossings, placed between samples by linear interpolation: the span between the first and the last
// covers a whole number of periods.
float Frequency(const std::vector<float>& samples) {
    // Crossing positions are never negative, so -1 can stand for "none found yet".
    double first = -1.0, last = -1.0;
    int crossings = 0;
    for (size_t i = 1; i < samples.size(); ++i) {
        if (samples[i - 1] < 0.0f && samples[i] >= 0.0f) {
            // For neighbours -0.2 and 0.3 the fraction is -0.2 / -0.5 = 0.4, which puts the
            // crossing 0.4 samples after the earlier one.
            const double at = static_cast<double>(i - 1) + samples[i - 1] / (samples[i - 1] - samples[i]);
            if (first < 0.0) first = at;
            last = at;
            ++crossings;
        }
    }
    // One crossing bounds no period, and its span of zero would be a division by zero below.
    if (crossings < 2) return 0.0f;
    // N crossings enclose N - 1 periods: 441 of them spread over 44100 samples are 440 periods in
    // one second, or 440 Hz.
    return static_cast<float>((crossings - 1) / ((last - first) / kRate));
}

int Frames(float seconds) {
    return static_cast<int>(seconds * kRate);
}

// Members are built in declaration order, so the Run exists before AudioSystem::Get() is called,
// and the constructor body opens the device last. An ASSERT cannot be used in a constructor, so
// the outcome is kept in loopback and each test asserts it first.
struct Sound : ::testing::Test {
    Sound() {
        engine::Log::SetEcho(false);
        loopback = audio.OpenLoopback(kRate);
    }
    // Echo is a static switch, not part of the Run, so it has to be turned back on for the tests
    // that follow.
    ~Sound() override { engine::Log::SetEcho(true); }

    // Static, so that a test without the fixture can start a Run on the same assets. With
    // NL_ASSETS unset, the default asset folder stays in place.
    static engine::RunOptions Options() {
        engine::RunOptions options;
        if (const char* assets = std::getenv("NL_ASSETS")) options.assetDir = assets;
        return options;
    }

    engine::Run run{Options()};
    AudioSystem& audio = AudioSystem::Get();
    bool loopback = false;
};

TEST_F(Sound, PitchScalesTheFrequency) {
    ASSERT_TRUE(loopback);
    const struct {
        float pitch;
        float hertz;
    } cases[] = {{1.0f, 440.0f}, {0.8f, 352.0f}, {1.5f, 660.0f}};
    SoundSource source = SoundSource::Create();
    source.SetClip(Sine(440.0f, 1.0f));
    source.SetLoop(true);
    for (const auto& c : cases) {
        source.SetPitch(c.pitch);
        source.Play();
        // The source keeps playing from one case to the next. This stretch is thrown away so that
        // the change of pitch does not fall inside the measured second.
        audio.Render(Frames(0.05f));
        EXPECT_NEAR(Frequency(audio.Render(Frames(1.0f))), c.hertz, 0.5f) << "pitch " << c.pitch;
    }
}

TEST_F(Sound, PausingHoldsOnlyWhatIsSounding) {
    ASSERT_TRUE(loopback);
    SoundSource source = SoundSource::Create();
    source.SetClip(Sine(440.0f, 2.0f));
    source.Play();
    audio.Render(Frames(0.2f));
    source.Pause();
    const float heldAt = source.Time();
    // The position only has to be within 20 ms of what was rendered, but from here on it must not
    // move at all while paused.
    EXPECT_NEAR(heldAt, 0.2f, 0.02f);
    EXPECT_LT(Rms(audio.Render(Frames(0.3f))), 1e-4f);
    EXPECT_FLOAT_EQ(source.Time(), heldAt);
    EXPECT_TRUE(source.IsPaused());

    source.Resume();
    EXPECT_GT(Rms(audio.Render(Frames(0.1f))), 0.1f);
    // Playback goes on from the held position; a restart would put the time near 0.1, below
    // heldAt.
    EXPECT_GT(source.Time(), heldAt);

    // Resuming a stopped source, or one never started, is silent; so is pausing and resuming it.
    source.Stop();
    source.Resume();
    EXPECT_LT(Rms(audio.Render(Frames(0.1f))), 1e-4f);
    EXPECT_FALSE(source.IsPlaying());
    SoundSource fresh = SoundSource::Create();
    fresh.SetClip(Sine(440.0f, 1.0f));
    fresh.Pause();
    fresh.Resume();
    EXPECT_LT(Rms(audio.Render(Frames(0.1f))), 1e-4f);
}

TEST_F(Sound, PausingTheAppSilencesEverythingUntilItComesBack) {
    ASSERT_TRUE(loopback);
    SoundSource music = SoundSource::Create(SoundGroup::Music);
    music.SetClip(Sine(220.0f, 1.0f));
    music.SetLoop(true);
    music.Play();
    SoundSource effects = SoundSource::Create();
    effects.SetClip(Sine(440.0f, 2.0f));
    effects.Play();
    effects.PlayOneShot(Sine(660.0f, 2.0f));
    audio.Render(Frames(0.1f));

    run.SetPaused(true);
    EXPECT_LT(Rms(audio.Render(Frames(0.5f))), 1e-4f);
    EXPECT_TRUE(music.IsPlaying());  // held, not stopped
    effects.Pause();                 // the caller's own pause outlasts the app's
    run.SetPaused(false);

    // Only the music can be heard here, as the effects source was paused by its own call while the
    // app was paused.
    EXPECT_GT(Rms(audio.Render(Frames(0.1f))), 0.1f);
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_TRUE(effects.IsPaused());
    EXPECT_EQ(effects.OneShotsPlaying(), 1);  // paused with its source
    music.Stop();
    // With the music gone, silence shows that the effects source and its one-shot were both still
    // held.
    EXPECT_LT(Rms(audio.Render(Frames(0.1f))), 1e-4f);
}

TEST_F(Sound, OneShotsOverlapOnOneSource) {
    ASSERT_TRUE(loopback);
    SoundSource source = SoundSource::Create();
    // The clip lasts two of the 0.1 s renders below. The first one-shot covers renders one and two
    // and the second covers two and three, so the means go single, double, single, zero.
    const auto clip = Level(0.2f, 0.2f);
    source.PlayOneShot(clip);
    const float single = Mean(audio.Render(Frames(0.1f)));
    // The later checks are relative to this value, so it must be clearly above zero for them to
    // mean anything.
    ASSERT_GT(single, 0.05f);
    source.PlayOneShot(clip);
    EXPECT_EQ(source.OneShotsPlaying(), 2);
    EXPECT_NEAR(Mean(audio.Render(Frames(0.1f))), 2.0f * single, 0.01f);  // both sound
    EXPECT_NEAR(Mean(audio.Render(Frames(0.1f))), single, 0.01f);         // the first has ended
    EXPECT_LT(std::abs(Mean(audio.Render(Frames(0.1f)))), 1e-4f);

    // Stopping the source ends its one-shots; a full pool gives the oldest voice to the newest one-shot.
    for (int i = 0; i < 3; ++i)
        source.PlayOneShot(clip);
    source.Stop();
    EXPECT_EQ(source.OneShotsPlaying(), 0);
    for (size_t i = 0; i < AudioSystem::kOneShotVoices + 4; ++i)
        source.PlayOneShot(clip);
    // Four more one-shots than there are voices were started, yet the count stops at the size of
    // the pool.
    EXPECT_EQ(audio.VoicesSounding(), static_cast<int>(AudioSystem::kOneShotVoices));
}

TEST_F(Sound, MixerLevelsAreDecibels) {
    ASSERT_TRUE(loopback);
    SoundSource source = SoundSource::Create(SoundGroup::Effects);
    source.SetClip(Level(0.4f, 0.5f));
    source.SetLoop(true);
    source.Play();
    audio.Render(Frames(0.05f));
    // The reference for the ratios below, taken before any level is set. The third row, with
    // master and effects at 0 dB, has to match it.
    const float full = Mean(audio.Render(Frames(0.05f)));
    ASSERT_GT(full, 0.1f);

    engine::Mixer& mixer = audio.GetMixer();
    // Master and group levels add in decibels: -6.0206 and -6.0206 make -12.0412 dB, and
    // 10^(-12.0412 / 20) is 0.25. In the last row a group boost cancels the master cut, giving 1.
    // At -80 dB the gain is 0.0001, which the tolerance counts as 0.
    const struct {
        float master, effects, music;
        bool muted;
        float ratio;
    } cases[] = {
        {0.0f, -6.0206f, 0.0f, false, 0.5f},    {-6.0206f, -6.0206f, 0.0f, false, 0.25f},
        {0.0f, 0.0f, -40.0f, false, 1.0f},      {0.0f, -20.0f, 0.0f, false, 0.1f},
        {0.0f, -80.0f, 0.0f, false, 0.0f},      {0.0f, 0.0f, 0.0f, true, 0.0f},
        {-3.0103f, 3.0103f, 0.0f, false, 1.0f},
    };
    for (const auto& c : cases) {
        mixer.SetMasterLevel(c.master);
        mixer.SetLevel(SoundGroup::Effects, c.effects);
        mixer.SetLevel(SoundGroup::Music, c.music);
        // Every row writes all four settings because the mixer keeps them from the row before;
        // otherwise the mute in the sixth row would carry over into the seventh.
        mixer.SetMuted(SoundGroup::Effects, c.muted);
        audio.Render(Frames(0.05f));  // the mixer ramps gain changes over a few milliseconds
        EXPECT_NEAR(Mean(audio.Render(Frames(0.05f))) / full, c.ratio, 0.005f)
            << c.master << " dB master, " << c.effects << " dB effects, muted " << c.muted;
    }
    EXPECT_FLOAT_EQ(engine::Mixer::GainToDecibels(0.5f), -6.0206f);
    // Zero gain has no finite decibel value, so it maps to a fixed floor.
    EXPECT_FLOAT_EQ(engine::Mixer::GainToDecibels(0.0f), engine::Mixer::kSilentDecibels);
}

TEST_F(Sound, AMissingClipIsOneErrorLineAndSilence) {
    ASSERT_TRUE(loopback);
    engine::LogCapture log;
    SoundSource source = SoundSource::Create();
    source.SetClip("no_such_sound");
    source.Play();
    source.SetClip("no_such_sound");
    source.PlayOneShot("no_such_sound");
    audio.PlayOneShot("no_such_sound");
    // The name was looked up four times, twice by SetClip and twice for one-shots, and only one of
    // them may log.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("no_such_sound", engine::LogLevel::Error));
    EXPECT_LT(Rms(audio.Render(Frames(0.1f))), 1e-6f);
    EXPECT_FALSE(source.IsPlaying());

    EXPECT_EQ(audio.Clip("../outside"), nullptr);  // a name never leaves the asset folder
    // A different bad name gets a line of its own, which brings the total to two.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
}

TEST_F(Sound, CrossFadeHandsMusicOverOnOneSource) {
    ASSERT_TRUE(loopback);
    const auto first = Level(0.2f, 0.5f);
    const auto second = Level(0.4f, 0.5f);
    SoundSource music = SoundSource::Create(SoundGroup::Music);
    music.SetClip(first);
    music.SetLoop(true);
    music.Play();
    // The fade spends its first half going out and its second half coming in. Volume is therefore
    // 0.5 at 0.25 s, the clip changes at 0.5 s, and volume is 0.5 again at 0.75 s. The last step,
    // to 1.25 s, runs past the end and must settle at exactly 1.
    music.CrossFadeTo(second, 1.0f);

    run.Advance(0.25);  // fading out the first
    EXPECT_EQ(music.Clip(), first);
    EXPECT_NEAR(music.Volume(), 0.5f, 0.05f);
    run.Advance(0.5);  // switched, fading in the second
    EXPECT_EQ(music.Clip(), second);
    EXPECT_NEAR(music.Volume(), 0.5f, 0.05f);
    run.Advance(0.5);
    EXPECT_FLOAT_EQ(music.Volume(), 1.0f);
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_TRUE(music.Loop());
    audio.Render(Frames(0.02f));
    EXPECT_GT(Mean(audio.Render(Frames(0.05f))), 0.15f);
}

TEST_F(Sound, AnEmitterPlaysAnAssetWhileItsObjectIsActive) {
    ASSERT_TRUE(loopback);
    engine::Object& object = run.GetWorld().CreateObject("radio");
    auto& emitter = object.AddComponent<engine::SoundEmitter>("music_bed", SoundGroup::Music, true);
    // Checked before any rendering, so an asset that cannot be found fails here and not as
    // unexplained silence.
    ASSERT_TRUE(emitter.Source().Clip());
    EXPECT_EQ(emitter.Source().Clip()->Name(), "music_bed");
    EXPECT_GT(Rms(audio.Render(Frames(0.5f))), 0.01f);
    object.SetActive(false);
    EXPECT_LT(Rms(audio.Render(Frames(0.1f))), 1e-4f);
    object.SetActive(true);  // plays again from the start
    EXPECT_GT(Rms(audio.Render(Frames(0.5f))), 0.01f);
    // Destroys the object at once instead of at the end of a frame, so the very next render must
    // already be silent.
    run.GetWorld().DestroyNow(object);
    EXPECT_LT(Rms(audio.Render(Frames(0.1f))), 1e-4f);
}

TEST_F(Sound, AClipFromAFileLetsGoOfItsSamplesOnceTheMixerHasThem) {
    ASSERT_TRUE(loopback);
    const auto clip = audio.Clip("music_bed");
    ASSERT_TRUE(clip);
    ASSERT_TRUE(clip->HoldsSamples());
    // Taken as a copy before playback, because the clip drops its own samples once the mixer has
    // them and the later comparison needs the originals.
    const std::vector<int16_t> decoded = clip->Samples();
    const int64_t frames = clip->Frames();
    SoundSource music = SoundSource::Create(SoundGroup::Music);
    music.SetClip(clip);
    music.Play();
    EXPECT_FALSE(clip->HoldsSamples());
    // The length stays known after the samples are gone.
    EXPECT_EQ(clip->Frames(), frames);
    EXPECT_GT(Rms(audio.Render(Frames(0.5f))), 0.01f);
    music.Stop();
    music.SetClip(clip);  // the same buffer again; nothing is read
    EXPECT_FALSE(clip->HoldsSamples());
    EXPECT_EQ(clip->Samples(), decoded);  // asked for, they are read from the file again

    // A clip made from samples has no file to read again, so it keeps them.
    const auto made = Level(0.2f, 0.1f);
    music.SetClip(made);
    music.Play();
    EXPECT_TRUE(made->HoldsSamples());
    EXPECT_GT(Mean(audio.Render(Frames(0.05f))), 0.05f);  // the music group sits below full level
}

TEST(SoundClipAcrossDevices, ALetGoClipPlaysOnTheNextDevice) {
    // A clip held past the device that took its samples is read again for the next one.
    engine::Log::SetEcho(false);
    // Declared outside the block so that the shared pointer keeps the clip alive after the first
    // Run and its device have ended.
    std::shared_ptr<const SoundClip> clip;
    {
        engine::Run run{Sound::Options()};
        ASSERT_TRUE(AudioSystem::Get().OpenLoopback(kRate));
        clip = AudioSystem::Get().Clip("music_bed");
        ASSERT_TRUE(clip);
        // A one-shot is enough to make the clip give up its samples; no source has to hold it.
        AudioSystem::Get().PlayOneShot(clip, 1.0f);
        ASSERT_FALSE(clip->HoldsSamples());
    }
    engine::Run run{Sound::Options()};
    // Asked for again after the second Run has started, since the first one is over by now.
    AudioSystem& audio = AudioSystem::Get();
    ASSERT_TRUE(audio.OpenLoopback(kRate));
    audio.PlayOneShot(clip, 1.0f);
    EXPECT_GT(Rms(audio.Render(Frames(0.5f))), 0.01f);
    EXPECT_FALSE(clip->HoldsSamples());
    engine::Log::SetEcho(true);
}

TEST(SoundWithoutDevice, PlaysOnInSilence) {
    // With no speakers the mix goes nowhere, and sources still start and end with the game's frames.
    engine::Run run;
    AudioSystem::Get().OpenSilent();
    SoundSource source = SoundSource::Create();
    source.SetClip(Level(0.1f, 0.1f));
    source.Play();
    // The clip is 0.1 s long: halfway through it still plays, and after 0.15 s it has ended. No
    // Render call is involved; the Run's own time moves it.
    run.Advance(0.05);
    EXPECT_TRUE(source.IsPlaying());
    run.Advance(0.1);
    EXPECT_FALSE(source.IsPlaying());
}

}  // namespace
