#include "engine/content/data_asset.h"
#include "engine/registry/registry.h"
#include "engine/ui/ui_classes.h"

namespace engine {

void RegisterEngineClasses(Registry& registry) {
    registry.Register<DataAsset>("engine::DataAsset");
    RegisterUiClasses(registry);
    // AssetRef<T> of a data asset class loads through the data-asset cache.
    registry.SetFallbackLoader([&registry](std::type_index wanted, const std::string& path) -> std::shared_ptr<void> {
        const ClassInfo* type = registry.FindClass(wanted);
        if (!type || !type->IsA(typeid(DataAsset))) return nullptr;
        std::shared_ptr<DataAsset> asset = LoadDataAsset(path, wanted);
        if (!asset) return nullptr;
        const DataAsset& loaded = *asset;
        const ClassInfo* actual = registry.FindClass(typeid(loaded));
        return std::shared_ptr<void>(asset, actual->CastTo(wanted, dynamic_cast<void*>(asset.get())));
    });
}

}  // namespace engine
