#pragma once

#include <any>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "foundation/config/config_converters.h"
#include "foundation/config/config_source.h"

namespace game::TrevikGames::Core {

/// Raised by ResolveOrThrow: "Cannot resolve key 'k' in domain 'd'.".
class ConfigKeyNotFound : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

/// The converters by exact type.
class ConverterRegistry {
public:
    template <class T>
    void Register(std::shared_ptr<IConfigConverter<T>> converter) {
        if (converter) _byType[typeid(T)] = std::move(converter);
    }
    void Register(std::type_index type, std::shared_ptr<IConfigConverterBase> converter) {
        if (converter) _byType[type] = std::move(converter);
    }
    /// False (value left at T's default) when no converter is registered for exactly T.
    template <class T>
    bool TryConvert(const std::string& raw, T& value) const {
        value = T{};
        std::any converted;
        if (!TryConvert(typeid(T), raw, converted)) return false;
        value = std::any_cast<T>(std::move(converted));
        return true;
    }
    bool TryConvert(std::type_index type, const std::string& raw, std::any& value) const;

private:
    std::unordered_map<std::type_index, std::shared_ptr<IConfigConverterBase>> _byType;
};

/// Typed lookups by domain and key over layered sources. The templates are the interface; the virtuals below
/// them carry the type as a value, so an owner may stand another resolver in.
class IConfigResolver {
public:
    virtual ~IConfigResolver() = default;

    template <class T>
    void RegisterConverter(std::shared_ptr<IConfigConverter<T>> converter) {
        RegisterConverter(typeid(T), std::move(converter));
    }
    template <class T>
    T ResolveOrThrow(const std::string& domain, const std::string& key) {
        T value{};
        if (!TryResolve(domain, key, value))
            throw ConfigKeyNotFound("Cannot resolve key '" + key + "' in domain '" + domain + "'.");
        return value;
    }
    /// False with T's default when nothing resolves.
    template <class T>
    bool TryResolve(const std::string& domain, const std::string& key, T& value) {
        value = T{};
        std::any resolved;
        if (!TryResolve(domain, key, typeid(T), resolved)) return false;
        value = std::any_cast<T>(std::move(resolved));
        return true;
    }
    /// In the default domain: the first one that received a source.
    template <class T>
    bool TryResolve(const std::string& key, T& value) {
        value = T{};
        std::any resolved;
        if (!TryResolve(key, typeid(T), resolved)) return false;
        value = std::any_cast<T>(std::move(resolved));
        return true;
    }

    virtual void RegisterConverter(std::type_index type, std::shared_ptr<IConfigConverterBase> converter) = 0;
    virtual void RegisterSource(const std::string& domain, std::shared_ptr<IConfigSource> source) = 0;
    virtual bool TryResolve(const std::string& domain, const std::string& key, std::type_index type,
                            std::any& value) = 0;
    virtual bool TryResolve(const std::string& key, std::type_index type, std::any& value) = 0;
    virtual void SetOverride(const std::string& domain, const std::string& key, const std::string& value) = 0;
};

/// Asks a domain's sources highest priority first and keeps the first raw text that converts; a source whose text
/// does not convert is passed over, so bad remote text falls through to the authored default. Successes are
/// cached per (domain, key, type) until a source is added to the domain or an override is written; failures are
/// not cached. Main thread only.
class ConfigResolver : public IConfigResolver {
public:
    /// With the int, float, string and bool converters.
    ConfigResolver();

    using IConfigResolver::RegisterConverter;
    using IConfigResolver::TryResolve;

    void RegisterConverter(std::type_index type, std::shared_ptr<IConfigConverterBase> converter) override;
    void RegisterSource(const std::string& domain, std::shared_ptr<IConfigSource> source) override;
    bool TryResolve(const std::string& domain, const std::string& key, std::type_index type, std::any& value) override;
    bool TryResolve(const std::string& key, std::type_index type, std::any& value) override;
    void SetOverride(const std::string& domain, const std::string& key, const std::string& value) override;

    const std::string& DefaultDomain() const { return _defaultDomain; }

    struct CacheKey {
        std::string Domain;
        std::string Key;
        std::type_index Type;
        bool operator==(const CacheKey&) const = default;
    };
    struct CacheKeyHash {
        size_t operator()(const CacheKey& key) const;
    };

private:
    void InvalidateCache(const std::string& domain, const std::string& key);

    std::unordered_map<std::string, std::vector<std::shared_ptr<IConfigSource>>> _domainSources;
    std::unordered_map<CacheKey, std::any, CacheKeyHash> _caches;
    ConverterRegistry _registry;
    std::string _defaultDomain;
};

}  // namespace game::TrevikGames::Core
