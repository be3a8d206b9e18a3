/*
 * Maps platforms to names and back by searching one table, so both directions agree; the match is
 * exact, so "android" finds nothing.
 */
#include "engine/device/platform.h"

namespace engine {

namespace {
constexpr struct {
    std::string_view name;
    Platform platform;
} kPlatforms[] = {{"Linux", Platform::Linux}, {"Android", Platform::Android}, {"IPhone", Platform::IPhone}};
}  // namespace

std::string_view PlatformName(Platform platform) {
    for (const auto& entry : kPlatforms)
        if (entry.platform == platform) return entry.name;
    // Reached only by a value that has no entry in the table.
    return "Linux";
}

std::optional<Platform> PlatformFromName(std::string_view name) {
    for (const auto& entry : kPlatforms)
        if (entry.name == name) return entry.platform;
    return std::nullopt;
}

}  // namespace engine
