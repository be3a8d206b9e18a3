#pragma once

#include <array>
#include <optional>
#include <string>

namespace game {

/// What the level's debug commands need that is not the screen's.
struct LevelDebug {
    /// The skins the debug skin command picks from, by index. An empty slot is one the catalogue has no skin for
    /// yet: picking it changes nothing.
    static constexpr std::array<const char*, 11> SkinNames = {"Cyan", "Santa", "", "", "", "", "", "", "", "", ""};

    /// The stage id a debug text names, when it is one the catalogue knows; anything else gives nothing, so a
    /// mistyped id can never reach the profile.
    static std::optional<int> CatalogueStageId(const std::string& text);
};

}  // namespace game
