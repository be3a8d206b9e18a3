#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/assets/async_operation.h"

namespace engine {

class Clock;

/// One entry of the catalogue: an address, the resource it loads, its kind and its labels.
struct CatalogueEntry {
    std::string key;
    std::string path;  // resource name under the asset folder
    std::string type;  // "scene", or the registered class name of a data asset
    std::vector<std::string> labels;
};

/// A load through the catalogue; the result is kept while a handle to the operation lives.
class AssetOperation : public AsyncOperation {
public:
    template <class T>
    std::shared_ptr<T> Result() const {
        return std::dynamic_pointer_cast<T>(_result);
    }
    std::shared_ptr<Asset> ResultAsset() const { return _result; }
    /// For location queries: the keys found.
    const std::vector<std::string>& Locations() const { return _locations; }

private:
    friend class AssetCatalogue;
    std::shared_ptr<Asset> _result;
    std::vector<std::string> _locations;
};
using AssetOp = std::shared_ptr<AssetOperation>;

/// Assets found by an address or a label and loaded asynchronously: answers arrive in frame step 2 of a later frame.
/// The entries come from "catalogue.json" in the asset folder:
///   {"entries": [{"key": "Stage_1", "path": "stages/stage_01.json", "type": "scene", "labels": ["SceneDefault"]}]}
class AssetCatalogue {
public:
    explicit AssetCatalogue(const Clock& clock) : _clock(clock) {}

    /// Loads an entry's resource; the run plugs in the data-asset reader. Returns null and sets `error` on failure.
    using Loader = std::function<std::shared_ptr<Asset>(const CatalogueEntry& entry, std::string& error)>;

    void SetLoader(Loader loader) { _loader = std::move(loader); }
    /// Reads the catalogue file. Calls before this fail with "The asset catalogue is not initialised".
    AssetOp Initialize(const std::string& catalogueFile);
    /// Entries added in code (tests, tools).
    void AddEntry(CatalogueEntry entry);
    bool Initialized() const { return _initialized; }

    /// Keys whose own key or one of whose labels is `keyOrLabel`, optionally only of one type. An empty answer is
    /// a success.
    AssetOp LoadLocations(std::string keyOrLabel, std::string type = {});
    AssetOp LoadAsset(std::string key);
    const CatalogueEntry* Find(const std::string& key) const;

    /// Frame step 2.
    void ProcessArrivals(int64_t frame);

private:
    const Clock& _clock;
    struct Pending {
        int64_t frame;
        std::function<void()> finish;
    };
    void Defer(std::function<void()> finish);

    Loader _loader;
    std::map<std::string, CatalogueEntry> _entries;
    std::vector<std::string> _order;  // keys in catalogue order
    bool _initialized = false;
    std::vector<Pending> _pending;
    std::vector<Pending> _arriving;
};

}  // namespace engine
