/*
 * Turns JSON objects into registered DataAsset classes and back. Both ReadDataAsset and
 * LoadDataAsset go through Build, which picks the class, creates it and reads its fields, and then
 * through DataAssetAccess, which names the asset and runs its hook. ReadDataAsset lets errors out
 * as exceptions, while LoadDataAsset logs them, returns null and caches successes. The registry
 * and the cache belong to the current run, so a run must exist before these functions are called.
 */
#include "engine/content/data_asset.h"

#include <algorithm>
#include <unordered_map>

#include "engine/content/json_resource.h"
#include "engine/content/resource_path.h"
#include "engine/core/log.h"
#include "engine/core/run.h"
#include "engine/registry/registry.h"

namespace engine {

struct DataAssetAccess {
    static void Loaded(DataAsset& asset, std::string name) {
        // The name is set first so that OnLoaded can already use ResourceName().
        asset._resourceName = std::move(name);
        asset.OnLoaded();
    }
};

namespace {

// One instance per resource name per run. Failed loads are not kept, so a fixed file loads on the next call.
struct DataAssetCache {
    std::unordered_map<std::string, std::shared_ptr<DataAsset>> assets;
};

std::string StripJson(std::string name) {
    if (name.ends_with(".json")) name.resize(name.size() - 5);
    return name;
}

std::shared_ptr<DataAsset> Build(const Json& document, const std::string& file, std::type_index expected) {
    Registry& registry = Run::Current().GetRegistry();
    PendingBinds binds;
    JsonReader in(registry, file, binds);
    in.At(document, "");
    const ClassInfo* wanted = registry.FindClass(expected);
    const std::string wantedName = wanted ? wanted->Name() : "engine::DataAsset";
    // Without a "$type" the expected class itself is made, so it must be registered and creatable.
    const ClassInfo* type = wanted;
    in.BeginMap();
    if (document.contains("$type")) {
        in.Enter("$type");
        const std::string name = in.ReadText();
        type = registry.FindClass(name);
        if (!type) in.Fail(fmt::format("unknown class \"{}\"", name));
        // This must pass before the object is made, because the cast to DataAsset below relies on
        // it.
        if (!type->IsA(typeid(DataAsset))) in.Fail(fmt::format("{} is not a data asset", name));
        if (!type->IsA(expected)) in.Fail(fmt::format("{} is not a {}", name, wantedName));
        in.Leave();
    }
    if (!type || !type->CanCreate()) in.Fail(fmt::format("needs a \"$type\" naming a class that is a {}", wantedName));
    void* made = type->Create();
    // CastTo finds the DataAsset base inside the new object, while ReadFields still gets the
    // original address. Taking ownership before the fields are read means that a throwing read
    // frees the object.
    std::shared_ptr<DataAsset> asset(static_cast<DataAsset*>(type->CastTo(typeid(DataAsset), made)));
    in.At(document, "", type->Name());
    type->ReadFields(in, made);
    for (const auto& pending : binds.references)
        throw ContentError(fmt::format("{}: a data asset cannot refer to scene objects", pending.context));
    // Checks run after all fields are read, and the first one to report a problem refuses the
    // asset.
    for (const auto& check : binds.checks)
        if (std::string problem = check.check(); !problem.empty())
            throw ContentError(fmt::format("{}: {}", check.context, problem));
    return asset;
}

}  // namespace

std::shared_ptr<DataAsset> ReadDataAsset(std::string_view text, std::string_view fileName, std::type_index expected) {
    const std::string file(fileName);
    Json document;
    try {
        document = Json::parse(text);
    } catch (const Json::parse_error& error) {
        throw ContentError(fmt::format("{}: not JSON: {}", file, error.what()));
    }
    auto asset = Build(document, file, expected);
    DataAssetAccess::Loaded(*asset, StripJson(file));
    return asset;
}

std::shared_ptr<DataAsset> LoadDataAsset(std::string_view name, std::type_index expected) {
    const std::string file = WithJsonExtension(name);
    auto& cache = PerRun<DataAssetCache>().assets;
    if (auto it = cache.find(file); it != cache.end()) {
        const DataAsset& cached = *it->second;
        // typeid on a reference gives the object's real class, so an asset cached under a base
        // class can still serve a request for its derived class.
        const ClassInfo* type = Run::Current().GetRegistry().FindClass(typeid(cached));
        if (type && type->IsA(expected)) return it->second;
        Log::Error("{}: the asset is a {}, not the class asked for", file, type ? type->Name() : "?");
        return nullptr;
    }
    try {
        auto asset = Build(LoadJsonResource(file), file, expected);
        DataAssetAccess::Loaded(*asset, StripJson(file));
        // Cached only after OnLoaded returns, so an asset whose hook throws is not kept.
        cache.emplace(file, asset);
        return asset;
    } catch (const ContentError& error) {
        // A ContentError's text already names the file; other exceptions get it added below.
        Log::Error("{}", error.what());
    } catch (const std::exception& error) {
        Log::Error("{}: {}", file, error.what());
    }
    return nullptr;
}

// A folder that does not resolve gives an empty list without a log line, while one that cannot be
// opened is logged.
std::vector<std::shared_ptr<DataAsset>> LoadDataAssets(std::string_view folder, std::type_index expected) {
    std::vector<std::shared_ptr<DataAsset>> assets;
    auto path = ResolveResource(folder);
    if (!path) return assets;
    std::error_code error;
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(*path, error))
        if (entry.is_regular_file() && entry.path().extension() == ".json") names.push_back(entry.path().filename());
    if (error) {
        Log::Error("Asset folder \"{}\" cannot be read", folder);
        return assets;
    }
    // Directory order is unspecified, so sorting makes the result repeatable. The order is by
    // character, which puts "Stage_10.json" before "Stage_2.json".
    std::sort(names.begin(), names.end());
    for (const std::string& name : names)
        if (auto asset = LoadDataAsset(std::string(folder) + "/" + name, expected)) assets.push_back(std::move(asset));
    return assets;
}

std::string WriteDataAsset(const DataAsset& asset) {
    Registry& registry = Run::Current().GetRegistry();
    const ClassInfo* type = registry.FindClass(typeid(asset));
    if (!type) throw std::logic_error("Cannot write a data asset of an unregistered class");
    JsonWriter writer(registry, nullptr);
    writer.BeginMap();
    writer.Key("$type");
    writer.WriteText(type->Name());
    // The cast to void gives the address of the most derived object, matching the class found by
    // typeid; the DataAsset base may sit at another address.
    type->WriteFields(writer, dynamic_cast<const void*>(&asset));
    writer.EndMap();
    return writer.Take().dump(2);
}

}  // namespace engine
