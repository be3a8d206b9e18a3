#pragma once

#include <cstdint>
#include <random>

namespace engine {

/// The one seedable random source of a run. The same seed and the same input give the same run.
class RandomSource {
public:
    explicit RandomSource(uint64_t seed = 1) : _engine(seed) {}
    void Seed(uint64_t seed) { _engine.seed(seed); }

    /// In [0, 1).
    float Value() { return static_cast<float>(_engine() >> 8) * (1.0f / 16777216.0f); }
    /// In [min, max], both included.
    float Range(float min, float max) { return min + (max - min) * Value(); }
    /// In [min, max): max is excluded; an empty range gives min.
    int Range(int min, int max) {
        if (max <= min) return min;
        const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
        return static_cast<int>(min + static_cast<int64_t>((static_cast<uint64_t>(_engine()) * span) >> 32));
    }
    uint32_t Next() { return _engine(); }

private:
    std::mt19937 _engine;  // fully specified by the standard, so runs repeat on every library
};

/// The current run's random source.
class Random {
public:
    static float Value();
    static float Range(float min, float max);
    static int Range(int min, int max);
    static void Seed(uint64_t seed);
};

}  // namespace engine
