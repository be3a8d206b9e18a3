#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/content/data_asset.h"
#include "engine/registry/registry.h"
#include "foundation/config/config_source.h"

namespace game::TrevikGames::Core {

using ConfigMap = std::unordered_map<std::string, std::string>;

/// Values written at run time (priority 200). Empty when built.
class RuntimeSource final : public IConfigSource, public IConfigOverridable {
public:
    int Priority() const override { return 200; }
    std::vector<std::string> Keys() const override;
    bool TryGetRaw(const std::string& key, std::string& raw) const override;
    void AddOrReplace(const std::string& key, const std::string& value) override { _sources[key] = value; }

private:
    ConfigMap _sources;
};

/// Fetched remote values by configuration key (priority 100). It shares the map it was given, not a copy: the
/// owner may fill it further.
class RemoteSource final : public IConfigSource {
public:
    explicit RemoteSource(std::shared_ptr<const ConfigMap> sources) : _sources(std::move(sources)) {}
    explicit RemoteSource(ConfigMap sources) : _sources(std::make_shared<const ConfigMap>(std::move(sources))) {}
    int Priority() const override { return 100; }
    std::vector<std::string> Keys() const override;
    bool TryGetRaw(const std::string& key, std::string& raw) const override;

private:
    std::shared_ptr<const ConfigMap> _sources;
};

/// Authored defaults (priority 0), a data asset. Each entry also names the remote value that may replace it. The
/// first entry of a key wins; an empty value counts as present (only text converts it).
class FallbackSource : public engine::DataAsset, public IConfigSource, public IRemoteMapped {
public:
    static void Describe(engine::Class<FallbackSource>& type);

    struct FallbackEntry {
        static void Describe(engine::Class<FallbackEntry>& type);
        std::string _key;
        std::string _value;
        std::string _remotePath;  // may be empty
        const std::string& Key() const { return _key; }
        const std::string& Value() const { return _value; }
        const std::string& RemotePath() const { return _remotePath; }
    };

    FallbackSource() = default;
    explicit FallbackSource(std::vector<FallbackEntry> entries) : _entries(std::move(entries)) {}

    int Priority() const override { return 0; }
    /// Every entry's key in list order, duplicates included.
    std::vector<std::string> Keys() const override;
    bool TryGetRaw(const std::string& key, std::string& raw) const override;
    bool TryGetPath(const std::string& key, std::string& path) const override;
    const std::vector<FallbackEntry>& Entries() const { return _entries; }

protected:
    std::vector<FallbackEntry> _entries;
};

}  // namespace game::TrevikGames::Core
