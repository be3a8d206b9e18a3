#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/registry/curve.h"
#include "engine/registry/registry.h"
#include "engine/task/routine.h"
#include "foundation/bus/base_service.h"
#include "foundation/util/enum_table.h"

namespace game {

/// "FollowTarget" / "UnFollowTarget" with `target`: wet footprints start or stop following it.
class FootprintServive : public BaseService<FootprintServive> {
public:
    static constexpr const char* FollowTargetEvent = "FollowTarget";
    static constexpr const char* UnFollowTargetEvent = "UnFollowTarget";
    /// Fill the registered instance and send it.
    static void FollowTarget(engine::Handle<engine::Object> target);
    static void UnFollowTarget(engine::Handle<engine::Object> target);

    engine::Handle<engine::Object> target;
};

/// Wet footprints behind a moving target: a new print each time it has gone `_threshold` units, at most
/// `_maxFootprints` at once (the oldest is reused), each fading by `_alphaLifeTime` over `_lifetime` seconds.
class Footprint : public engine::Component {
public:
    enum class EState : int32_t { Inactive = 1, Active = 2 };
    struct FootprintData {
        EState State = EState::Inactive;
        glm::vec3 Position{0.0f};
        float Birth = 0.0f;
        engine::Handle<engine::SpriteRenderer> Spr;
        engine::Handle<engine::Object> Tr;
    };

    static void Describe(engine::Class<Footprint>& type);

    void Follow(engine::Handle<engine::Object> target);
    /// The same as StopFollowing; prints already placed keep fading.
    void Unfollow();
    void StopFollowing();

    float ThresholdSqr() const { return _threshold * _threshold; }
    const std::vector<FootprintData>& Pool() const { return _pool; }
    bool Following() const { return engine::IsRoutineRunning(_followRoutine); }

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Task<> Co_Follow(engine::Handle<engine::Object> target);
    void Spawn(float x, float y);

    std::string _prefab;  // template resource of one print (a sprite)
    int _maxFootprints = 10;
    float _threshold = 0.1f;  // units
    float _lifetime = 5.0f;   // seconds
    float _zDepth = 0.0f;
    engine::Handle<engine::Object> _parent;
    engine::Curve _alphaLifeTime;
    std::vector<FootprintData> _pool;
    engine::RoutineHandle _followRoutine;
    glm::vec2 _lastSpawnPos{0.0f};
    bool _hasSpawned = false;
    float _originAlpha = 1.0f;
    engine::Subscription _sub;
};

/// Scene-bound water pools: leaving one gives the player wet prints and steps for 2 s.
class ObjInteract : public engine::Component {
public:
    static void Describe(engine::Class<ObjInteract>& type);
    void EnterWaterPool();
    void ExitWaterPool();

protected:
    void OnStart() override;

private:
    engine::Task<> Co_ExitWaterPool();
    engine::Handle<engine::Object> _player;
};

template <>
struct EnumTable<Footprint::EState> {
    static constexpr EnumEntry<Footprint::EState> kEntries[] = {{"Inactive", Footprint::EState::Inactive},
                                                                {"Active", Footprint::EState::Active}};
};

}  // namespace game
