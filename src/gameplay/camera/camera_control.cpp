/*
 * Drives the lens and follow target of the level's virtual camera from one state value. The fixed
 * tick changes the lens size only in FollowPlayer; the intro, teleports and following another
 * object leave that state so that they can set the lens or position themselves. Messages for
 * revive, teleport and zoom arrive through subscriptions made in OnCreate. A zoom message never
 * touches the lens directly: it tweens ZoomeRatio, which the tick multiplies into both of its size
 * bounds.
 */
#include "gameplay/camera/camera_control.h"

#include <algorithm>
#include <limits>

#include "analytics/firebase/firebase_remote_config_helper.h"
#include "engine/core/object.h"
#include "engine/core/run.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/virtual_camera.h"
#include "engine/physics/body.h"
#include "engine/time/clock.h"
#include "foundation/bus/services_dispatch.h"
#include "foundation/util/ostra_utilities.h"
#include "gameplay/level/gameplay_service.h"
#include "gameplay/player/player.h"
#include "gameplay/player/player_service.h"

namespace game {

namespace {
// The slot behind Instance(): OnCreate fills it and OnDestroy empties it.
struct Live {
    engine::Handle<CameraControl> instance;
};
}  // namespace

void CameraService::Describe(engine::Class<CameraService>& type) {
    type.Field("ratio", &CameraService::ratio).Field("timer", &CameraService::timer);
}

void CameraControl::Describe(engine::Class<CameraControl>& type) {
    type.Field("_zoomOffset", &CameraControl::_zoomOffset)
        .Field("_camera", &CameraControl::_camera)
        .Field("_zoomSpeed", &CameraControl::_zoomSpeed)
        .Field("_baseSize", &CameraControl::_baseSize)
        .Field("_brain", &CameraControl::_brain)
        .Operation("SetupCamera", &CameraControl::SetupCamera)
        .Operation("Follow", &CameraControl::Follow)
        .Operation("FollowEnemyJumpscare", &CameraControl::FollowEnemyJumpscare)
        .Operation("FollowOffsetTrans", &CameraControl::FollowOffsetTrans)
        .Operation("DampingFollow", &CameraControl::DampingFollow)
        .Operation("SetOrthSize", &CameraControl::SetOrthSize);
}

CameraControl* CameraControl::Instance() {
    return engine::PerRun<Live>().instance.Get();
}

void CameraControl::OnCreate() {
    engine::PerRun<Live>().instance = this;
    // The authored `_baseSize` goes in as the default, so it applies when remote config has no
    // value of its own.
    _baseSize = FirebaseRemoteConfigHelper::GetFloat("camera_base_size", _baseSize);
    ZoomeRatio = 1.0f;
    _gameplaySub = ServicesDispatch::Add<GameplayService>([this](GameplayService& message) {
                       if (message.name == GameplayService::Revive) Follow("Player");
                   }).Scoped();
    _playerSub = ServicesDispatch::Add<PlayerService>([this](PlayerService& message) {
                     if (message.name == PlayerService::Teleport) OnTeleport(message.vec3Param);
                 }).Scoped();
    _cameraSub = ServicesDispatch::Add<CameraService>([this](CameraService& message) {
                     if (message.name != CameraService::Zoom) return;
                     // The old tween has to stop first, or two of them would write ZoomeRatio. The
                     // new one starts from the current ratio, so a zoom interrupted halfway goes
                     // on from there without a jump.
                     _zoomTween.Kill();
                     _zoomTween =
                         engine::TweenTo([this] { return ZoomeRatio; }, [this](float value) { ZoomeRatio = value; },
                                         message.ratio, message.timer)
                             .SetTarget(Self());
                 }).Scoped();
}

void CameraControl::OnDestroy() {
    // Clears the slot only if it still holds this camera. A newer camera that has already
    // registered stays reachable.
    if (Instance() == this) engine::PerRun<Live>().instance = engine::Handle<CameraControl>();
}

// Width over height, taken from the brain's camera, then the main camera, then a portrait 9:16.
float CameraControl::Aspect() const {
    if (engine::CameraBrain* brain = _brain.Get())
        if (auto* camera = brain->GetObject().GetComponent<engine::Camera>()) return camera->Aspect();
    if (engine::Camera* main = engine::Camera::Main()) return main->Aspect();
    return 9.0f / 16.0f;
}

// Moves `_current` by a fixed step per tick and clamps it between the two bounds. With base 5,
// ratio 1 and offsets 0.8 and 1.2 the bounds are 4 and 6, and at speed 2 the full swing takes one
// second.
void CameraControl::OnFixedUpdate() {
    if (State != E_State::FollowPlayer) return;
    engine::VirtualCamera* camera = _camera.Get();
    Player* player = _player.Get();
    if (!camera) return;
    glm::vec2 velocity(0.0f);
    if (player && player->Rb()) velocity = player->Rb()->Velocity();
    const float step = _zoomSpeed * engine::Clock::kFixedDeltaTime;
    // In effect a test for exactly zero: a speed of 0.001 squares to 0.000001 and already counts
    // as moving. A missing player or body leaves the velocity at zero and so zooms in.
    const bool still = glm::dot(velocity, velocity) < 8.0f * std::numeric_limits<float>::denorm_min();
    _current += still ? -step : step;
    const float scale = _baseSize * ZoomeRatio;
    // `_zoomOffset.x` must not exceed `.y`, since std::clamp needs ordered bounds. When the ratio
    // shrinks, this clamp pulls the size in at once rather than by steps.
    _current = std::clamp(_current, scale * _zoomOffset.x, scale * _zoomOffset.y);
    camera->SetOrthographicSize(_current);
}

void CameraControl::SetupCamera(float dur) {
    engine::VirtualCamera* camera = _camera.Get();
    if (!camera) return;
    // Keeps the fixed tick off the lens while the tween below is writing it.
    State = E_State::ZoomInOut;
    _current = camera->OrthographicSize();
    _player = engine::Handle<Player>(StageObject::FindByName<Player>("Player"));
    // The tween holds the lens by handle, so a lens destroyed midway is skipped instead of
    // written.
    const engine::Handle<engine::VirtualCamera> lens(camera);
    _lensTween.Kill();
    _lensTween = engine::TweenTo([lens] { return lens ? lens->OrthographicSize() : 0.0f; },
                                 [lens](float size) {
                                     if (engine::VirtualCamera* target = lens.Get()) target->SetOrthographicSize(size);
                                 },
                                 _baseSize * _zoomOffset.y, dur)
                     .SetTarget(Self())
                     .OnComplete([this] { State = E_State::FollowPlayer; });
}

// Follows the named object and sets the state to match. An unknown name follows nothing, yet the
// state still changes.
void CameraControl::Follow(const std::string& name) {
    engine::VirtualCamera* camera = _camera.Get();
    if (!camera) return;
    StageObject* target = StageObject::FindByName(name);
    camera->Follow(target ? target->GetObject().Self() : engine::Handle<engine::Object>());
    // Other names leave `_player` as it was, so the tick keeps its source of speed for the return
    // to the player.
    if (name == "Player") _player = engine::Handle<Player>(dynamic_cast<Player*>(target));
    State = name == "Player" ? E_State::FollowPlayer : E_State::FollowAnother;
    // Each new target starts without an offset, so a caller that wants one must set it after this
    // call.
    _offset = glm::vec2(0.0f);
    camera->SetOffset(_offset);
    // Keeps x and y and puts the depth back to -10.
    glm::vec3 at = camera->GetObject().WorldPosition();
    camera->GetObject().SetWorldPosition({at.x, at.y, -10.0f});
}

bool CameraControl::InsideCamera(glm::vec3 pos) const {
    engine::VirtualCamera* camera = _camera.Get();
    if (!camera) return false;
    const glm::vec3 at = camera->GetObject().WorldPosition();
    const float size = camera->OrthographicSize();
    return std::abs(pos.y - at.y) < size && std::abs(pos.x - at.x) < size * Aspect();
}

void CameraControl::FollowEnemyJumpscare(float offsetY) {
    Follow("Enemy");
    _offset.y = offsetY;
    if (engine::VirtualCamera* camera = _camera.Get()) camera->SetOffset(_offset);
}

void CameraControl::FollowOffsetTrans(float target) {
    engine::VirtualCamera* camera = _camera.Get();
    if (!camera) return;
    const engine::Handle<engine::VirtualCamera> lens(camera);
    // Each call eases from 0, even if a jumpscare offset was in place.
    _offset.y = 0.0f;
    _offsetTween.Kill();
    _offsetTween = engine::TweenTo([this] { return _offset.y; },
                                   [this, lens](float y) {
                                       _offset.y = y;
                                       if (engine::VirtualCamera* live = lens.Get()) live->SetOffset(_offset);
                                   },
                                   target, 0.4f)
                       .SetTarget(Self());
}

void CameraControl::DampingFollow(float damp) {
    if (engine::VirtualCamera* camera = _camera.Get()) camera->SetDamping(damp);
}

// Lasts only outside FollowPlayer: there the next fixed tick writes `_current` again, which this
// leaves unchanged.
void CameraControl::SetOrthSize(float size) {
    if (engine::VirtualCamera* camera = _camera.Get()) camera->SetOrthographicSize(size);
}

// Cuts to the destination instead of panning: the tick and the follow are switched off, the camera
// is placed 1.5 above the point with the lens at the moving bound, and following resumes after
// 0.35 seconds.
void CameraControl::OnTeleport(glm::vec3 to) {
    engine::VirtualCamera* camera = _camera.Get();
    if (!camera) return;
    State = E_State::Notset;
    // Dropped before the move below, so that the old target no longer decides where the camera
    // stands.
    camera->Follow(engine::Handle<engine::Object>());
    camera->GetObject().SetWorldPosition({to.x, to.y + 1.5f, -10.0f});
    camera->GetObject().SetWorldEuler(glm::vec3(0.0f));
    camera->SetOrthographicSize(_zoomOffset.y * _baseSize);
    OstraUtilities::InvokeRoutine(
        *this,
        [this] {
            Follow("Player");
            State = E_State::FollowPlayer;
        },
        0.35f);
}

}  // namespace game
