#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/registry/asset_ref.h"
#include "presentation/theme/theme_binder.h"
#include "presentation/theme/theme_state.h"
#include "presentation/theme/theme_token.h"

namespace engine {
template <class T>
class Class;
}

namespace game::Ostrany::OstraFlexTheme {

class ThemeBindingHost;

/// An authored binding record: a token, whether it accepts pushes, and the host that registered it.
class BindingBase : public IThemeBinder {
public:
    static void Describe(engine::Class<BindingBase>& type);

    const ThemeToken* Token() const override;
    bool Accept() const override { return _accept; }
    /// The host that registered this binding, once it has.
    void SetOwner(engine::Handle<engine::Component> owner) { _owner = owner; }
    engine::Component* Owner() const { return _owner.Get(); }

    void SetToken(std::shared_ptr<const ThemeToken> token) { _resolved = std::move(token); }
    void SetAccept(bool accept) { _accept = accept; }

protected:
    engine::AssetRef<ThemeToken> _token;
    mutable std::shared_ptr<const ThemeToken> _resolved;  // set in code, or loaded from `_token`
    bool _accept = true;
    engine::Handle<engine::Component> _owner;
};

/// A binding of values of type T. It applies a resolved value only when it differs from the one applied last (by
/// value for plain types, by identity for references); the value counts as applied even without a target.
template <class T>
class Binding : public BindingBase {
public:
    void ApplyFromState(ThemeState* state) override {
        const ThemeToken* token = Token();
        T value{};
        if (!state || !token || !state->TryResolve(token, value)) return;
        if (_hasLast && _last == value) return;
        _hasLast = true;
        _last = value;
        ApplyValue(value);
    }

protected:
    virtual void ApplyValue(const T& value) = 0;

private:
    bool _hasLast = false;
    T _last{};
};

/// Registers its bindings with the theme engine while it is enabled, in list order.
class ThemeBindingHost : public engine::Component {
public:
    static void Describe(engine::Class<ThemeBindingHost>& type);

    /// Adds a binding made in code; authored ones come from the scene. Takes effect at the next enable.
    BindingBase& Add(std::unique_ptr<BindingBase> binding);
    template <class B, class... Args>
    B& Add(Args&&... args) {
        return static_cast<B&>(Add(std::make_unique<B>(std::forward<Args>(args)...)));
    }
    const std::vector<std::unique_ptr<BindingBase>>& Bindings() const { return _bindings; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void UnregisterAll();

    std::vector<std::unique_ptr<BindingBase>> _bindings;
    // Counts disables: a binding whose push disables this host ends the enable loop, so the later bindings are
    // not left registered on a disabled host.
    uint32_t _disables = 0;
};

}  // namespace game::Ostrany::OstraFlexTheme
