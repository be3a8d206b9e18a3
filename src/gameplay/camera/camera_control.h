#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <string>

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/gfx/virtual_camera.h"
#include "engine/registry/registry.h"
#include "engine/tween/tween.h"
#include "foundation/bus/base_service.h"
#include "foundation/util/enum_table.h"
#include "gameplay/player/player.h"

namespace game {

/// "Zoom": tween the camera's zoom multiplier to `ratio` in `timer` seconds.
class CameraService : public BaseService<CameraService> {
public:
    static void Describe(engine::Class<CameraService>& type);
    static constexpr const char* Zoom = "Zoom";
    static CameraService Make(std::string command) {
        CameraService message;
        message.name = std::move(command);
        return message;
    }
    float ratio = 1.0f;
    float timer = 0.0f;  // seconds
};

/// The level camera: a virtual camera that follows the player and breathes its zoom with the player's speed
/// (standing still zooms in to `_zoomOffset.x` x base, moving zooms out to `.y` x base), cut over at teleports.
/// One per scene: `Instance()` is the live one.
class CameraControl : public engine::Component {
public:
    enum class E_State : int32_t { Notset = 0, FollowPlayer = 1, FollowAnother = 2, ZoomInOut = 3 };

    static void Describe(engine::Class<CameraControl>& type);
    static CameraControl* Instance();

    /// The level intro: the lens grows to the moving bound in `dur` seconds, then the follow zoom takes over.
    void SetupCamera(float dur);
    void Follow(const std::string& name);
    /// Whether a point is inside the view of the virtual camera.
    bool InsideCamera(glm::vec3 pos) const;
    void FollowEnemyJumpscare(float offsetY);
    void FollowOffsetTrans(float target);
    void DampingFollow(float damp);
    void SetOrthSize(float size);

    E_State State = E_State::Notset;
    float ZoomeRatio = 1.0f;
    float BaseSize() const { return _baseSize; }
    float Current() const { return _current; }
    engine::VirtualCamera* Camera() const { return _camera.Get(); }

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnFixedUpdate() override;

private:
    void OnTeleport(glm::vec3 to);
    float Aspect() const;

    glm::vec2 _zoomOffset{0.8f, 1.2f};
    engine::Handle<engine::VirtualCamera> _camera;
    float _zoomSpeed = 2.0f;  // lens units per second
    float _baseSize = 5.0f;
    engine::Handle<engine::CameraBrain> _brain;
    float _current = 0.0f;
    engine::Handle<Player> _player;
    glm::vec2 _offset{0.0f};  // follow offset; the camera's depth stays at -10
    engine::Tween _zoomTween, _lensTween, _offsetTween;
    engine::Subscription _gameplaySub, _playerSub, _cameraSub;
};

template <>
struct EnumTable<CameraControl::E_State> {
    static constexpr EnumEntry<CameraControl::E_State> kEntries[] = {
        {"Notset", CameraControl::E_State::Notset},
        {"FollowPlayer", CameraControl::E_State::FollowPlayer},
        {"FollowAnother", CameraControl::E_State::FollowAnother},
        {"ZoomInOut", CameraControl::E_State::ZoomInOut},
    };
};

}  // namespace game
