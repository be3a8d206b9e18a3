#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <vector>

#include "engine/audio/sound_clip.h"

namespace {

struct Loaded {
    std::shared_ptr<engine::SoundClip> clip;
    std::vector<float> samples;  // -1..1
};

Loaded LoadSound(const std::string& name) {
    const char* assets = std::getenv("NL_ASSETS");
    if (!assets) return {};
    std::string error;
    Loaded loaded;
    loaded.clip = engine::SoundClip::Load(std::filesystem::path(assets) / "sounds" / (name + ".ogg"), error);
    if (loaded.clip)
        for (int16_t sample : loaded.clip->Samples())
            loaded.samples.push_back(static_cast<float>(sample) / 32768.0f);
    return loaded;
}

double Decibels(double value) {
    return value > 1e-9 ? 20.0 * std::log10(value) : -120.0;
}

// Power of each 20 ms window.
std::vector<double> Envelope(const std::vector<float>& samples, int rate) {
    const size_t window = static_cast<size_t>(rate / 50);
    std::vector<double> powers;
    for (size_t start = 0; start + window <= samples.size(); start += window) {
        double sum = 0.0;
        for (size_t i = start; i < start + window; ++i)
            sum += static_cast<double>(samples[i]) * samples[i];
        powers.push_back(sum / static_cast<double>(window));
    }
    return powers;
}

// Loudness as the recipes set it: the RMS of 50 ms windows within 20 dB of the loudest.
double Loudness(const std::vector<float>& samples, int rate) {
    const size_t window = static_cast<size_t>(rate / 20);
    std::vector<double> powers;
    for (size_t start = 0; start < samples.size(); start += window) {
        const size_t end = std::min(samples.size(), start + window);
        double sum = 0.0;
        for (size_t i = start; i < end; ++i)
            sum += static_cast<double>(samples[i]) * samples[i];
        powers.push_back(sum / static_cast<double>(end - start));
    }
    const double loudest = *std::max_element(powers.begin(), powers.end());
    double gated = 0.0;
    int count = 0;
    for (double power : powers)
        if (power >= loudest * 0.01) gated += power, ++count;
    return Decibels(std::sqrt(gated / count));
}

const char* const kEffects[] = {"heartbeat",    "footstep",    "button_click", "door_creak",
                                "pickup_chime", "jump_whoosh", "worm_hole",    "scream"};

TEST(SoundAssets, EveryEffectIsSmallEvenAndUnclipped) {
    ASSERT_NE(std::getenv("NL_ASSETS"), nullptr) << "the test runner names the asset folder";
    std::map<std::string, double> loudness;
    for (const char* name : kEffects) {
        const Loaded sound = LoadSound(name);
        ASSERT_TRUE(sound.clip) << name;
        EXPECT_EQ(sound.clip->Channels(), 1) << name;
        EXPECT_TRUE(sound.clip->SampleRate() == 22050 || sound.clip->SampleRate() == 44100) << name;
        EXPECT_LT(sound.clip->Length(), 2.0f) << name;
        float peak = 0.0f;
        for (float sample : sound.samples)
            peak = std::max(peak, std::abs(sample));
        EXPECT_LT(Decibels(peak), -1.0) << name << " comes too near full scale";
        loudness[name] = Loudness(sound.samples, sound.clip->SampleRate());
    }
    const auto [quietest, loudest] = std::minmax_element(
        loudness.begin(), loudness.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    EXPECT_LT(loudest->second - quietest->second, 2.0)
        << quietest->first << " " << quietest->second << " dBFS against " << loudest->first << " " << loudest->second;
}

TEST(SoundAssets, TheHeartbeatIsTwoThumps) {
    const Loaded sound = LoadSound("heartbeat");
    ASSERT_TRUE(sound.clip);
    const std::vector<double> envelope = Envelope(sound.samples, sound.clip->SampleRate());
    const double loudest = *std::max_element(envelope.begin(), envelope.end());
    // Count bursts: runs of windows within 10 dB of the loudest, separated by a fall of more than 20 dB.
    int bursts = 0;
    bool inBurst = false;
    for (double power : envelope) {
        if (!inBurst && power > loudest * 0.1) {
            ++bursts;
            inBurst = true;
        } else if (inBurst && power < loudest * 0.01) {
            inBurst = false;
        }
    }
    EXPECT_EQ(bursts, 2);
}

TEST(SoundAssets, TheMusicLoopsWithoutAClick) {
    const Loaded music = LoadSound("music_bed");
    ASSERT_TRUE(music.clip);
    EXPECT_EQ(music.clip->Channels(), 1);
    EXPECT_GT(music.clip->Length(), 8.0f);
    // A click is a step at the seam much bigger than the steps just before and after it.
    const std::vector<float>& x = music.samples;
    const size_t n = x.size(), near = 64;
    float local = 0.0f;
    for (size_t i = 1; i < near; ++i)
        local = std::max({local, std::abs(x[i] - x[i - 1]), std::abs(x[n - i] - x[n - i - 1])});
    const float seam = std::abs(x.front() - x.back());
    EXPECT_LE(seam, 2.0f * local + 1e-4f) << "seam step " << seam << " against " << local << " nearby";
}

}  // namespace
