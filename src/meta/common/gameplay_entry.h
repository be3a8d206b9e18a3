#pragma once

#include <optional>
#include <string>

#include "presentation/screens/controller.h"

namespace game {

/// The way the screens around the levels open the level screen from a button or an ad's answer: through ScreenLeave,
/// so at most once and only while the asking screen is still open. `from` is how the level was entered ("home", ...;
/// none leaves the level's last reason as it is); `startWithItem` that a rewarded ad bought the stage's start items.
class GameplayEntry {
public:
    /// False, changing nothing, when `screen` cannot leave.
    static bool Open(Vx::View::Controller& screen, std::optional<std::string> from, bool startWithItem = false);
    /// The level's entry reason as it stands.
    static const std::string& From();
    /// Whether the last entry of the run asked for the start items.
    static bool StartWithItem();
};

}  // namespace game
