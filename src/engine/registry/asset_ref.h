#pragma once

#include <memory>
#include <string>
#include <typeindex>

namespace engine {

/// The asset of type `wanted` named by a resource path, through the run's loader for that type (data assets load
/// through the registry). Null, with one logged error, when there is no loader or the load fails.
std::shared_ptr<void> LoadAssetFor(std::type_index wanted, const std::string& path);

/// A reference to an asset by its resource path, authored as text. Nothing is loaded until Get(); a failed load is
/// tried again by the next call.
template <class T>
class AssetRef {
public:
    AssetRef() = default;
    explicit AssetRef(std::string path) : _path(std::move(path)) {}

    const std::string& Path() const { return _path; }
    void SetPath(std::string path) {
        _path = std::move(path);
        _loaded.reset();
    }
    /// An asset made or loaded in code; `path` names it when the owner is written to a file.
    void Set(std::shared_ptr<T> asset, std::string path = {}) {
        _path = std::move(path);
        _loaded = std::move(asset);
    }
    bool Empty() const { return _path.empty() && !_loaded; }

    std::shared_ptr<T> Get() const {
        Peek();
        return _loaded;
    }
    /// The asset without sharing ownership (for hot paths); valid while this reference holds it.
    T* Peek() const {
        if (_loaded) return _loaded.get();
        if (!_path.empty()) _loaded = std::static_pointer_cast<T>(LoadAssetFor(typeid(T), _path));
        return _loaded.get();
    }

    /// Equal when they name the same path.
    bool operator==(const AssetRef& other) const { return _path == other._path; }

private:
    mutable std::shared_ptr<T> _loaded;  // first: Peek reads it on hot paths
    std::string _path;
};

}  // namespace engine
