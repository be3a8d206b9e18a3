#pragma once

#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/content/data_asset.h"
#include "engine/registry/asset_ref.h"
#include "presentation/theme/theme_datum.h"
#include "presentation/theme/theme_token.h"

namespace engine {
template <class T>
class Class;
}

namespace game::Ostrany::OstraFlexTheme {

/// One theme: a table from tokens to typed values, authored as a data asset ("Themes/halloween").
class ThemeVariantSO : public engine::DataAsset {
public:
    /// One authored row. The token is authored as the token asset's resource name.
    class Entry {
    public:
        static void Describe(engine::Class<Entry>& type);
        Entry() = default;
        Entry(std::shared_ptr<const ThemeToken> token, std::shared_ptr<ThemeDatum> datum)
            : _resolved(std::move(token)), _datum(std::move(datum)) {}

        /// Null when the entry names no token or its asset is missing.
        const ThemeToken* Token() const;
        const std::shared_ptr<ThemeDatum>& Datum() const { return _datum; }

    private:
        engine::AssetRef<ThemeToken> _token;
        mutable std::shared_ptr<const ThemeToken> _resolved;
        std::shared_ptr<ThemeDatum> _datum;
    };

    static void Describe(engine::Class<ThemeVariantSO>& type);
    ThemeVariantSO() = default;
    /// A variant made in code; assets author the id.
    explicit ThemeVariantSO(std::string themeId) : _themeId(std::move(themeId)) {}

    const std::string& ThemeId() const { return _themeId; }
    std::span<const Entry> Items() const { return _items; }

    template <class T>
    bool TryGet(const ThemeToken* token, T& value) const {
        const std::shared_ptr<ThemeDatum> datum = GetDatum(token);
        if (!datum) {
            value = T{};
            return false;
        }
        return datum->TryGet(value);
    }
    bool TryGetAny(const ThemeToken* token, std::type_index requested, std::any& value) const;
    /// The datum mapped to the token, or null.
    std::shared_ptr<ThemeDatum> GetDatum(const ThemeToken* token) const;
    /// Replaces the first row of this token in place, or appends one, and maps the token to `datum`. It does not
    /// tell the theme engine: bindings see the change only at their next push.
    void SetDatum(const std::shared_ptr<const ThemeToken>& token, std::shared_ptr<ThemeDatum> datum);
    /// Sets the token's value (in its current datum, or a new one); false when the value fits no kind, which also
    /// empties that datum.
    template <class T>
    bool SetValue(const std::shared_ptr<const ThemeToken>& token, const T& value) {
        if (!token) return false;
        std::shared_ptr<ThemeDatum> datum = GetDatum(token.get());
        if (!datum) datum = std::make_shared<ThemeDatum>();
        if (!datum->Set(value)) return false;
        SetDatum(token, std::move(datum));
        return true;
    }
    /// Appends an empty row (for authoring tools). The token map is not rebuilt, so the row is not seen.
    void Add() { _items.emplace_back(); }

private:
    void RebuildMap() const;
    void EnsureMapBuilt() const;

    std::string _themeId = "Default";
    std::vector<Entry> _items;
    // Built from the rows on first need; the later of two rows for one token wins.
    mutable std::unique_ptr<std::unordered_map<const ThemeToken*, std::shared_ptr<ThemeDatum>>> _map;
};

}  // namespace game::Ostrany::OstraFlexTheme
