/*
 * Describes the authored rows of a theme and answers lookups from a map built out of them. The map
 * is made on the first lookup or edit; after that, SetDatum keeps rows and map in step.
 */
#include "presentation/theme/theme_variant_so.h"

#include "engine/registry/registry.h"

namespace game::Ostrany::OstraFlexTheme {

void ThemeDatum::Describe(engine::Class<ThemeDatum>& type) {
    type.Field("_value", &ThemeDatum::_value);
}

void ThemeVariantSO::Entry::Describe(engine::Class<Entry>& type) {
    type.Field("_token", &Entry::_token).Field("_datum", &Entry::_datum);
}

const ThemeToken* ThemeVariantSO::Entry::Token() const {
    // The asset is held once found, so later calls return the same address that the map uses as
    // key. A row made in code starts with the token resolved and never reads the reference.
    if (!_resolved && !_token.Empty()) _resolved = _token.Get();
    return _resolved.get();
}

void ThemeVariantSO::Describe(engine::Class<ThemeVariantSO>& type) {
    type.Field("_themeId", &ThemeVariantSO::_themeId).Field("_items", &ThemeVariantSO::_items);
}

void ThemeVariantSO::RebuildMap() const {
    if (_map) {
        _map->clear();
    } else {
        _map = std::make_unique<std::unordered_map<const ThemeToken*, std::shared_ptr<ThemeDatum>>>();
    }
    // Rows without a token are skipped, while a row with a token but no datum maps it to null,
    // which lookups report as a miss.
    for (const Entry& entry : _items)
        if (const ThemeToken* token = entry.Token()) (*_map)[token] = entry.Datum();
}

void ThemeVariantSO::EnsureMapBuilt() const {
    if (!_map) RebuildMap();
}

std::shared_ptr<ThemeDatum> ThemeVariantSO::GetDatum(const ThemeToken* token) const {
    if (!token) return nullptr;
    EnsureMapBuilt();
    const auto found = _map->find(token);
    return found == _map->end() ? nullptr : found->second;
}

bool ThemeVariantSO::TryGetAny(const ThemeToken* token, std::type_index requested, std::any& value) const {
    const std::shared_ptr<ThemeDatum> datum = GetDatum(token);
    if (!datum) {
        value.reset();
        return false;
    }
    return datum->TryGetAny(requested, value);
}

void ThemeVariantSO::SetDatum(const std::shared_ptr<const ThemeToken>& token, std::shared_ptr<ThemeDatum> datum) {
    if (!token) return;
    const ThemeToken* key = token.get();
    bool replaced = false;
    for (Entry& entry : _items) {
        if (entry.Token() == key) {
            entry = Entry(token, datum);
            replaced = true;
            break;
        }
    }
    if (!replaced) _items.emplace_back(token, datum);
    // A fresh build would let a later duplicate row win, so the token is assigned again
    // afterwards.
    EnsureMapBuilt();
    (*_map)[key] = std::move(datum);
}

}  // namespace game::Ostrany::OstraFlexTheme
