/*
 * Resolves a key within a domain to a value of a requested type. The domain's sources are asked
 * from the highest priority down, their raw text goes through the converter registered for that
 * type, and the first success is cached. Cache entries are per domain, key and type, so one key
 * read as an integer and as a float has two. Failures are not cached, and a new source or an
 * override drops the entries it may affect.
 */
#include "foundation/config/config_resolver.h"

#include <algorithm>
#include <functional>

namespace game::TrevikGames::Core {

namespace {
bool IsBlank(const std::string& text) {
    return detail::TrimBlanks(text).empty();
}
}  // namespace

bool ConverterRegistry::TryConvert(std::type_index type, const std::string& raw, std::any& value) const {
    const auto found = _byType.find(type);
    // False covers both a type without a converter and text that its converter rejects.
    return found != _byType.end() && found->second->TryConvertAny(raw, value);
}

size_t ConfigResolver::CacheKeyHash::operator()(const CacheKey& key) const {
    size_t hash = std::hash<std::string>{}(key.Domain);
    // Multiplying between the parts makes their order count, so swapping domain and key normally
    // gives another hash.
    hash = hash * 31 + std::hash<std::string>{}(key.Key);
    return hash * 31 + key.Type.hash_code();
}

ConfigResolver::ConfigResolver() {
    // Types beyond these four, enums included, resolve only once a converter has been registered
    // for them.
    _registry.Register<int32_t>(std::make_shared<IntConverter>());
    _registry.Register<float>(std::make_shared<FloatConverter>());
    _registry.Register<std::string>(std::make_shared<StringConverter>());
    _registry.Register<bool>(std::make_shared<BoolConverter>());
}

void ConfigResolver::RegisterConverter(std::type_index type, std::shared_ptr<IConfigConverterBase> converter) {
    _registry.Register(type, std::move(converter));
}

void ConfigResolver::RegisterSource(const std::string& domain, std::shared_ptr<IConfigSource> source) {
    if (!source || IsBlank(domain)) return;
    // The first domain registered becomes the default for lookups that name none, and later ones
    // do not replace it.
    if (_defaultDomain.empty()) _defaultDomain = domain;
    auto& sources = _domainSources[domain];
    // Highest priority first; a source of equal priority goes after those already there.
    const int priority = source->Priority();
    // Finds the first source of lower priority. With 10, 5 and 1 present, a new 5 goes in front of
    // the 1; when none is lower, it goes to the end.
    const auto at = std::find_if(sources.begin(), sources.end(),
                                 [priority](const auto& other) { return other->Priority() < priority; });
    sources.insert(at, std::move(source));
    // The empty key clears the whole domain, because the new source may outrank the one behind any
    // cached answer.
    InvalidateCache(domain, {});
}

bool ConfigResolver::TryResolve(const std::string& domain, const std::string& key, std::type_index type,
                                std::any& value) {
    // Cleared first, so a failed lookup never leaves an earlier result in `value`.
    value.reset();
    if (IsBlank(domain) || key.empty()) return false;
    const auto sources = _domainSources.find(domain);
    if (sources == _domainSources.end() || sources->second.empty()) return false;

    CacheKey cacheKey{domain, key, type};
    if (const auto cached = _caches.find(cacheKey); cached != _caches.end()) {
        value = cached->second;
        return true;
    }
    std::string raw;
    for (const auto& source : sources->second) {
        if (!source->TryGetRaw(key, raw)) continue;
        std::any converted;
        // Text that does not convert counts as missing: for an integer, "abc" in a high source
        // gives way to "7" in a lower one.
        if (!_registry.TryConvert(type, raw, converted)) continue;
        value = converted;
        _caches.emplace(std::move(cacheKey), std::move(converted));
        return true;
    }
    return false;
}

bool ConfigResolver::TryResolve(const std::string& key, std::type_index type, std::any& value) {
    value.reset();
    if (key.empty() || _defaultDomain.empty()) return false;
    return TryResolve(_defaultDomain, key, type, value);
}

void ConfigResolver::SetOverride(const std::string& domain, const std::string& key, const std::string& value) {
    if (IsBlank(domain) || key.empty()) return;
    const auto sources = _domainSources.find(domain);
    if (sources == _domainSources.end()) return;
    for (const auto& source : sources->second) {
        // Only the highest source that accepts overrides receives the value; a usable entry in a
        // source above it still comes first. If none accepts overrides, nothing changes.
        if (auto* overridable = dynamic_cast<IConfigOverridable*>(source.get())) {
            overridable->AddOrReplace(key, value);
            // Without this, TryResolve would go on returning the value cached before the override.
            InvalidateCache(domain, key);
            return;
        }
    }
}

void ConfigResolver::InvalidateCache(const std::string& domain, const std::string& key) {
    if (domain.empty()) return;
    std::erase_if(_caches, [&](const auto& entry) {
        // The type is not compared, so the entries of a key go for every type it was read as.
        return entry.first.Domain == domain && (key.empty() || entry.first.Key == key);
    });
}

}  // namespace game::TrevikGames::Core
