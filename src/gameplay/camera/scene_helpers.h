#pragma once

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/clip_animation.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/gfx/material.h"
#include "engine/gfx/sprite.h"
#include "engine/registry/asset_ref.h"
#include "engine/registry/ordered_map.h"
#include "engine/registry/registry.h"
#include "engine/registry/scene_event.h"
#include "engine/task/routine.h"
#include "engine/tween/tween.h"
#include "engine/ui/text/text.h"
#include "engine/ui/widgets/image.h"
#include "foundation/bus/base_service.h"
#include "foundation/util/enum_table.h"
#include "gameplay/player/player.h"

namespace game {

/// The flickering scare captions of Hide levels: a random caption's letters in a random group, played, hidden, and
/// again after a random pause, until stopped.
class ScareText : public engine::Component {
public:
    struct GroupText {
        static void Describe(engine::Class<GroupText>& type);
        engine::Handle<engine::ClipAnimation> anim;
        std::vector<engine::Handle<engine::Image>> render;
    };
    static void Describe(engine::Class<ScareText>& type);
    void Play();
    void Stop();

protected:
    void OnDestroy() override;

private:
    engine::Task<> Co_Captions();
    std::vector<GroupText> _groupTexts;
    glm::vec2 _offsetDelay{1.0f, 3.0f};  // seconds between captions: shortest, longest
    engine::OrderedMap<std::string, std::vector<engine::AssetRef<engine::Sprite>>> _textContents;
    engine::RoutineHandle _routine;
};

/// A sound that fades with the player's distance (`RefDistance`), or plays while a trigger holds (`Trigger`).
class SoundRefDistance : public engine::Component {
public:
    enum class SoundType : int32_t { RefDistance = 0, Trigger = 1 };
    static void Describe(engine::Class<SoundRefDistance>& type);
    /// `_volume` inside `_minDistance`, 0 beyond `_maxDistance`, linear between.
    float Volume() const;
    void TriggerEnter();
    void TriggerExit();
    void PlaySfx(const std::string& sfx);

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    std::string _audioClipName;
    bool _loop = true;
    float _volume = 1.0f;
    float _minDistance = 5.0f;
    float _maxDistance = 15.0f;
    float _updateInterval = 0.1f;  // seconds
    bool _refBgm = false;
    bool _refSfx = false;
    SoundType _soundType = SoundType::RefDistance;
    engine::Handle<Player> _player;
    float _nextUpdateTime = 0.0f;
};

/// Decor that moves, turns or breathes by itself: steadily, or to and fro on a sine.
class AutoMovement : public engine::Component {
public:
    enum class MovementType : int32_t { BackForth = 0, Continuous = 1 };
    enum class MovementTransform : int32_t { Position = 0, Rotation = 1, Scale = 2 };
    struct MovementData {
        static void Describe(engine::Class<MovementData>& type);
        MovementType MovementType = MovementType::BackForth;
        MovementTransform MovementTransformType = MovementTransform::Position;
        bool IsLocal = true;
        glm::vec3 MovementValue{0.0f};
        float TimePerInterval = 1.0f;  // seconds
    };
    static void Describe(engine::Class<AutoMovement>& type);
    MovementData& Data() { return _movementData; }

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    MovementData _movementData;
    glm::vec3 _startValue{0.0f};
    glm::quat _startRotation{1.0f, 0.0f, 0.0f, 0.0f};
    float _timeCounting = 0.0f;
};

/// Tells on which side of the player a point lies (-1 beyond, 1 before, on x or y) and raises `onSideChange` when
/// it changes, never at the first frame.
class RuntimeObj : public engine::Component {
public:
    enum class Direction : int32_t { Vertical = 1, Horizontal = 2 };
    static void Describe(engine::Class<RuntimeObj>& type);
    int Side() const;
    engine::Event<int>& SideChanged() { return _sideChanged; }
    engine::SceneEvent onSideChange;  // authored calls, with the side as argument when the call takes one

protected:
    void OnStart() override;
    void OnLateUpdate() override;

private:
    engine::Handle<engine::Object> _pointChecker;
    Direction _dir = Direction::Vertical;
    int _lastSide = 0;
    engine::Handle<Player> _player;
    engine::Event<int> _sideChanged;
};

/// "Show": a timed offer popup. Nothing sends it in play.
class GameTimerService : public BaseService<GameTimerService> {
public:
    static constexpr const char* Show = "Show";
    float time = 0.0f;  // seconds
    std::string text;
    std::function<void()> onAccept, onDeny;
};

class GameTimer : public engine::Component {
public:
    static void Describe(engine::Class<GameTimer>& type);
    void Show(GameTimerService& info);
    void Accept();
    void Deny();
    void DisableFill();

protected:
    void OnCreate() override;

private:
    engine::Handle<engine::Image> _fillImge;
    engine::Handle<engine::Text> _textInfo;
    engine::Handle<engine::Object> _group;
    engine::Tween _fillTween;
    std::function<void()> _onAccept, _onDeny;
    engine::Subscription _sub;
};

/// A view sector: apex and facing from a transform, a radius and a full opening angle in degrees.
struct Sector {
    static void Describe(engine::Class<Sector>& type);
    bool InsideSector(glm::vec3 pos) const;
    glm::vec2 LocalLeftPoint() const;
    glm::vec2 LocalRightPoint() const;
    static void DebugSector(const Sector& sector);

    engine::Handle<engine::Object> transform;
    float radius = 1.0f;
    float angle = 90.0f;
};

/// Holds a material and its glitch speed for scene content.
class SetGlitchSpeed : public engine::Component {
public:
    static void Describe(engine::Class<SetGlitchSpeed>& type);
    std::shared_ptr<engine::Material> material;
    float glitchSpeed = 1.0f;
};

template <>
struct EnumTable<SoundRefDistance::SoundType> {
    static constexpr EnumEntry<SoundRefDistance::SoundType> kEntries[] = {
        {"RefDistance", SoundRefDistance::SoundType::RefDistance}, {"Trigger", SoundRefDistance::SoundType::Trigger}};
};
template <>
struct EnumTable<AutoMovement::MovementType> {
    static constexpr EnumEntry<AutoMovement::MovementType> kEntries[] = {
        {"BackForth", AutoMovement::MovementType::BackForth}, {"Continuous", AutoMovement::MovementType::Continuous}};
};
template <>
struct EnumTable<AutoMovement::MovementTransform> {
    static constexpr EnumEntry<AutoMovement::MovementTransform> kEntries[] = {
        {"Position", AutoMovement::MovementTransform::Position},
        {"Rotation", AutoMovement::MovementTransform::Rotation},
        {"Scale", AutoMovement::MovementTransform::Scale}};
};
template <>
struct EnumTable<RuntimeObj::Direction> {
    static constexpr EnumEntry<RuntimeObj::Direction> kEntries[] = {{"Vertical", RuntimeObj::Direction::Vertical},
                                                                    {"Horizontal", RuntimeObj::Direction::Horizontal}};
};

}  // namespace game
