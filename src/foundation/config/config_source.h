#pragma once

#include <any>
#include <string>
#include <vector>

namespace game::TrevikGames::Core {

/// A layer of configuration: raw texts by key. Higher priorities are asked first.
class IConfigSource {
public:
    virtual ~IConfigSource() = default;
    virtual int Priority() const = 0;
    virtual std::vector<std::string> Keys() const = 0;
    virtual bool TryGetRaw(const std::string& key, std::string& raw) const = 0;
};

/// A source that takes written values (runtime overrides).
class IConfigOverridable {
public:
    virtual ~IConfigOverridable() = default;
    virtual void AddOrReplace(const std::string& key, const std::string& value) = 0;
};

/// A source that names, per key, the remote-configuration value that may replace it.
class IRemoteMapped {
public:
    virtual ~IRemoteMapped() = default;
    virtual bool TryGetPath(const std::string& key, std::string& path) const = 0;
};

/// Type-erased side of a converter, for the resolver's registry and cache.
class IConfigConverterBase {
public:
    virtual ~IConfigConverterBase() = default;
    virtual bool TryConvertAny(const std::string& raw, std::any& value) const = 0;
};

/// Reads a raw text as a T; false when the text is not one.
template <class T>
class IConfigConverter : public IConfigConverterBase {
public:
    virtual bool TryConvert(const std::string& raw, T& value) const = 0;
    bool TryConvertAny(const std::string& raw, std::any& value) const final {
        T converted{};
        if (!TryConvert(raw, converted)) return false;
        value = std::move(converted);
        return true;
    }
};

}  // namespace game::TrevikGames::Core
