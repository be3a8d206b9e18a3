#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/registry/ordered_map.h"
#include "engine/registry/registry.h"
#include "gameplay/stage/stage_object.h"
#include "gameplay/stage/stage_types.h"

namespace game {

class SupportItems;

/// Drops pickups on the stage in timed waves. A wave is due once the seconds since the level's scene loaded, less
/// the stage's Prepare time, pass its `timeline`; it then makes one pickup of each kind it names, on points drawn
/// without repetition (points repeat only when a wave names more kinds than there are free points). A wave more
/// than 1 s after the previous one first clears what that one left; closer waves add to it and avoid its points.
/// Waves fire once, one a frame, in time order; a revive does not re-arm them, and none fires after the level's
/// result.
///
/// `ApplyItemEffect` gives a set of kinds to the player directly (the level's start items), from the templates of
/// the spawner made last.
///
/// Own data: {"spawnInfos": [{"timeline", "type", "state"}], "points": [points]}.
class ItemsSpawner : public StageObject, public ISetupData {
public:
    using E_ItemType = game::E_ItemType;

    /// One wave.
    struct SpawnInfo {
        static void Describe(engine::Class<SpawnInfo>& type);
        float timeline = 0.0f;  // seconds after the Prepare phase
        E_ItemType type = E_ItemType::None;
        bool state = true;  // still pending
    };

    static void Describe(engine::Class<ItemsSpawner>& type);

    void SetupData(const std::string& json) override;
    std::string ExportData() override;

    /// Applies every effect of each kind's template, kinds in ascending order, to the live "Player"; then announces
    /// "ApplyEffect" once, for the last template applied. Nothing at all without a live spawner or player.
    static void ApplyItemEffect(E_ItemType types);
    /// The single flags set in `type`, bit 0 to bit 31.
    static std::vector<E_ItemType> GetFlags(E_ItemType type);
    /// The spawner made last, while it lives.
    static ItemsSpawner* Instance();

    const std::vector<glm::vec3>& Points() const { return _points; }
    const std::vector<SpawnInfo>& SpawnInfos() const { return _spawnInfos; }
    bool Initalize() const { return _initalize; }
    void SetInitalize(bool on) { _initalize = on; }
    bool ShowGizmo() const { return _showGizmo; }
    float GzRadius() const { return _gzRadius; }
    /// The pickups this spawner made that it still tracks (some may have been taken meanwhile).
    const std::vector<engine::Handle<engine::Object>>& CurrentItems() const { return _currentItems; }

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void OnGameplayMessage(GameplayService& message) override;

private:
    void Fire(SpawnInfo& wave);
    /// Whether this kind may be made now: the special kinds and skin pieces have remote switches.
    static bool Switched(E_ItemType kind);

    // Authored (the waves and points are replaced by the saved data).
    std::vector<SpawnInfo> _spawnInfos;
    std::vector<glm::vec3> _points;
    engine::OrderedMap<E_ItemType, std::string> _itemPrefab;  // kind → pickup template resource
    bool _showGizmo = false;
    float _gzRadius = 0.5f;

    // Run-time.
    std::vector<engine::Handle<engine::Object>> _currentItems;
    bool _initalize = false;
    float _lastSpawnTime = 0.0f;  // seconds since level load at the last wave
    float _prepareTime = 0.0f;    // seconds
    int _gameplayTryAttemp = 0;
};

}  // namespace game
