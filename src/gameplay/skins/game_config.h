#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/content/data_asset.h"
#include "engine/registry/ordered_map.h"
#include "engine/registry/registry.h"
#include "foundation/config/config_resolver.h"
#include "foundation/config/config_source.h"
#include "foundation/registry/singleton_scriptable_object.h"

namespace game {

/// The feature switches that remote configuration can turn, in domain "Update_1.2.x": "skin_piece",
/// "santa_skin", "booster_pack_lv7" (bools) and "enemy_config" (JSON text). Start-up calls InitConfig once with
/// the fallback asset "resources/Update_0102xx"; once the remote fetch has succeeded, the remote values of the
/// fallback's keys (those that are not empty) form a layer above it.
class GameConfig {
public:
    /// Makes the resolver on the first call (later calls reuse it) and registers `fallback` for `domain`; when the
    /// fallback names remote values, arranges the remote layer for when the fetch is over.
    static void InitConfig(const std::string& domain,
                           const std::shared_ptr<TrevikGames::Core::IConfigSource>& fallback);
    /// False (value at T's default) before InitConfig, or when no source of the domain has a text for the key
    /// that converts to T.
    template <class T>
    static bool TryResolve(const std::string& domain, const std::string& key, T& value) {
        value = T{};
        TrevikGames::Core::ConfigResolver* resolver = Resolver();
        return resolver && resolver->TryResolve(domain, key, value);
    }
    /// A runtime override (the domain needs a runtime source; nothing in the game writes one).
    static void SetOverride(const std::string& domain, const std::string& key, const std::string& value);
    /// The run's resolver, null before InitConfig.
    static TrevikGames::Core::ConfigResolver* Resolver();
};

/// The skin-piece route.
class SkinPieceConfig {
public:
    /// "skin_piece" resolves and is true.
    static bool IsEnable();
    /// Skins are left to assemble ("skin_index" below 5) and the route is on.
    static bool IsRemain();
};

/// Theme tests against the run's theme engine.
class ThemeConfig {
public:
    /// The current theme's id, or nothing when there is no theme engine.
    static std::optional<std::string> CurrentTheme();

    /// The theme engine exists and its current theme is `theme`.
    static bool IsTheme(const std::string& theme);
    /// IsTheme and field "toggle_new_skin" of remote JSON value "theme_game_setting" (default true).
    static bool IsSkinAvailable(const std::string& theme);
};

class HalloweenConfig {
public:
    static bool IsHalloweenTheme();
    static bool IsHalloweenSkinAvailable();
};

/// Editable per-character tables that no code of the game reads; kept for the designers' tools.
class CharactersConfig : public engine::DataAsset, public SingletonScriptableObject<CharactersConfig> {
public:
    static void Describe(engine::Class<CharactersConfig>& type);

    /// "table-entry": the table "player", "default", "hide1" or "hide2" (any other gives 0); a missing entry is
    /// logged as an error and reads 0.
    float GetValue(const std::string& key) const;
    /// Writes one table as indented JSON to "<data folder>/CharactersConfig/<table>Config.json".
    void PlayerToJson() const;
    void DefaultEnemyToJson() const;
    void Hide1ToJson() const;
    void Hide2ToJson() const;

    engine::OrderedMap<std::string, float> _playerConfigs;
    engine::OrderedMap<std::string, float> _defaultEnemyConfigs;
    engine::OrderedMap<std::string, float> _hide1Configs;
    engine::OrderedMap<std::string, float> _hide2Configs;

private:
    void WriteTable(const std::string& key, const engine::OrderedMap<std::string, float>& table) const;
};

}  // namespace game
