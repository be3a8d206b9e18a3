#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Component;
}

namespace game {

/// What the analytics services are given at start-up. The app fills it from its settings file and the environment
/// (keys); none of it is committed to the repository, and the keys and the address are never logged. One per run.
struct AnalyticsSettings {
    std::string ingestUrl;     // the event-ingest endpoint; empty: nothing is uploaded
    std::string ingestApiKey;  // sent as X-API-KEY
    std::string appsFlyerDevKey;
    std::string appsFlyerAppId;
    std::string appId = "games.nightlatch";
    std::string appName = "Nightlatch";
    std::string appVersion;                // empty: the engine's version text
    std::optional<bool> developmentBuild;  // none: the foundation's build flag

    static AnalyticsSettings& Current();
};

/// The development-build flag the analytics checks and echoes look at.
bool IsDevelopmentBuild();

/// Readiness and fetch callbacks: (sender, success). The sender is the raising component, or null when the answer
/// was already known.
using BoolHandler = std::function<void(engine::Component* sender, bool success)>;

/// Length in UTF-16 code units, as the services count names: a character outside the basic plane counts two.
std::size_t Utf16Length(std::string_view utf8);

}  // namespace game
