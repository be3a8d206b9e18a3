#pragma once

#include <array>
#include <optional>
#include <string>

namespace game {

/// What the level's debug commands need that is not the screen's.
struct LevelDebug {
    /// The skins the debug skin command picks from, by index. A name the catalogue does not know changes nothing.
    static constexpr std::array<const char*, 11> SkinNames = {"Cyan", "Santa", "Ember", "Moss", "Frost", "Coral",
                                                              "Dusk", "Sable", "Nova",  "Onyx", "Jester"};

    /// The stage id a debug text names, when it is one the catalogue knows; anything else gives nothing, so a
    /// mistyped id can never reach the profile.
    static std::optional<int> CatalogueStageId(const std::string& text);
};

}  // namespace game
