/*
 * Keeps one resolver per engine run and passes registrations, lookups and overrides to it. The
 * state is built on first access, which also loads the authored defaults.
 */
#include "foundation/config/game_config_handler.h"

#include <set>

#include "engine/core/run.h"

namespace game::TrevikGames::Core {

namespace {
struct HandlerState {
    HandlerState() {
        // Registering here, ahead of any other domain, makes GameDomain the resolver's default. If
        // the asset does not load, the first domain to receive a source takes that role instead.
        if (auto fallback = engine::LoadDataAsset<FallbackSource>("resources/GameConfig"))
            resolver.RegisterSource(GameConfigHandler::GameDomain, fallback);
    }
    ConfigResolver resolver;
    std::set<std::string> _runtimeDomains;
};
HandlerState& State() {
    return engine::PerRun<HandlerState>();
}
}  // namespace

ConfigResolver& GameConfigHandler::Resolver() {
    return State().resolver;
}

void GameConfigHandler::AddDomain(const std::string& domain, std::shared_ptr<IConfigSource> fallback) {
    if (fallback && !detail::TrimBlanks(domain).empty()) Resolver().RegisterSource(domain, std::move(fallback));
}

void GameConfigHandler::SetOverride(const std::string& key, const std::string& value) {
    SetOverride(GameDomain, key, value);
}

void GameConfigHandler::SetOverride(const std::string& domain, const std::string& key, const std::string& value) {
    // The domain needs a writable source before the value is written.
    EnsureRuntimeSource(domain);
    Resolver().SetOverride(domain, key, value);
}

void GameConfigHandler::EnsureRuntimeSource(const std::string& domain) {
    if (detail::TrimBlanks(domain).empty()) return;
    auto& state = State();
    // `insert` reports true once per domain, so later overrides reuse the same source and keep the
    // values already written.
    if (state._runtimeDomains.insert(domain).second)
        state.resolver.RegisterSource(domain, std::make_shared<RuntimeSource>());
}

}  // namespace game::TrevikGames::Core
