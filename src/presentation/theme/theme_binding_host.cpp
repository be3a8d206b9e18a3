/*
 * Links a component's list of bindings to the live theme engine. Enabling walks the list in order
 * and registers each binding under its token, and registering at once pushes the current value to
 * a binding that accepts; disabling or destroying takes the bindings out again. The engine keeps
 * raw pointers to them, so they must be unregistered before this host frees them.
 */
#include "presentation/theme/theme_binding_host.h"

#include "engine/registry/registry.h"
#include "presentation/theme/theme_engine.h"

namespace game::Ostrany::OstraFlexTheme {

void BindingBase::Describe(engine::Class<BindingBase>& type) {
    type.Field("_token", &BindingBase::_token).Field("_accept", &BindingBase::_accept);
}

const ThemeToken* BindingBase::Token() const {
    // A token set in code wins over the authored one. A loaded token is kept; a load that gives
    // null is tried again at the next call.
    if (!_resolved && !_token.Empty()) _resolved = _token.Get();
    return _resolved.get();
}

void ThemeBindingHost::Describe(engine::Class<ThemeBindingHost>& type) {
    type.Field("_bindings", &ThemeBindingHost::_bindings);
}

BindingBase& ThemeBindingHost::Add(std::unique_ptr<BindingBase> binding) {
    _bindings.push_back(std::move(binding));
    return *_bindings.back();
}

void ThemeBindingHost::OnEnable() {
    ThemeEngine* engine = ThemeEngine::Instance();
    if (!engine) return;
    const engine::Handle<ThemeBindingHost> self(this);
    const uint32_t disables = _disables;
    // By index: a push may run code that adds bindings to this host.
    for (size_t i = 0; i < _bindings.size(); ++i) {
        BindingBase* binding = _bindings[i].get();
        if (!binding || !binding->Token()) continue;
        // Must come before Register: the push inside it may already ask for the owner to find a
        // default target.
        binding->SetOwner(engine::Handle<engine::Component>(this));
        engine->Register(binding->Token(), binding);
        // The push may have destroyed this host, so `self` is tested before `_disables` is read. A
        // count is compared, not a flag, so a disable followed by a new enable within one push
        // also ends this outer loop.
        if (!self || _disables != disables || ThemeEngine::Instance() != engine) return;
    }
}

void ThemeBindingHost::OnDisable() {
    ++_disables;
    UnregisterAll();
}

void ThemeBindingHost::OnDestroy() {
    // A host destroyed while registered (its engine replaced meanwhile, say) must not leave binders behind.
    UnregisterAll();
}

void ThemeBindingHost::UnregisterAll() {
    ThemeEngine* engine = ThemeEngine::Instance();
    if (!engine) return;
    for (const auto& binding : _bindings)
        if (binding && binding->Token()) engine->Unregister(binding->Token(), binding.get());
}

}  // namespace game::Ostrany::OstraFlexTheme
