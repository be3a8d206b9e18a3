#pragma once

// Checks the game's content files the way the game reads them: each file through the engine's own scene builder or
// data-asset loader, then every name a component or asset holds (picture, rig, data asset, sound clip, sound file,
// animation, rig skin, skeleton key, scene, template, stage record) looked up where the game would look it up. Problems
// are kept per file, in words a content author can act on.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "content/content_names.h"

namespace engine {
class Object;
class Run;
class SkeletonData;
}  // namespace engine

namespace content_test {

class ContentCheck {
public:
    explicit ContentCheck(engine::Run& run);

    /// Loads one file under the asset folder ("scenes/Home.json") and checks what it names.
    void CheckFile(const std::string& file);
    /// Checks what the components of built (detached) trees name, reporting under `file`.
    void CheckTrees(const std::string& file, const std::vector<engine::Object*>& roots);
    /// Checks that every sound clip name in `names` is in the sound service's table.
    void CheckClipNames(const std::string& where, const std::vector<std::string>& names);
    /// Checks the names each class of the table holds when made in code, before a file sets them; also that every
    /// class the table names is registered.
    void CheckDefaults();
    /// Every screen class's scene exists.
    void CheckScreens();
    /// Every entry of the asset catalogue resolves: scenes to files, the rest to assets that load.
    void CheckCatalogue();
    /// Settles the names that any of the content's rigs may hold (known only once every file was read).
    void Finish();

    /// File -> what is wrong with it.
    const std::map<std::string, std::vector<std::string>>& Problems() const { return _problems; }
    /// One line a problem, grouped by file.
    std::string Report() const;

    /// What kind of name a field holds, and the fields that hold names (in the source file).
    enum class Kind;
    struct Named;

private:
    void CheckLeaves(const std::string& file, const std::string& where, const engine::ClassInfo& type,
                     const std::vector<Leaf>& leaves);
    void CheckName(const std::string& file, const std::string& where, const Named& rule, const Leaf& leaf,
                   const std::vector<Leaf>& siblings);
    void CheckStageObjects(const std::string& file, const std::vector<engine::Object*>& roots);
    void CheckAsset(const std::string& file, const std::string& where, const Leaf& leaf);
    std::shared_ptr<engine::SkeletonData> RigOf(const std::vector<Leaf>& siblings);
    std::shared_ptr<engine::SkeletonData> RigByKey(const std::string& key);
    struct AnyRigName {
        std::string file, where, name;
        bool animation;
    };
    bool SceneExists(const std::string& name, bool template_) const;
    void Add(const std::string& file, std::string problem);

    engine::Run& _run;
    std::set<std::string> _clips;     // the sound service's clip names
    std::set<std::string> _rigPaths;  // every rig the content names, for names not tied to one rig
    std::vector<AnyRigName> _anyRig;
    struct Place {
        std::string file, where;
    };
    std::map<std::string, Place> _skinKeys;                        // skins' skeleton keys, where first seen
    std::map<std::string, Place> _outfitKeys;                      // keys of the figures' outfit maps, where first seen
    std::map<std::string, std::vector<std::string>> _stageScenes;  // scene file -> the stage data using it
    std::map<std::string, std::vector<std::string>> _problems;
};

}  // namespace content_test
