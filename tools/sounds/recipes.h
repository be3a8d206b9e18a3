#pragma once

#include <functional>
#include <string>
#include <vector>

#include "synth.h"

namespace soundgen {

/// One sound of the game: its file name (without extension), how it is made, the loudness it is set to, and
/// whether it loops (then its tail wraps round to its start, so the seam does not click).
struct Recipe {
    std::string name;
    std::function<Sound()> make;
    double loudness;  // dBFS, as Measure reads it
    bool loops = false;
};

const std::vector<Recipe>& Recipes();

constexpr int kEffectRate = 22050;
constexpr double kCeiling = -1.5;  // dBFS before encoding; the encoder adds a little on top

}  // namespace soundgen
