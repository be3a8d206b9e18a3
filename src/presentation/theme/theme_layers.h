#pragma once

#include <any>
#include <memory>
#include <typeindex>
#include <unordered_map>

#include "presentation/theme/theme_datum.h"
#include "presentation/theme/theme_token.h"

namespace game::Ostrany::OstraFlexTheme {

class ThemeVariantSO;

/// A (token, requested type) pair: the key of override stores and of the resolver's cache. Tokens are compared by
/// identity; they are assets kept for the whole run, so their addresses stay valid as keys.
struct TokenTypeKey {
    const ThemeToken* token = nullptr;
    std::type_index type = typeid(void);
    bool operator==(const TokenTypeKey&) const = default;
};
struct TokenTypeKeyHash {
    size_t operator()(const TokenTypeKey& key) const {
        return std::hash<const void*>()(key.token) * 31u + key.type.hash_code();
    }
};

/// One source of theme values. `TryGet<T>` is the typed face of the type-erased lookup.
class IThemeLayer {
public:
    virtual ~IThemeLayer() = default;
    virtual bool TryGetAny(const ThemeToken* token, std::type_index requested, std::any& value) const = 0;
    template <class T>
    bool TryGet(const ThemeToken* token, T& value) const {
        std::any held;
        if (!TryGetAny(token, typeid(T), held)) {
            value = T{};
            return false;
        }
        value = std::any_cast<T>(held);
        return true;
    }
};

/// Values set by code for a (token, type) pair, as the remote configuration asks.
class RemoteOverrideLayer : public IThemeLayer {
public:
    /// Replaces the pair's earlier value. An empty reference is stored too, but reads as absent.
    template <class T>
    void Set(const ThemeToken* token, const T& value) {
        if (!token) return;
        bool absent = false;
        if constexpr (detail::kIsReference<T>) absent = value == nullptr;
        _store[{token, typeid(T)}] = Stored{value, absent};
    }
    bool TryGetAny(const ThemeToken* token, std::type_index requested, std::any& value) const override;

private:
    struct Stored {
        std::any value;
        bool absent = false;
    };
    std::unordered_map<TokenTypeKey, Stored, TokenTypeKeyHash> _store;
};

/// The separate store that outranks the remote one; set by the game at run time.
class RuntimeOverrideLayer : public RemoteOverrideLayer {};

/// Answers from a variant asset.
class VariantAssetLayer : public IThemeLayer {
public:
    explicit VariantAssetLayer(std::shared_ptr<const ThemeVariantSO> variant) : _variant(std::move(variant)) {}
    bool TryGetAny(const ThemeToken* token, std::type_index requested, std::any& value) const override;

private:
    std::shared_ptr<const ThemeVariantSO> _variant;
};

}  // namespace game::Ostrany::OstraFlexTheme
