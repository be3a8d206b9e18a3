#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "engine/assets/asset_catalogue.h"
#include "engine/core/run.h"
#include "engine/registry/registry.h"
#include "engine/task/await_operation.h"
#include "engine/task/task.h"

namespace game {

/// A failed catalogue load, with the catalogue's message.
class AssetLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
/// A cached asset asked for as another class than it was loaded as (the cache is keyed by address alone).
class AssetTypeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A front over the run's asset catalogue that loads each address once and then serves it from memory. Loads of
/// one address that overlap share one catalogue load. Main thread; the tasks resume on the frame loop.
class AddressableUtils {
public:
    /// The asset at `address`: at once from the cache, else after the catalogue load. A failed load raises
    /// AssetLoadError and caches nothing, so a later call tries again.
    template <class T>
    static engine::Task<std::shared_ptr<T>> LoadAssetAsync(std::string address) {
        engine::AssetOp op = Cached(address);
        if (!op) {
            op = StartLoad(address);
            co_await engine::Await(op);
            Loaded(address, op);
            if (!op->Succeeded()) throw AssetLoadError(op->Error());
        }
        std::shared_ptr<T> asset = op->Result<T>();
        if (!asset) throw AssetTypeError("The asset at \"" + address + "\" is not a " + typeid(T).name());
        co_return asset;
    }

    /// The number of assets with that label; a failed query logs "Can't load resource locations from label: "
    /// and counts 0 (the caller keeps its own value then).
    static engine::Task<int> GetAssetCountByLabel(std::string label);

    /// Whether the catalogue has `key` of that type ("scene", or a registered class name). A failed query raises
    /// AssetLoadError.
    static engine::Task<bool> IsAddressableAssetExist(std::string key, std::string type);
    template <class T>
    static engine::Task<bool> IsAddressableAssetExist(std::string key) {
        const engine::ClassInfo* info = engine::Run::Current().GetRegistry().FindClass<T>();
        return IsAddressableAssetExist(std::move(key), info ? info->Name() : std::string());
    }

    static void Release(const std::string& address);
    static void ReleaseAll();
    static bool IsCached(const std::string& address) { return Cached(address) != nullptr; }

private:
    static engine::AssetOp Cached(const std::string& address);
    static engine::AssetOp StartLoad(const std::string& address);
    static void Loaded(const std::string& address, const engine::AssetOp& op);
};

}  // namespace game
