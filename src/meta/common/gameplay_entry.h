#pragma once

#include <optional>
#include <string>

#include "presentation/screens/controller.h"

namespace game {

/// The one way the screens around the levels open the level screen, "Gameplay", which they know by name only.
/// Each entry says how the level was entered (`from`: "home", "next", ...; none leaves the last reason as it is) and
/// whether a rewarded ad bought the stage's start items; the run keeps both for the level screen.
class GameplayEntry {
public:
    static constexpr const char* SceneName = "Gameplay";

    /// Leaves `screen` for the level screen through ScreenLeave (at most once, and only while `screen` is open);
    /// false, changing nothing, when it cannot leave.
    static bool Open(Vx::View::Controller& screen, std::optional<std::string> from, bool startWithItem = false);
    /// The reason of the run's last entry that gave one; empty before.
    static const std::string& From();
    /// Whether the last entry bought the start items.
    static bool StartWithItem();
};

}  // namespace game
