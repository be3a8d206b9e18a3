/*
 * Serves raw configuration texts from written values, fetched values and authored defaults. The
 * first two search a hash map through shared helpers; the authored layer scans its list in order,
 * so with two entries for one key the earlier one answers. A lookup returns false on a miss, which
 * keeps a stored empty text distinct from an absent key.
 */
#include "foundation/config/config_sources.h"

namespace game::TrevikGames::Core {

namespace {
std::vector<std::string> KeysOf(const ConfigMap& map) {
    std::vector<std::string> keys;
    keys.reserve(map.size());
    for (const auto& [key, value] : map)
        keys.push_back(key);
    return keys;
}
// A miss leaves `raw` as the caller passed it, unlike the authored source, which clears it first.
bool Lookup(const ConfigMap& map, const std::string& key, std::string& raw) {
    const auto found = map.find(key);
    if (found == map.end()) return false;
    raw = found->second;
    return true;
}
}  // namespace

std::vector<std::string> RuntimeSource::Keys() const {
    return KeysOf(_sources);
}
bool RuntimeSource::TryGetRaw(const std::string& key, std::string& raw) const {
    return Lookup(_sources, key, raw);
}

std::vector<std::string> RemoteSource::Keys() const {
    return _sources ? KeysOf(*_sources) : std::vector<std::string>{};
}
bool RemoteSource::TryGetRaw(const std::string& key, std::string& raw) const {
    // A null map acts as an empty one: it lists no keys and finds nothing.
    return _sources && Lookup(*_sources, key, raw);
}

void FallbackSource::FallbackEntry::Describe(engine::Class<FallbackEntry>& type) {
    type.Field("_key", &FallbackEntry::_key)
        .Field("_value", &FallbackEntry::_value)
        .Field("_remotePath", &FallbackEntry::_remotePath);
}

void FallbackSource::Describe(engine::Class<FallbackSource>& type) {
    type.Field("_entries", &FallbackSource::_entries);
}

std::vector<std::string> FallbackSource::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(_entries.size());
    for (const auto& entry : _entries)
        keys.push_back(entry._key);
    return keys;
}

bool FallbackSource::TryGetRaw(const std::string& key, std::string& raw) const {
    raw.clear();
    for (const auto& entry : _entries) {
        if (entry._key == key) {
            raw = entry._value;
            return true;
        }
    }
    return false;
}

// True means the key has an entry, not that a path was authored: an entry with an empty remote
// path still returns true, so callers must also check `path`.
bool FallbackSource::TryGetPath(const std::string& key, std::string& path) const {
    path.clear();
    for (const auto& entry : _entries) {
        if (entry._key == key) {
            path = entry._remotePath;
            return true;
        }
    }
    return false;
}

}  // namespace game::TrevikGames::Core
