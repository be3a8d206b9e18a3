/*
 * Answers type-erased lookups for two theme layers, one from overrides keyed by token and type,
 * the other by forwarding to a variant asset.
 */
#include "presentation/theme/theme_layers.h"

#include "presentation/theme/theme_variant_so.h"

namespace game::Ostrany::OstraFlexTheme {

bool RemoteOverrideLayer::TryGetAny(const ThemeToken* token, std::type_index requested, std::any& value) const {
    value.reset();
    if (!token) return false;
    const auto found = _store.find({token, requested});
    // Reporting a stored null reference as a miss lets the resolver go on to lower layers.
    if (found == _store.end() || found->second.absent || std::type_index(found->second.value.type()) != requested)
        return false;
    value = found->second.value;
    return true;
}

bool VariantAssetLayer::TryGetAny(const ThemeToken* token, std::type_index requested, std::any& value) const {
    if (!_variant) {
        value.reset();
        return false;
    }
    return _variant->TryGetAny(token, requested, value);
}

}  // namespace game::Ostrany::OstraFlexTheme
