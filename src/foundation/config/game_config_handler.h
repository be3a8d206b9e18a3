#pragma once

#include <memory>
#include <string>

#include "foundation/config/config_resolver.h"
#include "foundation/config/config_sources.h"

namespace game::TrevikGames::Core {

/// A facade over one resolver for the domain "GameConfig", whose defaults load from the resource
/// "resources/GameConfig" on first use. Overrides make a runtime source for their domain the first time.
class GameConfigHandler {
public:
    static constexpr const char* GameDomain = "GameConfig";

    static void AddDomain(const std::string& domain, std::shared_ptr<IConfigSource> fallback);
    template <class T>
    static void RegisterConverter(std::shared_ptr<IConfigConverter<T>> converter) {
        Resolver().RegisterConverter<T>(std::move(converter));
    }
    template <class T>
    static bool TryResolve(const std::string& key, T& value) {
        return Resolver().TryResolve(key, value);
    }
    template <class T>
    static bool TryResolve(const std::string& domain, const std::string& key, T& value) {
        return Resolver().TryResolve(domain, key, value);
    }
    static void SetOverride(const std::string& key, const std::string& value);
    static void SetOverride(const std::string& domain, const std::string& key, const std::string& value);

    static ConfigResolver& Resolver();

private:
    static void EnsureRuntimeSource(const std::string& domain);
};

}  // namespace game::TrevikGames::Core
