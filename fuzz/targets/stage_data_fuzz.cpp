// A stage's data file: its placement records, each object's own JSON, the stage rules and the scene it names.
#include <filesystem>
#include <set>
#include <string>

#include "engine/content/data_asset.h"
#include "fuzz/support/file_guard.h"
#include "fuzz/support/game_run.h"
#include "gameplay/stage/stage_data.h"
#include "gameplay/stage/stage_setup.h"
#include "stage/door/exit_door.h"
#include "stage/items/items_spawner.h"
#include "stage/items/key_spawner.h"

namespace {

// The stage scenes the game ships, by the name a stage file gives them ("scenes/default/Stage_1").
bool ShippedScene(const std::string& path) {
    static const std::set<std::string> shipped = [] {
        std::set<std::string> names;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(fuzz::AssetFolder() / "scenes" / "default", error))
            if (entry.path().extension() == ".json") names.insert("scenes/default/" + entry.path().stem().string());
        return names;
    }();
    return shipped.contains(path);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::GameRun run;
    fuzz::ArmedFiles armed(fuzz::AllowedFolders());
    // As the game's loader reads a stage's file: a refused file is reported and counts as no stage.
    std::shared_ptr<engine::DataAsset> asset;
    try {
        asset = engine::ReadDataAsset(fuzz::Text(data, size), "Stage_1.json", typeid(game::StageData));
    } catch (const std::exception&) {
        return 0;
    }
    const auto stage = std::dynamic_pointer_cast<game::StageData>(asset);
    if (!stage) return 0;

    engine::World& world = run.Get().GetWorld();
    auto& door = world.CreateObject("ExitDoor").AddComponent<game::ExitDoor>();
    auto& keys = world.CreateObject("KeySpawner").AddComponent<game::KeySpawner>();
    auto& items = world.CreateObject("ItemsSpawner").AddComponent<game::ItemsSpawner>();
    auto& rules = world.CreateObject("StageSetup").AddComponent<game::StageSetup>();

    // Each record goes to every kind of object with data, whatever its name says: a record is only text.
    for (const auto& [key, info] : stage->Saves()) {
        (void)stage->FindObjectInfo(key, info.name);
        door.Setup(info);
        keys.Setup(info);
        items.Setup(info);
    }
    rules.Setup(stage);
    (void)stage->NumberStageDisplay();

    // The level loads the scene the data names. The shipped ones load (slowly) elsewhere; any other name goes to
    // the scene manager, which must keep it inside the assets.
    if (!stage->ScenePath().empty() && !ShippedScene(stage->ScenePath())) {
        run.Get().Scenes().Load(stage->ScenePath(), engine::LoadMode::Additive);
        run.Get().Frame(0.02);
        run.Get().Frame(0.02);
    }
    return 0;
}
