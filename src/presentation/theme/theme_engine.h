#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/registry/asset_ref.h"
#include "presentation/theme/theme_binder.h"
#include "presentation/theme/theme_layers.h"
#include "presentation/theme/theme_state.h"
#include "presentation/theme/theme_variant_so.h"

namespace engine {
template <class T>
class Class;
}

namespace game::Ostrany::OstraFlexTheme {

/// The run's theme: the current variant under remote and runtime overrides, and the binders that follow tokens.
/// One lives for the whole run on an object that survives scene loads; a second one removes its own object at
/// creation. Values reach binders only by push: at registration, at a variant switch, and at an override.
class ThemeEngine : public engine::Component {
public:
    static void Describe(engine::Class<ThemeEngine>& type);

    ThemeEngine();
    /// With the variant in force from creation (scenes author it as `_defaultVariant`).
    explicit ThemeEngine(std::shared_ptr<const ThemeVariantSO> defaultVariant);

    /// The live engine, or null before one is created and after it is destroyed.
    static ThemeEngine* Instance();

    /// The current variant's id; empty when no variant was ever set.
    const std::string& CurrentTheme() const;
    /// Exact, case-sensitive comparison with the current variant's id; false without a variant.
    bool IsTheme(std::string_view themeId) const;
    const std::shared_ptr<const ThemeVariantSO>& CurrentVariant() const { return _currentVariant; }

    /// Switches to `variant` and pushes every binder against a fresh cache. Null or the current one does nothing.
    void SetVariant(std::shared_ptr<const ThemeVariantSO> variant);
    template <class T>
    void SetRuntimeOverride(const ThemeToken* token, const T& value) {
        _runtime->Set(token, value);
        Overridden(token);
    }
    template <class T>
    void SetRemoteOverride(const ThemeToken* token, const T& value) {
        _remote->Set(token, value);
        Overridden(token);
    }

    /// Adds the binder to the token's watchers and pushes to it at once (again on a repeated registration).
    void Register(const ThemeToken* token, IThemeBinder* binder);
    void Unregister(const ThemeToken* token, IThemeBinder* binder);
    /// Whether the binder is among the token's watchers.
    bool IsRegistered(const ThemeToken* token, const IThemeBinder* binder) const;

protected:
    void OnCreate() override;

private:
    void RebuildLayers();
    void Overridden(const ThemeToken* token);
    void Notify(const ThemeToken* token);
    void BroadcastAll();
    void PushToBinder(const ThemeToken* token, IThemeBinder* binder);

    engine::AssetRef<ThemeVariantSO> _defaultVariant;
    std::shared_ptr<const ThemeVariantSO> _givenDefault;  // set in code instead of authored
    // A token's list is made at its first registration and kept when it empties. Pushes walk a copy and skip
    // binders removed meanwhile, since a push may enable or disable other binding hosts.
    std::unordered_map<const ThemeToken*, std::vector<IThemeBinder*>> _watchers;
    std::vector<const ThemeToken*> _watchOrder;  // tokens in order of first registration
    std::vector<std::shared_ptr<IThemeLayer>> _layers;
    std::unique_ptr<ThemeState> _state;
    std::shared_ptr<const ThemeVariantSO> _currentVariant;
    std::shared_ptr<RuntimeOverrideLayer> _runtime;
    std::shared_ptr<RemoteOverrideLayer> _remote;
};

/// The variant for a theme id from remote configuration ("halloween" → the asset "Themes/halloween"), or null when
/// there is none. An id that holds a path separator or a ".." part reads as missing: it never reaches outside the
/// themes folder.
std::shared_ptr<const ThemeVariantSO> LoadThemeVariant(std::string_view themeId);

}  // namespace game::Ostrany::OstraFlexTheme
