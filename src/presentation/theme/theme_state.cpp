/*
 * Looks a token up in the layers in order and remembers the outcome per token and requested type.
 * A cached entry counts only while its version equals the current one; replacing the layers or
 * invalidating everything raises that version and empties the cache.
 */
#include "presentation/theme/theme_state.h"

namespace game::Ostrany::OstraFlexTheme {

void ThemeState::SetLayers(std::span<const std::shared_ptr<IThemeLayer>> layers) {
    _layers.clear();
    for (const auto& layer : layers)
        if (layer) _layers.push_back(layer);
    Invalidate();
}

void ThemeState::Invalidate() {
    ++_version;
    _cache.clear();
}

void ThemeState::InvalidateToken(const ThemeToken* token) {
    if (!token || _cache.empty()) return;
    // Keys are gathered first, since erasing an entry during the range-for would invalidate the
    // iterator in use.
    for (const auto& [key, entry] : _cache)
        if (key.token == token) _tmpRemoveKeys.push_back(key);
    for (const TokenTypeKey& key : _tmpRemoveKeys)
        _cache.erase(key);
    _tmpRemoveKeys.clear();
}

const std::any* ThemeState::Resolve(const ThemeToken* token, std::type_index type, int& layerIndex) {
    layerIndex = -1;
    if (!token || _layers.empty()) return nullptr;
    const TokenTypeKey key{token, type};
    if (const auto found = _cache.find(key); found != _cache.end() && found->second.Version == _version) {
        if (!found->second.Has) return nullptr;
        layerIndex = found->second.LayerIndex;
        return &found->second.Value;
    }
    for (size_t i = 0; i < _layers.size(); ++i) {
        std::any value;
        if (!_layers[i] || !_layers[i]->TryGetAny(token, type, value)) continue;
        CacheEntry& entry = _cache[key] = CacheEntry{_version, std::move(value), static_cast<int32_t>(i), true};
        layerIndex = entry.LayerIndex;
        return &entry.Value;
    }
    // The miss is cached too, so a value added to a layer later stays unseen until an
    // invalidation.
    _cache[key] = CacheEntry{_version, {}, -1, false};
    return nullptr;
}

}  // namespace game::Ostrany::OstraFlexTheme
