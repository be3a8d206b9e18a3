/*
 * Keeps the run's theme engine: the current variant, the layers that values are resolved from, and
 * the binders watching each token. Values reach binders by push: when they register, when their
 * token is overridden, and for all watched tokens when the variant changes. A push hands over the
 * current state, and the binder resolves its own token in it. Binders are held as raw pointers, so
 * whoever registers one must unregister it before it dies. Until OnCreate has run, Instance does
 * not find the engine and there is no state to push.
 */
#include "presentation/theme/theme_engine.h"

#include <algorithm>

#include "engine/content/resource_path.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/run.h"
#include "engine/registry/registry.h"

namespace game::Ostrany::OstraFlexTheme {
namespace {

// A handle, so the instance reads as gone once its component is destroyed.
struct LiveThemeEngine {
    engine::Handle<ThemeEngine> engine;
};

}  // namespace

void ThemeEngine::Describe(engine::Class<ThemeEngine>& type) {
    type.Field("_defaultVariant", &ThemeEngine::_defaultVariant);
}

ThemeEngine::ThemeEngine()
    : _runtime(std::make_shared<RuntimeOverrideLayer>()), _remote(std::make_shared<RemoteOverrideLayer>()) {}

ThemeEngine::ThemeEngine(std::shared_ptr<const ThemeVariantSO> defaultVariant) : ThemeEngine() {
    _givenDefault = std::move(defaultVariant);
}

ThemeEngine* ThemeEngine::Instance() {
    engine::Run* run = engine::Run::TryCurrent();
    return run ? run->Statics().Get<LiveThemeEngine>().engine.Get() : nullptr;
}

void ThemeEngine::OnCreate() {
    auto& live = engine::PerRun<LiveThemeEngine>();
    // A second engine destroys its whole object and returns before building any layers, so the
    // first one stays the instance and keeps its watchers.
    if (live.engine && live.engine.Get() != this) {
        engine::Run::Current().GetWorld().Destroy(GetObject());
        return;
    }
    live.engine = engine::Handle<ThemeEngine>(this);
    engine::Run::Current().GetWorld().DontDestroyOnLoad(GetObject().Root());
    // A variant given in code wins over the authored one.
    _currentVariant = _givenDefault ? _givenDefault : _defaultVariant.Get();
    RebuildLayers();
}

const std::string& ThemeEngine::CurrentTheme() const {
    static const std::string kNone;
    return _currentVariant ? _currentVariant->ThemeId() : kNone;
}

bool ThemeEngine::IsTheme(std::string_view themeId) const {
    return _currentVariant && _currentVariant->ThemeId() == themeId;
}

void ThemeEngine::SetVariant(std::shared_ptr<const ThemeVariantSO> variant) {
    // Variants are compared by identity: another object with the same theme id still counts as a
    // change.
    if (!variant || variant == _currentVariant) return;
    _currentVariant = std::move(variant);
    // Must come before the broadcast, or binders would resolve against the old variant.
    RebuildLayers();
    BroadcastAll();
}

// The runtime and remote layers are the same objects every time, so their overrides outlast a
// change of variant. The state is made anew, which drops answers cached for the old variant.
void ThemeEngine::RebuildLayers() {
    _layers.clear();
    _layers.push_back(_runtime);
    _layers.push_back(_remote);
    _layers.push_back(std::make_shared<VariantAssetLayer>(_currentVariant));
    _state = std::make_unique<ThemeState>(_layers);
}

void ThemeEngine::Overridden(const ThemeToken* token) {
    // Without this, a binder whose token was resolved before would be handed the cached answer.
    if (_state) _state->InvalidateToken(token);
    Notify(token);
}

void ThemeEngine::Register(const ThemeToken* token, IThemeBinder* binder) {
    if (!binder || !token) return;
    auto [found, fresh] = _watchers.try_emplace(token);
    // An entry stays in `_watchers` even when its last binder leaves, so a token is listed once
    // and keeps its place: register A, then B, remove A and add it again, and the order is still
    // A, B.
    if (fresh) _watchOrder.push_back(token);
    if (std::find(found->second.begin(), found->second.end(), binder) == found->second.end())
        found->second.push_back(binder);
    // Comes last so that a binder that unregisters itself during the push is really removed.
    // Registering twice adds no second entry but pushes again.
    PushToBinder(token, binder);
}

void ThemeEngine::Unregister(const ThemeToken* token, IThemeBinder* binder) {
    if (!binder || !token) return;
    if (auto found = _watchers.find(token); found != _watchers.end()) std::erase(found->second, binder);
}

bool ThemeEngine::IsRegistered(const ThemeToken* token, const IThemeBinder* binder) const {
    const auto found = _watchers.find(token);
    return found != _watchers.end() &&
           std::find(found->second.begin(), found->second.end(), binder) != found->second.end();
}

void ThemeEngine::Notify(const ThemeToken* token) {
    if (!token) return;
    const auto found = _watchers.find(token);
    if (found == _watchers.end()) return;
    // A push may register or unregister binders, so the loop runs over a copy and checks each one
    // again first. If the first binder's push removes and frees the second, IsRegistered only
    // compares the pointer and the second is skipped.
    const std::vector<IThemeBinder*> binders = found->second;
    for (IThemeBinder* binder : binders)
        if (IsRegistered(token, binder)) PushToBinder(token, binder);
}

void ThemeEngine::BroadcastAll() {
    // A token first watched during the broadcast is not in this copy, but Register has already
    // pushed its value.
    const std::vector<const ThemeToken*> tokens = _watchOrder;
    for (const ThemeToken* token : tokens)
        Notify(token);
}

void ThemeEngine::PushToBinder(const ThemeToken*, IThemeBinder* binder) {
    // Accept is asked at every push, so a binder that refuses stays registered and can take a
    // later push.
    if (binder->Accept()) binder->ApplyFromState(_state.get());
}

std::shared_ptr<const ThemeVariantSO> LoadThemeVariant(std::string_view themeId) {
    // The id becomes part of a path, so separators, colons and ".." are refused anywhere in it:
    // "pumpkin" loads "Themes/pumpkin", while "a/b" and "a..b" give null. SetVariant ignores null,
    // so the result can be passed straight to it.
    const bool separator = themeId.find_first_of("/\\:") != std::string_view::npos;
    if (themeId.empty() || separator || themeId.find("..") != std::string_view::npos ||
        !engine::IsSafeResourceName(themeId)) {
        engine::Log::Warning("Theme id \"{}\" names no theme; keeping the current one", themeId);
        return nullptr;
    }
    return engine::LoadDataAsset<ThemeVariantSO>("Themes/" + std::string(themeId));
}

}  // namespace game::Ostrany::OstraFlexTheme
