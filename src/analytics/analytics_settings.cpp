/*
 * Holds the run's analytics settings, decides whether this counts as a development build, and
 * measures names in UTF-16 units.
 */
#include "analytics/analytics_settings.h"

#include "engine/core/run.h"
#include "foundation/debug/build_flags.h"

namespace game {

AnalyticsSettings& AnalyticsSettings::Current() {
    return engine::PerRun<AnalyticsSettings>();
}

bool IsDevelopmentBuild() {
    // A given value wins even when it is false.
    if (const auto& given = AnalyticsSettings::Current().developmentBuild) return *given;
    return BuildFlags::IsDebugBuild();
}

// For "a", "é" and an emoji (1 + 2 + 4 bytes) the result is 1 + 1 + 2 = 4. Malformed text is not
// detected.
std::size_t Utf16Length(std::string_view utf8) {
    std::size_t units = 0;
    for (const unsigned char byte : utf8) {
        if ((byte & 0xC0) == 0x80) continue;  // continuation byte
        units += byte >= 0xF0 ? 2 : 1;        // four-byte sequences are surrogate pairs
    }
    return units;
}

}  // namespace game
