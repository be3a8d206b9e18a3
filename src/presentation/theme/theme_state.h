#pragma once

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "presentation/theme/theme_layers.h"

namespace game::Ostrany::OstraFlexTheme {

/// Resolves tokens through layers, highest priority first, and caches each (token, type) answer, misses included,
/// until the next invalidation. The theme engine replaces its state at every variant switch instead of clearing it
/// entry by entry.
class ThemeState {
public:
    struct CacheEntry {
        uint32_t Version = 0;
        std::any Value;  // empty for a miss
        int32_t LayerIndex = -1;
        bool Has = false;
    };

    explicit ThemeState(std::span<const std::shared_ptr<IThemeLayer>> layers) { SetLayers(layers); }

    int LayerCount() const { return static_cast<int>(_layers.size()); }
    /// Copies the non-empty layers in order and starts with an empty cache.
    void SetLayers(std::span<const std::shared_ptr<IThemeLayer>> layers);
    void Invalidate();
    /// Drops every cached answer for this token, of any type; the version stays.
    void InvalidateToken(const ThemeToken* token);

    template <class T>
    bool TryResolve(const ThemeToken* token, T& value) {
        int layer;
        return TryResolveWithSource(token, value, layer);
    }
    /// `layerIndex` is the answering layer's place (0 first), -1 when nothing answers.
    template <class T>
    bool TryResolveWithSource(const ThemeToken* token, T& value, int& layerIndex) {
        const std::any* held = Resolve(token, typeid(T), layerIndex);
        value = held ? std::any_cast<T>(*held) : T{};
        return held != nullptr;
    }
    template <class T>
    T GetOrDefault(const ThemeToken* token, T fallback) {
        T value;
        return TryResolve(token, value) ? value : fallback;
    }
    /// Resolves each token as T into `results` (overwriting); true when at least one resolved. Null `tokens` or
    /// `results` gives false.
    template <class T>
    bool TryResolveMany(const std::vector<const ThemeToken*>* tokens, std::map<const ThemeToken*, T>* results,
                        bool clearResults) {
        if (!results) return false;
        if (clearResults) results->clear();
        if (!tokens) return false;
        bool any = false;
        for (const ThemeToken* token : *tokens) {
            T value;
            if (!TryResolve(token, value)) continue;
            results->insert_or_assign(token, value);
            any = true;
        }
        return any;
    }

private:
    /// The cached or freshly resolved value, or null for a miss.
    const std::any* Resolve(const ThemeToken* token, std::type_index type, int& layerIndex);

    std::vector<std::shared_ptr<IThemeLayer>> _layers;
    std::unordered_map<TokenTypeKey, CacheEntry, TokenTypeKeyHash> _cache;
    std::vector<TokenTypeKey> _tmpRemoveKeys;  // reused by InvalidateToken
    uint32_t _version = 0;                     // wraps
};

}  // namespace game::Ostrany::OstraFlexTheme
