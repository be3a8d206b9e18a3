#include "content/content_check.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/assets/asset_catalogue.h"
#include "engine/audio/audio_system.h"
#include "engine/content/data_asset.h"
#include "engine/content/resource_path.h"
#include "engine/content/scene_builder.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/run.h"
#include "engine/core/world.h"
#include "engine/skeleton/skeleton_data.h"
#include "gameplay/stage/stage_data.h"
#include "gameplay/stage/stage_object.h"
#include "presentation/audio/audio_control.h"
#include "presentation/scenes_manager/controller.h"
#include "presentation/screens/controller.h"

namespace content_test {

// What kind of name a text field holds, and so where it is looked up.
enum class ContentCheck::Kind {
    Clip,          // a clip of the sound service's table ("Pop up show")
    SoundFile,     // a sound file the engine plays directly ("door_creak")
    Animation,     // an animation of the rig in the component's "_data", or of any rig when it has none
    RigSkin,       // a skin of that rig
    AnyAnimation,  // an animation of some rig of the game (the rig is chosen at run time)
    OwnClip,       // one of the component's own authored clips ("_clips[].name")
    Scene,         // a scene: "Home" is scenes/Home.json, a name with a folder is itself
    Template,      // a template file
    SkeletonKey,   // a catalogue key of a rig ("Skeleton_Cyan")
    OutfitSkin,    // a skin of the rig whose catalogue key is the map key
};

// A field of a class (or of a class derived from it; "" for any class) that holds names. `path` is the field path as
// the writer gives it; a trailing ".*" takes every member of a map.
struct ContentCheck::Named {
    const char* className;
    const char* path;
    Kind kind;
};

namespace {

using Kind = ContentCheck::Kind;

// Scene events' text arguments that name something, by the operation called.
struct NamedArgument {
    const char* className;
    const char* operation;
    Kind kind;
};

std::string Trim(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text;
}

bool Matches(const std::string& pattern, const std::string& path) {
    if (pattern.ends_with(".*")) {
        const std::string prefix = pattern.substr(0, pattern.size() - 1);
        return path.starts_with(prefix) && path.find('.', prefix.size()) == std::string::npos;
    }
    return pattern == path;
}

std::string ParentOf(const std::string& path) {
    const size_t dot = path.rfind('.');
    return dot == std::string::npos ? std::string() : path.substr(0, dot);
}

std::string ObjectPath(const engine::Object& object) {
    std::string path = object.Name();
    for (const engine::Object* up = object.Parent(); up; up = up->Parent())
        path = up->Name() + "/" + path;
    return path;
}

}  // namespace

// The fields that hold names. Keep a line here for each new field that names a sound, scene, rig or stage.
const ContentCheck::Named kNamedFields[] = {
    {"game::ButtonAudio", "_sfx", Kind::Clip},
    {"game::ModeShower", "_fx", Kind::Clip},
    {"game::ModeShower", "_runFx", Kind::Clip},
    {"game::ModeShower", "_runAnim", Kind::AnyAnimation},
    {"game::SupportItems", "_pickupSound", Kind::Clip},
    {"game::LevelMusic", "_prepareMusic", Kind::Clip},
    {"game::LevelMusic", "_chaseMusic", Kind::Clip},
    {"game::SoundRefDistance", "_audioClipName", Kind::Clip},
    {"engine::SoundEmitter", "_clipName", Kind::SoundFile},
    {"engine::FeedbackPlayer", "_steps[].sound", Kind::SoundFile},
    {"engine::SkeletonAnimation", "_animation", Kind::Animation},
    {"engine::SkeletonAnimation", "_skins[]", Kind::RigSkin},
    {"engine::SkeletonGraphic", "_animation", Kind::Animation},
    {"engine::SkeletonGraphic", "_skins[]", Kind::RigSkin},
    {"engine::ClipAnimation", "_autoPlay", Kind::OwnClip},
    {"game::Player", "_animAlias.*", Kind::AnyAnimation},
    {"", "_outfits.*", Kind::OutfitSkin},  // every figure's outfits: a skin's skeleton key to a skin of the rig
    {"game::Lumatra::ScenesManager::SceneLink", "_sceneName", Kind::Scene},
    {"game::TrevikGames::Core::LoadingOverlayConfig", "_sceneName", Kind::Scene},
    {"game::Lumatra::FirebaseManagerNS::FirebaseManagerConfig", "MainSceneName", Kind::Scene},
    {"game::StageData", "_scenePath", Kind::Scene},
    {"game::ResultController", "_sceneLoseNoBonus", Kind::Template},
    {"game::ResultController", "_scenePrefab.*", Kind::Template},
    {"game::SkinInfo_SO", "_skeletonPath", Kind::SkeletonKey},
};

const NamedArgument kNamedArguments[] = {
    {"game::DynamicObject", "PlaySfx", Kind::Clip},
    {"game::SoundRefDistance", "PlaySfx", Kind::Clip},
};

ContentCheck::ContentCheck(engine::Run& run) : _run(run) {
    // The same table the sound service fills at start: every clip asset directly in resources/Sounds whose file
    // the engine can read.
    engine::LogCapture log;
    for (const auto& asset : engine::LoadDataAssets<game::SoundClipAsset>("resources/Sounds")) {
        if (!asset) continue;
        if (engine::AudioSystem::Get().Clip(asset->file))
            _clips.insert(asset->name);
        else
            Add(asset->ResourceName() + ".json",
                fmt::format("clip \"{}\": its sound \"{}\" cannot be read", asset->name, asset->file));
    }
    for (const engine::LogEntry& entry : log.Entries())
        if (entry.level != engine::LogLevel::Info) Add("resources/Sounds", entry.text);
}

void ContentCheck::Add(const std::string& file, std::string problem) {
    auto& list = _problems[file];
    if (std::find(list.begin(), list.end(), problem) == list.end()) list.push_back(std::move(problem));
}

std::string ContentCheck::Report() const {
    std::string text;
    for (const auto& [file, problems] : _problems) {
        text += file + ":\n";
        for (const std::string& problem : problems)
            text += "    " + problem + "\n";
    }
    return text;
}

void ContentCheck::CheckFile(const std::string& file) {
    // A file under resources is a data asset unless it is a template ({"objects": [...]}).
    bool isTree = !file.starts_with("resources/") && !file.starts_with("Themes/");
    if (!isTree) {
        std::ifstream stream(_run.Options().assetDir / file);
        const nlohmann::ordered_json document = nlohmann::ordered_json::parse(stream, nullptr, false);
        isTree = document.is_object() && document.contains("objects");
    }
    const std::string resource = file.substr(0, file.size() - std::string_view(".json").size());
    // Loading must log nothing; what the names then load is reported name by name.
    engine::BuiltRoots built;
    std::shared_ptr<engine::DataAsset> asset;
    {
        engine::LogCapture log;
        if (isTree) {
            built = engine::BuildFromFile(_run.GetWorld(), resource);
            if (!built.Ok()) Add(file, "does not load: " + built.error);
        } else {
            asset = engine::LoadDataAsset(resource);
            if (!asset) Add(file, "does not load");
        }
        for (const engine::LogEntry& entry : log.Entries())
            if (entry.level != engine::LogLevel::Info &&
                (built.Ok() || entry.text.find(built.error) == std::string::npos))
                Add(file,
                    fmt::format("logged {}: {}", entry.level == engine::LogLevel::Error ? "an error" : "a warning",
                                Trim(entry.text)));
    }
    if (isTree) {
        CheckTrees(file, built.roots);
        for (engine::Object* root : built.roots)
            _run.GetWorld().DestroyNow(*root);
    } else if (asset) {
        const engine::DataAsset& read = *asset;
        if (const engine::ClassInfo* type = _run.GetRegistry().FindClass(typeid(read)))
            CheckLeaves(file, type->Name(), *type,
                        LeavesOf(_run.GetRegistry(), *type, dynamic_cast<const void*>(&read)));
    }
}

void ContentCheck::CheckTrees(const std::string& file, const std::vector<engine::Object*>& roots) {
    std::vector<const engine::Object*> open(roots.begin(), roots.end());
    while (!open.empty()) {
        const engine::Object* object = open.back();
        open.pop_back();
        for (size_t i = 0; i < object->ComponentCount(); ++i) {
            const engine::Component& component = object->ComponentAt(i);
            const engine::ClassInfo* type = _run.GetRegistry().ClassOf(component);
            if (!type) continue;  // built from a file, so registered; code-added parts are not content
            const std::string where = ObjectPath(*object) + ": " + type->Name();
            CheckLeaves(file, where, *type, LeavesOf(_run.GetRegistry(), *type, dynamic_cast<const void*>(&component)));
        }
        for (size_t i = 0; i < object->ChildCount(); ++i)
            open.push_back(&object->Child(i));
    }
    CheckStageObjects(file, roots);
}

// A stage scene's objects take their placement from the stage data records keyed by their ids: each id needs a
// record in every stage data that uses the scene (read before, as resources sort before scenes).
void ContentCheck::CheckStageObjects(const std::string& file, const std::vector<engine::Object*>& roots) {
    const auto users = _stageScenes.find(file);
    if (users == _stageScenes.end()) return;
    std::vector<const engine::Object*> open(roots.begin(), roots.end());
    while (!open.empty()) {
        const engine::Object* object = open.back();
        open.pop_back();
        for (size_t i = 0; i < object->ComponentCount(); ++i) {
            const auto* stageObject = dynamic_cast<const game::StageObject*>(&object->ComponentAt(i));
            if (!stageObject) continue;
            for (const std::string& resource : users->second) {
                auto stage = engine::LoadDataAsset<game::StageData>(resource);
                if (!stage) continue;  // reported with its own file
                engine::LogCapture log;
                stage->FindObjectInfo(stageObject->Id(), object->Name());
                if (log.Count(engine::LogLevel::Error) > 0)
                    Add(file, fmt::format("{}: stage object {} has no record in {}.json", ObjectPath(*object),
                                          stageObject->Id(), resource));
            }
        }
        for (size_t i = 0; i < object->ChildCount(); ++i)
            open.push_back(&object->Child(i));
    }
}

void ContentCheck::CheckLeaves(const std::string& file, const std::string& where, const engine::ClassInfo& type,
                               const std::vector<Leaf>& leaves) {
    if (type.IsA("game::StageData"))
        for (const Leaf& leaf : leaves)
            if (leaf.path == "_scenePath" && !leaf.text.empty())
                _stageScenes[engine::WithJsonExtension(leaf.text)].push_back(file.substr(0, file.size() - 5));
    for (const Leaf& leaf : leaves) {
        if (leaf.asset) {
            CheckAsset(file, where, leaf);
            continue;
        }
        for (const Named& rule : kNamedFields)
            if ((!*rule.className || type.IsA(rule.className)) && Matches(rule.path, leaf.path))
                CheckName(file, where, rule, leaf, leaves);
        // A scene event's call: {"target", "class", "operation", "argument"} under one parent path.
        if (!leaf.path.ends_with(".argument")) continue;
        const std::string call = ParentOf(leaf.path);
        std::string className, operation;
        for (const Leaf& other : leaves) {
            if (other.path == call + ".class") className = other.text;
            if (other.path == call + ".operation") operation = other.text;
        }
        for (const NamedArgument& rule : kNamedArguments) {
            const engine::ClassInfo* callee = _run.GetRegistry().FindClass(className);
            if (callee && callee->IsA(rule.className) && operation == rule.operation)
                CheckName(file, where, {rule.className, "", rule.kind}, leaf, leaves);
        }
    }
}

void ContentCheck::CheckAsset(const std::string& file, const std::string& where, const Leaf& leaf) {
    if (leaf.text.empty() || !leaf.asset) return;
    if (leaf.asset == std::type_index(typeid(engine::SkeletonData))) _rigPaths.insert(leaf.text);
    // A loader may stand in a placeholder (a missing picture draws as one) and say so in the log.
    engine::LogCapture log;
    const bool loaded = _run.GetRegistry().LoadAsset(*leaf.asset, leaf.text) != nullptr;
    std::string why;
    for (const engine::LogEntry& entry : log.Entries())
        if (entry.level != engine::LogLevel::Info) why = Trim(entry.text);
    if (!loaded || !why.empty()) {
        Add(file, fmt::format("{}: {}: \"{}\" does not load{}", where, leaf.path, leaf.text,
                              why.empty() ? "" : " (" + why + ")"));
    }
}

std::shared_ptr<engine::SkeletonData> ContentCheck::RigOf(const std::vector<Leaf>& siblings) {
    for (const Leaf& leaf : siblings)
        if (leaf.path == "_data" && leaf.asset == std::type_index(typeid(engine::SkeletonData)) && !leaf.text.empty())
            return std::static_pointer_cast<engine::SkeletonData>(
                _run.GetRegistry().LoadAsset(typeid(engine::SkeletonData), leaf.text));
    return nullptr;
}

std::shared_ptr<engine::SkeletonData> ContentCheck::RigByKey(const std::string& key) {
    const engine::CatalogueEntry* entry = _run.Catalogue().Find(key);
    if (!entry || entry->type != engine::SkeletonData::kTypeName) return nullptr;
    _rigPaths.insert(entry->path);
    return std::static_pointer_cast<engine::SkeletonData>(
        _run.GetRegistry().LoadAsset(typeid(engine::SkeletonData), entry->path));
}

bool ContentCheck::SceneExists(const std::string& name, bool template_) const {
    std::string resource = name;
    if (!template_ && name.find('/') == std::string::npos) resource = "scenes/" + name;
    std::error_code code;
    const auto path = engine::ResolveResourceUnder(_run.Options().assetDir, engine::WithJsonExtension(resource));
    return path && std::filesystem::is_regular_file(*path, code);
}

void ContentCheck::CheckName(const std::string& file, const std::string& where, const Named& rule, const Leaf& leaf,
                             const std::vector<Leaf>& siblings) {
    const std::string& name = leaf.text;
    if (name.empty()) return;  // unset: the component's default applies
    const std::string at = fmt::format("{}: {}: ", where, leaf.path);
    switch (rule.kind) {
        case Kind::Clip:
            if (!_clips.contains(name)) Add(file, at + fmt::format("no sound clip \"{}\" in resources/Sounds", name));
            break;
        case Kind::SoundFile: {
            engine::LogCapture log;
            if (!engine::AudioSystem::Get().Clip(name)) Add(file, at + fmt::format("no sound file \"{}\"", name));
            break;
        }
        case Kind::Animation:
        case Kind::RigSkin: {
            const bool animation = rule.kind == Kind::Animation;
            if (auto rig = RigOf(siblings)) {
                if (animation ? !rig->FindAnimation(name) : !rig->FindSkin(name))
                    Add(file, at + fmt::format("the rig has no {} \"{}\"", animation ? "animation" : "skin", name));
            } else {
                _anyRig.push_back({file, at, name, animation});
            }
            break;
        }
        case Kind::AnyAnimation:
            _anyRig.push_back({file, at, name, true});
            break;
        case Kind::OwnClip: {
            const bool found = std::any_of(siblings.begin(), siblings.end(), [&](const Leaf& other) {
                return other.path == "_clips[].name" && other.text == name;
            });
            if (!found) Add(file, at + fmt::format("no clip \"{}\" among its own clips", name));
            break;
        }
        case Kind::Scene:
        case Kind::Template:
            if (!SceneExists(name, rule.kind == Kind::Template))
                Add(file, at + fmt::format("no {} \"{}\"", rule.kind == Kind::Scene ? "scene" : "template", name));
            break;
        case Kind::SkeletonKey:
            _skinKeys.try_emplace(name, Place{file, at});
            break;
        case Kind::OutfitSkin:
            // The key is a skin's skeleton key; the value a skin of the figure's rig, which the scene sets.
            _outfitKeys.try_emplace(leaf.key, Place{file, at});
            _anyRig.push_back({file, at, name, false});
            break;
    }
}

void ContentCheck::CheckClipNames(const std::string& where, const std::vector<std::string>& names) {
    for (const std::string& name : names)
        if (!_clips.contains(name)) Add(where, fmt::format("no sound clip \"{}\" in resources/Sounds", name));
}

void ContentCheck::CheckDefaults() {
    std::set<std::string> seen;
    for (const Named& rule : kNamedFields) {
        if (!*rule.className || !seen.insert(rule.className).second) continue;
        const engine::ClassInfo* type = _run.GetRegistry().FindClass(rule.className);
        if (!type) {
            Add("the check's own table", fmt::format("no class \"{}\" is registered", rule.className));
            continue;
        }
        if (!type->CanCreate()) continue;
        void* self = type->Create();
        CheckLeaves("defaults in code", type->Name(), *type, LeavesOf(_run.GetRegistry(), *type, self));
        type->Destroy(self);
    }
}

void ContentCheck::CheckScreens() {
    // Screens are opened by the name of their scene, which each screen class answers; both frameworks' screens
    // answer it through the same interface.
    _run.GetRegistry().ForEachClass([this](const engine::ClassInfo& type) {
        const bool screen =
            type.IsA(typeid(game::Vx::View::Controller)) || type.IsA(typeid(game::Lumatra::ScenesManager::Controller));
        if (!screen || !type.CanCreate()) return;
        void* self = type.Create();
        std::string name;
        if (auto* view =
                static_cast<game::Vx::View::Controller*>(type.CastTo(typeid(game::Vx::View::Controller), self)))
            name = view->SceneName();
        else if (auto* other = static_cast<game::Lumatra::ScenesManager::Controller*>(
                     type.CastTo(typeid(game::Lumatra::ScenesManager::Controller), self)))
            name = other->SceneName();
        type.Destroy(self);
        if (!name.empty() && !SceneExists(name, false))
            Add("screens in code", fmt::format("{} opens the scene \"{}\", which does not exist", type.Name(), name));
    });
}

void ContentCheck::CheckCatalogue() {
    const std::string file = "catalogue.json";
    engine::LogCapture log;
    auto settle = [this](const engine::AssetOp& op) {
        for (int frame = 0; frame < 10 && !op->IsDone(); ++frame)
            _run.Frame(1.0 / 60.0);
    };
    if (!_run.Catalogue().Initialized()) {
        engine::AssetOp init = _run.Catalogue().Initialize((_run.Options().assetDir / file).string());
        settle(init);
        if (!init->Succeeded()) {
            Add(file, "does not load: " + init->Error());
            return;
        }
    }
    // The catalogue lists no keys; they are read from its file, and every lookup goes through the catalogue.
    std::ifstream stream(_run.Options().assetDir / file);
    const nlohmann::ordered_json document = nlohmann::ordered_json::parse(stream, nullptr, false);
    for (const auto& item : document.value("entries", nlohmann::ordered_json::array())) {
        const std::string key = item.value("key", "");
        const engine::CatalogueEntry* entry = _run.Catalogue().Find(key);
        if (!entry) {
            Add(file, fmt::format("entry \"{}\" is not in the catalogue once read", key));
        } else if (entry->type == "scene") {
            if (!SceneExists(entry->path.substr(0, entry->path.size() - (entry->path.ends_with(".json") ? 5 : 0)),
                             true))
                Add(file, fmt::format("\"{}\": no scene file \"{}\"", key, entry->path));
        } else {
            if (entry->type == engine::SkeletonData::kTypeName) _rigPaths.insert(entry->path);
            engine::AssetOp load = _run.Catalogue().LoadAsset(key);
            settle(load);
            if (!load->Succeeded()) Add(file, fmt::format("\"{}\" does not load: {}", key, load->Error()));
        }
    }
    for (const engine::LogEntry& entry : log.Entries())
        if (entry.level != engine::LogLevel::Info) Add(file, "logged: " + Trim(entry.text));
}

void ContentCheck::Finish() {
    std::vector<std::shared_ptr<engine::SkeletonData>> rigs;
    for (const std::string& path : _rigPaths)
        if (auto rig = std::static_pointer_cast<engine::SkeletonData>(
                _run.GetRegistry().LoadAsset(typeid(engine::SkeletonData), path)))
            rigs.push_back(std::move(rig));
    for (const AnyRigName& pending : _anyRig) {
        const bool found = std::any_of(rigs.begin(), rigs.end(), [&](const auto& rig) {
            return pending.animation ? rig->FindAnimation(pending.name) != nullptr
                                     : rig->FindSkin(pending.name) != nullptr;
        });
        if (!found)
            Add(pending.file, pending.where + fmt::format("no rig of the game has the {} \"{}\"",
                                                          pending.animation ? "animation" : "skin", pending.name));
    }
    _anyRig.clear();
    // A skin's skeleton key swaps the figure for a catalogued rig, or picks an outfit on the figure it has; an
    // outfit keyed by no skin is never worn.
    for (const auto& [key, place] : _skinKeys)
        if (!RigByKey(key) && !_outfitKeys.contains(key))
            Add(place.file, place.where + fmt::format("skeleton key \"{}\" names no rig in the catalogue and no "
                                                      "outfit of the figures",
                                                      key));
    for (const auto& [key, place] : _outfitKeys)
        if (!_skinKeys.contains(key))
            Add(place.file, place.where + fmt::format("no skin has the skeleton key \"{}\"", key));
    _skinKeys.clear();
    _outfitKeys.clear();
}

}  // namespace content_test
