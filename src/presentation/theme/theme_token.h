#pragma once

#include <string>

#include "engine/content/data_asset.h"

namespace engine {
template <class T>
class Class;
}

namespace game::Ostrany::OstraFlexTheme {

/// A small key asset that names one themed value ("the panel colour"). Every table keyed by a token compares token
/// objects by identity, so one token is one asset file loaded once per run; `_id` is only a label that stays
/// stable when the file is renamed.
class ThemeToken : public engine::DataAsset {
public:
    static void Describe(engine::Class<ThemeToken>& type);

    const std::string& Id() const { return _id; }
    /// Gives the token a new identifier (36 characters, 8-4-4-4-12 lower-case hexadecimal) when it has none.
    void Reset();

private:
    std::string _id;
};

/// A new random identifier in the 8-4-4-4-12 form, from the run's random source.
std::string NewGuidText();

}  // namespace game::Ostrany::OstraFlexTheme
