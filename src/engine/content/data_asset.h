#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/assets/asset.h"

namespace engine {

/// Base of the game's data assets: records read from a JSON file through the class registry, one instance per
/// resource name per run. The file is an object with "$type" naming a registered class (it may be left out when
/// the loader asks for a concrete class) and the class's fields as members.
class DataAsset : public Asset {
public:
    ~DataAsset() override = default;
    /// The resource name it was loaded from ("stages/Stage_1"), without ".json".
    const std::string& ResourceName() const { return _resourceName; }

protected:
    /// Runs once after the fields are read, before anyone else sees the asset.
    virtual void OnLoaded() {}

private:
    friend struct DataAssetAccess;
    std::string _resourceName;
};

/// The asset at `name` ("stages/Stage_1"; ".json" is added), of class `expected` or one derived from it. Loaded on
/// first use and kept for the run. Null, with one logged error naming the file, object and field, when the file is
/// missing, refused or not of that class; a later call tries again.
std::shared_ptr<DataAsset> LoadDataAsset(std::string_view name, std::type_index expected = typeid(DataAsset));
template <class T>
std::shared_ptr<T> LoadDataAsset(std::string_view name) {
    return std::dynamic_pointer_cast<T>(LoadDataAsset(name, typeid(T)));
}

/// Every asset file directly in `folder`, in name order; files that fail are logged and left out.
std::vector<std::shared_ptr<DataAsset>> LoadDataAssets(std::string_view folder,
                                                       std::type_index expected = typeid(DataAsset));
template <class T>
std::vector<std::shared_ptr<T>> LoadDataAssets(std::string_view folder) {
    std::vector<std::shared_ptr<T>> typed;
    for (auto& asset : LoadDataAssets(folder, typeid(T)))
        typed.push_back(std::dynamic_pointer_cast<T>(asset));
    return typed;
}

/// Reads an asset from text without caching it; throws ContentError naming `fileName`.
std::shared_ptr<DataAsset> ReadDataAsset(std::string_view text, std::string_view fileName, std::type_index expected);
/// The asset's fields as JSON text, "$type" first.
std::string WriteDataAsset(const DataAsset& asset);

}  // namespace engine
