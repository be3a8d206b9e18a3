// Level checks of the shipped sounds: every file in sounds/ and every clip name in resources/Sounds.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/sound_clip.h"

namespace {

namespace fs = std::filesystem;

fs::path Assets() {
    const char* assets = std::getenv("NL_ASSETS");
    return assets ? fs::path(assets) : fs::path();
}

struct Loaded {
    std::shared_ptr<engine::SoundClip> clip;
    std::vector<float> samples;  // -1..1
};

Loaded LoadSound(const std::string& name) {
    std::string error;
    Loaded loaded;
    loaded.clip = engine::SoundClip::Load(Assets() / "sounds" / (name + ".ogg"), error);
    if (loaded.clip)
        for (int16_t sample : loaded.clip->Samples())
            loaded.samples.push_back(static_cast<float>(sample) / 32768.0f);
    return loaded;
}

// Every sound file's name, without ".ogg", in name order.
std::vector<std::string> SoundFiles() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(Assets() / "sounds"))
        if (entry.path().extension() == ".ogg") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

bool IsMusic(const std::string& name) {
    return name.starts_with("music_");
}

// The effects the game plays looping; their end runs on into their start like the music's.
const std::set<std::string> kLoopingEffects = {"heartbeat",    "heartbeat_fast", "footsteps",  "wet_steps",
                                               "hunter_steps", "hunter_bite",    "blood_fall", "lotto"};

bool Loops(const std::string& name) {
    return IsMusic(name) || kLoopingEffects.contains(name);
}

double Decibels(double value) {
    return value > 1e-9 ? 20.0 * std::log10(value) : -120.0;
}

float Peak(const std::vector<float>& samples, size_t from = 0, size_t to = SIZE_MAX) {
    float peak = 0.0f;
    for (size_t i = from; i < std::min(to, samples.size()); ++i)
        peak = std::max(peak, std::abs(samples[i]));
    return peak;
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

// Bursts: runs of 20 ms windows rising within 10 dB of the loudest, each ended by a fall of more than 20 dB.
int Bursts(const std::vector<float>& samples, int rate) {
    const std::vector<double> envelope = Envelope(samples, rate);
    const double loudest = *std::max_element(envelope.begin(), envelope.end());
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
    return bursts;
}

TEST(SoundAssets, EveryFileIsSmallMonoUnclippedAndAtItsLoudness) {
    ASSERT_FALSE(Assets().empty()) << "the test runner names the asset folder";
    const std::vector<std::string> files = SoundFiles();
    ASSERT_GE(files.size(), 30u);
    std::map<std::string, double> effects, music;
    for (const std::string& name : files) {
        SCOPED_TRACE(name);
        const Loaded sound = LoadSound(name);
        ASSERT_TRUE(sound.clip);
        EXPECT_EQ(sound.clip->Channels(), 1);
        EXPECT_EQ(sound.clip->SampleRate(), 22050);
        EXPECT_LT(fs::file_size(Assets() / "sounds" / (name + ".ogg")), 140u * 1024u);
        EXPECT_LT(Decibels(Peak(sound.samples)), -1.0) << "comes too near full scale";
        const double loudness = Loudness(sound.samples, sound.clip->SampleRate());
        if (IsMusic(name)) {
            EXPECT_GT(sound.clip->Length(), 8.0f);
            EXPECT_LT(sound.clip->Length(), 32.0f);
            music[name] = loudness;
        } else {
            EXPECT_LT(sound.clip->Length(), 4.0f);
            effects[name] = loudness;
        }
    }
    auto spread = [](const std::map<std::string, double>& levels) {
        const auto [quietest, loudest] = std::minmax_element(
            levels.begin(), levels.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
        EXPECT_LT(loudest->second - quietest->second, 2.0)
            << quietest->first << " " << quietest->second << " dBFS against " << loudest->first << " "
            << loudest->second;
    };
    ASSERT_FALSE(effects.empty());
    ASSERT_GE(music.size(), 4u);
    spread(effects);
    spread(music);
    double effectsMean = 0.0;
    for (const auto& [name, loudness] : effects)
        effectsMean += loudness / static_cast<double>(effects.size());
    for (const auto& [name, loudness] : music) {
        EXPECT_LT(loudness, effectsMean - 1.0) << name << " should sit under the effects";
        EXPECT_GT(loudness, effectsMean - 4.0) << name << " is lost under the effects";
    }
}

// A click is a step at an edge much bigger than the steps just inside it. A one-shot starts and ends in silence;
// a loop's last sample runs on into its first.
TEST(SoundAssets, NoFileClicksAtItsEdgesOrItsSeam) {
    for (const std::string& name : SoundFiles()) {
        SCOPED_TRACE(name);
        const Loaded sound = LoadSound(name);
        ASSERT_TRUE(sound.clip);
        const std::vector<float>& x = sound.samples;
        const size_t n = x.size();
        ASSERT_GT(n, 256u);
        if (Loops(name)) {
            constexpr size_t kNear = 64;
            float local = 0.0f;
            for (size_t i = 1; i < kNear; ++i)
                local = std::max({local, std::abs(x[i] - x[i - 1]), std::abs(x[n - i] - x[n - i - 1])});
            const float seam = std::abs(x.front() - x.back());
            EXPECT_LE(seam, 2.0f * local + 1e-4f) << "seam step " << seam << " against " << local << " nearby";
        } else {
            const float peak = Peak(x);
            const size_t edge = static_cast<size_t>(sound.clip->SampleRate() / 200);  // 5 ms
            EXPECT_LT(std::abs(x.front()), 0.02f * peak) << "starts with a jump";
            EXPECT_LT(Peak(x, n - edge), 0.02f * peak) << "is cut off before it has died away";
        }
    }
}

// How many separate blows, beats or syllables a sound has: what makes a heartbeat two low thumps and a count-down
// four beeps.
TEST(SoundAssets, EachRhythmicEffectHasItsBeats) {
    const struct {
        const char* name;
        int bursts;
    } cases[] = {{"heartbeat", 2},  {"heartbeat_fast", 2}, {"footsteps", 2},    {"hunter_steps", 2},
                 {"count_down", 4}, {"clock_tick", 4},     {"hunter_laugh", 4}, {"hider_laugh", 5}};
    for (const auto& c : cases) {
        const Loaded sound = LoadSound(c.name);
        ASSERT_TRUE(sound.clip) << c.name;
        EXPECT_EQ(Bursts(sound.samples, sound.clip->SampleRate()), c.bursts) << c.name;
    }
}

// The thumps of a heart and the hunter's stamps sit low; a click sits high. Measured as the energy of the first
// difference against the plain energy: 4 sin²(πf/rate) for a tone of f hertz, so about 0.02 at 500 Hz and 0.2
// at 1.6 kHz.
TEST(SoundAssets, TheHeartbeatAndTheHunterAreLowAndTheClickIsHigh) {
    auto brightness = [](const std::vector<float>& x) {
        double plain = 0.0, lifted = 0.0;
        for (size_t i = 1; i < x.size(); ++i) {
            plain += static_cast<double>(x[i]) * x[i];
            lifted += static_cast<double>(x[i] - x[i - 1]) * (x[i] - x[i - 1]);
        }
        return lifted / plain;
    };
    const Loaded heart = LoadSound("heartbeat"), click = LoadSound("button_click"), hunter = LoadSound("hunter_steps");
    ASSERT_TRUE(heart.clip && click.clip && hunter.clip);
    EXPECT_LT(brightness(heart.samples), 0.02);
    EXPECT_LT(brightness(hunter.samples), 0.02);
    EXPECT_GT(brightness(click.samples), 0.2);
}

// Every clip name the game plays has a data asset, and every asset names a file that is there; every file is
// named by one asset at least.
TEST(SoundAssets, EveryClipNameMapsToAShippedFile) {
    const fs::path folder = Assets() / "resources" / "Sounds";
    std::map<std::string, std::string> files;  // clip name -> file stem
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() != ".json") continue;
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream in(entry.path());
        const nlohmann::json asset = nlohmann::json::parse(in);
        EXPECT_EQ(asset.value("$type", ""), "game::SoundClipAsset");
        const std::string name = asset.value("name", ""), file = asset.value("file", "");
        ASSERT_TRUE(file.starts_with("sounds/")) << file;
        EXPECT_TRUE(fs::is_regular_file(Assets() / (file + ".ogg"))) << file;
        EXPECT_TRUE(files.emplace(name, file.substr(7)).second) << "two assets name the clip " << name;
    }
    const char* const played[] = {"Button click",
                                  "Horror scream",
                                  "Exitdoor",
                                  "Jump",
                                  "WormHole",
                                  "Pop up show",
                                  "Power outage",
                                  "Count Down",
                                  "ClockTick4",
                                  "Heartbeat_single",
                                  "Heartbeat_single short",
                                  "Footstep 2",
                                  "Footsteps",
                                  "wet step",
                                  "Enemy footstep",
                                  "Enemy bite",
                                  "Kill",
                                  "BloodFall",
                                  "Trap_Fall",
                                  "Lose",
                                  "Game Success Win",
                                  "Hunter Laugh",
                                  "Hider laugh",
                                  "lotto",
                                  "Mode confirm",
                                  "Character appear",
                                  "Normal",
                                  "Hunter",
                                  "BGM phase 2",
                                  "BGM phase 2_old"};
    for (const char* name : played)
        EXPECT_TRUE(files.contains(name)) << "no sound for the clip " << name;
    std::set<std::string> named;
    for (const auto& [name, file] : files)
        named.insert(file);
    for (const std::string& file : SoundFiles())
        EXPECT_TRUE(named.contains(file)) << file << " is shipped but no clip name plays it";
}

}  // namespace
