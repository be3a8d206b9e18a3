/*
 * Connects the game's feature switches, theme tests and character tables to their sources.
 * InitConfig sets up one resolver per run and registers the fallback values; a later callback may
 * add remote values under the same domain. The skin-piece tests read through that resolver, so
 * they give false until it exists. The theme tests ask the theme engine instead, and the Halloween
 * tests are the theme tests with a fixed id. The character tables stand apart: they are looked up
 * by a combined text key and can be written out as JSON.
 */
#include "gameplay/skins/game_config.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "analytics/firebase/firebase_remote_config_helper.h"
#include "analytics/session/remove_config_generic.h"
#include "engine/core/log.h"
#include "engine/core/run.h"
#include "engine/text/json.h"
#include "foundation/config/config_sources.h"
#include "foundation/constants/const.h"
#include "gameplay/profile/user.h"
#include "presentation/theme/theme_engine.h"

namespace game {

using TrevikGames::Core::ConfigMap;
using TrevikGames::Core::ConfigResolver;
using TrevikGames::Core::IConfigSource;
using TrevikGames::Core::IRemoteMapped;
using TrevikGames::Core::RemoteSource;

namespace {
// Held per run, so a new run starts with a null resolver and needs its own InitConfig.
struct ConfigState {
    std::unique_ptr<ConfigResolver> resolver;
};
}  // namespace

void GameConfig::InitConfig(const std::string& domain, const std::shared_ptr<IConfigSource>& fallback) {
    auto& state = engine::PerRun<ConfigState>();
    if (!state.resolver) state.resolver = std::make_unique<ConfigResolver>();
    if (!fallback) return;
    state.resolver->RegisterSource(domain, fallback);
    if (!dynamic_cast<IRemoteMapped*>(fallback.get())) return;  // no remote names: no remote layer
    // The lambda holds `domain` and `fallback` by value because it may run after InitConfig has
    // returned. Run and resolver are looked up again inside it for the same reason: either may be
    // gone by then.
    FirebaseRemoteConfigHelper::CheckAndHandleFetchConfig([domain, fallback](engine::Component*, bool success) {
        if (!success) return;
        auto* run = engine::Run::TryCurrent();
        if (!run) return;
        auto& current = engine::PerRun<ConfigState>();
        if (!current.resolver) return;
        const auto* mapped = dynamic_cast<IRemoteMapped*>(fallback.get());
        ConfigMap values;
        for (const std::string& key : fallback->Keys()) {
            std::string path;
            // A key is passed over when it is a repeat of one already taken or has no remote name.
            if (values.contains(key) || !mapped->TryGetPath(key, path) || path.empty()) continue;
            // The empty default makes an unset remote value look the same as an empty one; both
            // leave the fallback's text in force.
            std::string remote = FirebaseRemoteConfigHelper::GetString(path, "");
            if (!remote.empty()) values.emplace(key, std::move(remote));
        }
        if (values.empty()) return;
        current.resolver->RegisterSource(domain, std::make_shared<RemoteSource>(std::move(values)));
    });
}

void GameConfig::SetOverride(const std::string& domain, const std::string& key, const std::string& value) {
    // Before InitConfig there is no resolver and the override is dropped silently.
    if (ConfigResolver* resolver = Resolver()) resolver->SetOverride(domain, key, value);
}

ConfigResolver* GameConfig::Resolver() {
    return engine::PerRun<ConfigState>().resolver.get();
}

bool SkinPieceConfig::IsEnable() {
    bool on = false;
    // A switch that cannot be resolved counts as off, the same as one that is set to false.
    return GameConfig::TryResolve(Const::Update_0102xx, Const::SkinPiece, on) && on;
}

bool SkinPieceConfig::IsRemain() {
    return User::GetItemAmount(Const::SkinIndex) < Const::MaxMetaSkin && IsEnable();
}

std::optional<std::string> ThemeConfig::CurrentTheme() {
    using Ostrany::OstraFlexTheme::ThemeEngine;
    if (const ThemeEngine* engine = ThemeEngine::Instance()) return engine->CurrentTheme();
    return std::nullopt;
}

bool ThemeConfig::IsTheme(const std::string& theme) {
    const auto current = CurrentTheme();
    // With no theme engine the optional is empty, so no id matches, not even an empty one.
    return current && *current == theme;
}

bool ThemeConfig::IsSkinAvailable(const std::string& theme) {
    // The remote setting is read only once the theme matches; it can turn the skin off but cannot
    // offer it under another theme.
    return IsTheme(theme) && RemoveConfigGeneric::GetValue<bool>("theme_game_setting", "toggle_new_skin", true);
}

bool HalloweenConfig::IsHalloweenTheme() {
    return ThemeConfig::IsTheme(Const::HalloweenTheme);
}

bool HalloweenConfig::IsHalloweenSkinAvailable() {
    return ThemeConfig::IsSkinAvailable(Const::HalloweenTheme);
}

void CharactersConfig::Describe(engine::Class<CharactersConfig>& type) {
    type.Field("_playerConfigs", &CharactersConfig::_playerConfigs)
        .Field("_defaultEnemyConfigs", &CharactersConfig::_defaultEnemyConfigs)
        .Field("_hide1Configs", &CharactersConfig::_hide1Configs)
        .Field("_hide2Configs", &CharactersConfig::_hide2Configs);
}

// Splits at the first dash only, so "player-a-b" looks up "a-b" in the player table. Without a
// dash the whole key is the table name and the entry is the empty text.
float CharactersConfig::GetValue(const std::string& key) const {
    const size_t dash = key.find('-');
    const std::string table = key.substr(0, dash);
    const std::string entry = dash == std::string::npos ? std::string() : key.substr(dash + 1);
    const engine::OrderedMap<std::string, float>* chosen = nullptr;
    if (table == "player") chosen = &_playerConfigs;
    if (table == "default") chosen = &_defaultEnemyConfigs;
    if (table == "hide1") chosen = &_hide1Configs;
    if (table == "hide2") chosen = &_hide2Configs;
    // An unknown table returns 0 without a log line, unlike a missing entry in a known table.
    if (!chosen) return 0.0f;
    if (const float* value = chosen->Find(entry)) return *value;
    engine::Log::Error("[CharactersConfig] The table \"{}\" has no entry \"{}\"", table, entry);
    return 0.0f;
}

// The four writers pass the same table names that GetValue accepts; the name also forms the file
// name, here "playerConfig.json".
void CharactersConfig::PlayerToJson() const {
    WriteTable("player", _playerConfigs);
}
void CharactersConfig::DefaultEnemyToJson() const {
    WriteTable("default", _defaultEnemyConfigs);
}
void CharactersConfig::Hide1ToJson() const {
    WriteTable("hide1", _hide1Configs);
}
void CharactersConfig::Hide2ToJson() const {
    WriteTable("hide2", _hide2Configs);
}

void CharactersConfig::WriteTable(const std::string& key, const engine::OrderedMap<std::string, float>& table) const {
    const std::filesystem::path folder = engine::Run::Current().Options().dataDir / "CharactersConfig";
    std::error_code error;
    // The error code keeps a failure from throwing. It is not examined here: without the folder
    // the stream below cannot open, and that is what gets logged.
    std::filesystem::create_directories(folder, error);
    // Starting from an object makes an empty table come out as {} and not as null.
    engine::Json json = engine::Json::object();
    for (const auto& [name, value] : table)
        json[name] = value;
    std::ofstream out(folder / (key + "Config.json"), std::ios::binary | std::ios::trunc);
    out << engine::WriteJson(json, 2);
    if (!out) engine::Log::Error("[CharactersConfig] Cannot write {}", (folder / (key + "Config.json")).string());
}

}  // namespace game
