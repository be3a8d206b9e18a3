#pragma once

#include <optional>
#include <string_view>

namespace engine {

/// The platform the run reports to the game. The game is made for phones and runs here in a window, so a run reports
/// Android unless told otherwise (the app's "platform" setting): the code paths a phone takes, the vendor plug-ins
/// included, are the ones exercised here. Linux reports the machine as it is.
enum class Platform { Linux, Android, IPhone };

/// "Linux", "Android" or "IPhone".
std::string_view PlatformName(Platform platform);
/// The platform of that name, or none for any other text.
std::optional<Platform> PlatformFromName(std::string_view name);

}  // namespace engine
