/*
 * Small scene components that work independently of one another: captions, distance and trigger
 * sound, decor motion, a side detector, a countdown popup and a cone test. Those that need the
 * player find it by name in OnStart and keep a handle, so they also cope with its absence. Sound,
 * motion and side detection run from frame hooks, while the captions run as a routine and the
 * popup as a tween. The popup ends by accept, deny or timeout, and all three close it through the
 * same method.
 */
#include "gameplay/camera/scene_helpers.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/run.h"
#include "engine/task/waits.h"
#include "engine/time/clock.h"
#include "foundation/bus/services_dispatch.h"
#include "foundation/util/debug_lines.h"
#include "presentation/audio/audio_control.h"

namespace game {

// --- Scare captions ----------------------------------------------------------------------------------------------

void ScareText::GroupText::Describe(engine::Class<GroupText>& type) {
    type.Field("anim", &GroupText::anim).Field("render", &GroupText::render);
}

void ScareText::Describe(engine::Class<ScareText>& type) {
    type.Field("_groupTexts", &ScareText::_groupTexts)
        .Field("_offsetDelay", &ScareText::_offsetDelay)
        .Field("_textContents", &ScareText::_textContents)
        .Operation("Play", &ScareText::Play)
        .Operation("Stop", &ScareText::Stop);
}

void ScareText::Play() {
    _routine = engine::StartRoutine(*this, &ScareText::Co_Captions);
}

void ScareText::Stop() {
    engine::StopRoutine(_routine);
}

void ScareText::OnDestroy() {
    Stop();
}

// Repeats until stopped: pick a random sprite set and a random group, show them for the length of
// the clip, hide the group's animation object, then wait a random gap from `_offsetDelay`.
engine::Task<> ScareText::Co_Captions() {
    while (true) {
        // Checked every round, because both random picks below need at least one entry to choose
        // from.
        if (_groupTexts.empty() || _textContents.Size() == 0) co_return;  // nothing to show
        // The entries are reached by walking from the start. The upper bound has to be exclusive:
        // with three entries the walk is 0, 1 or 2 steps.
        const auto& sprites =
            std::next(_textContents.begin(), engine::Random::Range(0, static_cast<int>(_textContents.Size())))->second;
        GroupText& group =
            _groupTexts[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(_groupTexts.size())))];
        engine::ClipAnimation* anim = group.anim.Get();
        if (anim) anim->GetObject().SetActive(true);
        for (size_t i = 0; i < group.render.size(); ++i) {
            engine::Image* image = group.render[i].Get();
            if (!image) continue;
            // Images without a sprite are hidden, so nothing remains from a longer caption. With
            // three images and two sprites the third goes dark; sprites beyond the last image are
            // not shown.
            const bool shown = i < sprites.size();
            image->GetObject().SetActive(shown);
            if (!shown) continue;
            image->SetSprite(sprites[i].Get());
            // Has to follow SetSprite, as the native size is that of the sprite just set.
            image->SetNativeSize();
        }
        // Stays 0 without an animation or a first clip, so the routine then goes on to the gap
        // without holding the caption.
        float length = 0.0f;
        if (anim) {
            if (engine::ClipState* clip = anim->StateAt(0)) {
                anim->Play(clip->Name());
                length = clip->Length();
            }
        }
        co_await engine::Delay(length);
        if (anim) anim->GetObject().SetActive(false);
        co_await engine::Delay(engine::Random::Range(_offsetDelay.x, _offsetDelay.y));
    }
}

// --- Distance sound ----------------------------------------------------------------------------------------------

void SoundRefDistance::Describe(engine::Class<SoundRefDistance>& type) {
    type.Field("_audioClipName", &SoundRefDistance::_audioClipName)
        .Field("_loop", &SoundRefDistance::_loop)
        .Field("_volume", &SoundRefDistance::_volume)
        .Field("_minDistance", &SoundRefDistance::_minDistance)
        .Field("_maxDistance", &SoundRefDistance::_maxDistance)
        .Field("_updateInterval", &SoundRefDistance::_updateInterval)
        .Field("_refBgm", &SoundRefDistance::_refBgm)
        .Field("_refSfx", &SoundRefDistance::_refSfx)
        .Field("_soundType", &SoundRefDistance::_soundType)
        .Operation("TriggerEnter", &SoundRefDistance::TriggerEnter)
        .Operation("TriggerExit", &SoundRefDistance::TriggerExit)
        .Operation("PlaySfx", &SoundRefDistance::PlaySfx);
}

// Falls in a straight line from `_volume` at `_minDistance` to 0 at `_maxDistance`, and the clamp
// holds it flat outside them. With bounds 2 and 10, volume 0.8 and a player 4 away: 1 - 2/8 =
// 0.75, giving 0.6. The two distances must differ, as their difference is the divisor.
float SoundRefDistance::Volume() const {
    if (_soundType == SoundType::Trigger) return 1.0f;
    const Player* player = _player.Get();
    if (!player) return 0.0f;  // no player to hear it
    const float d = glm::distance(player->GetObject().WorldPosition(), GetObject().WorldPosition());
    return _volume * std::clamp(1.0f - (d - _minDistance) / (_maxDistance - _minDistance), 0.0f, 1.0f);
}

void SoundRefDistance::OnStart() {
    // Found before the sound starts, because Volume() answers 0 without a player.
    _player = engine::Handle<Player>(StageObject::FindByName<Player>("Player"));
    // The loop starts even when the player is out of range, at volume 0. OnUpdate then only has to
    // change the volume and never starts or stops the clip.
    if (_soundType == SoundType::RefDistance) {
        if (AudioControl* audio = AudioControl::Instance())
            audio->PlaySfx(_audioClipName, Volume(), 1.0f, true, 0.0f, AudioControl::GroupDefaultSfx);
    }
    _nextUpdateTime = engine::Time::Now() + _updateInterval;
}

// Refreshes the volume at most once per `_updateInterval`. Without a player the last volume set
// remains.
void SoundRefDistance::OnUpdate() {
    if (_soundType != SoundType::RefDistance || !_player) return;
    const float now = engine::Time::Now();
    if (now < _nextUpdateTime) return;
    if (AudioControl* audio = AudioControl::Instance())
        audio->SetVolumeForClip(_audioClipName, AudioControl::Category::Sfx, Volume());
    // Counted from now rather than from the missed time, so a long frame leads to one refresh and
    // not to several in a row.
    _nextUpdateTime = now + _updateInterval;
}

// Works for either sound type, since `_soundType` is not consulted. The pauses come before the new
// clip starts, so it is not yet playing when the other effects are paused.
void SoundRefDistance::TriggerEnter() {
    AudioControl* audio = AudioControl::Instance();
    if (!audio) return;
    if (_refBgm) audio->TogglePauseBgm(true);
    if (_refSfx) audio->TogglePauseSfx(true);
    audio->PlaySfx(_audioClipName, _volume, 1.0f, _loop, 0.0f, AudioControl::GroupDefaultSfx);
}

void SoundRefDistance::TriggerExit() {
    AudioControl* audio = AudioControl::Instance();
    if (!audio) return;
    // The reverse of entering: this clip is stopped before the effects resume, so it does not
    // resume with them.
    audio->StopClip(_audioClipName);
    if (_refBgm) audio->TogglePauseBgm(false);
    if (_refSfx) audio->TogglePauseSfx(false);
}

void SoundRefDistance::PlaySfx(const std::string& sfx) {
    if (AudioControl* audio = AudioControl::Instance()) audio->PlayOneShot(sfx);
}

// --- Decor movement ----------------------------------------------------------------------------------------------

void AutoMovement::MovementData::Describe(engine::Class<MovementData>& type) {
    type.Field("MovementType", &MovementData::MovementType)
        .Field("MovementTransformType", &MovementData::MovementTransformType)
        .Field("IsLocal", &MovementData::IsLocal)
        .Field("MovementValue", &MovementData::MovementValue)
        .Field("TimePerInterval", &MovementData::TimePerInterval);
}

void AutoMovement::Describe(engine::Class<AutoMovement>& type) {
    type.Field("_movementData", &AutoMovement::_movementData);
}

// Records the starting pose in the space that IsLocal selects. The swinging mode offsets from it
// every frame; the continuous mode builds on the current value and does not need it.
void AutoMovement::OnStart() {
    engine::Object& object = GetObject();
    const MovementData& data = _movementData;
    switch (data.MovementTransformType) {
        case MovementTransform::Position:
            _startValue = data.IsLocal ? object.LocalPosition() : object.WorldPosition();
            break;
        case MovementTransform::Rotation:
            _startValue = data.IsLocal ? object.LocalEuler() : object.WorldEuler();
            // Euler angles are in degrees on the object and in radians in glm.
            _startRotation = glm::quat(glm::radians(_startValue));
            break;
        case MovementTransform::Scale:
            _startValue = object.LocalScale();
            break;
    }
}

// Continuous motion adds MovementValue once per TimePerInterval seconds: 90 over 2 seconds is 45 a
// second. The other mode swings around the start by up to MovementValue.
void AutoMovement::OnUpdate() {
    const MovementData& data = _movementData;
    // An interval of 0 means no movement, and it would otherwise be a divisor below.
    if (data.TimePerInterval == 0.0f) return;
    const float dt = engine::Time::DeltaTime();
    // Counts intervals, not seconds. The sine below takes it as radians, so a full swing lasts
    // about 6.28 intervals, or 3.14 seconds with an interval of 0.5.
    _timeCounting += dt / data.TimePerInterval;
    engine::Object& object = GetObject();
    const bool continuous = data.MovementType == MovementType::Continuous;
    const glm::vec3 step = data.MovementValue * dt / data.TimePerInterval;
    const glm::vec3 wave = data.MovementValue * std::sin(_timeCounting);
    switch (data.MovementTransformType) {
        case MovementTransform::Position: {
            const glm::vec3 now = data.IsLocal ? object.LocalPosition() : object.WorldPosition();
            // Continuous motion keeps changes made by other code, as it starts from the current
            // position. The swing overwrites them, as it starts from `_startValue`.
            const glm::vec3 next = continuous ? now + step : _startValue + wave;
            data.IsLocal ? object.SetLocalPosition(next) : object.SetWorldPosition(next);
            break;
        }
        case MovementTransform::Rotation: {
            const glm::vec3 euler = data.IsLocal ? object.LocalEuler() : object.WorldEuler();
            const glm::quat base = continuous ? glm::quat(glm::radians(euler)) : _startRotation;
            // Multiplying on the right turns the object about its own axes. Adding the angles
            // instead would give a different result once more than one axis is turned.
            const glm::quat turned = base * glm::quat(glm::radians(continuous ? step : wave));
            const glm::vec3 next = glm::degrees(glm::eulerAngles(turned));
            data.IsLocal ? object.SetLocalEuler(next) : object.SetWorldEuler(next);
            break;
        }
        case MovementTransform::Scale:
            // Scale is local whatever IsLocal says, and continuous scaling has no limit: it keeps
            // growing, or passes through zero with a negative value.
            object.SetLocalScale(continuous ? object.LocalScale() + step : _startValue + wave);
            break;
    }
}

// --- Side detector -----------------------------------------------------------------------------------------------

void RuntimeObj::Describe(engine::Class<RuntimeObj>& type) {
    type.Field("_pointChecker", &RuntimeObj::_pointChecker)
        .Field("_dir", &RuntimeObj::_dir)
        .Field("onSideChange", &RuntimeObj::onSideChange);
}

// Gives -1 while the checker's coordinate on the chosen axis is greater than the player's,
// otherwise 1. A checker at x 5 and a player at x 3 give -1; with both at 5 the answer is 1. If
// either is missing, the last side is repeated, so no change is reported.
int RuntimeObj::Side() const {
    const engine::Object* checker = _pointChecker.Get();
    const Player* player = _player.Get();
    if (!checker || !player) return _lastSide;
    const int axis = _dir == Direction::Horizontal ? 0 : 1;
    return checker->WorldPosition()[axis] > player->GetObject().WorldPosition()[axis] ? -1 : 1;
}

void RuntimeObj::OnStart() {
    _player = engine::Handle<Player>(StageObject::FindByName<Player>("Player"));
    // Takes the starting side silently; listeners hear only later crossings.
    _lastSide = Side();
}

void RuntimeObj::OnLateUpdate() {
    const int side = Side();
    if (side == _lastSide) return;
    // Stored before the listeners are called, so each crossing is reported once.
    _lastSide = side;
    _sideChanged.Raise(side);
    onSideChange.Invoke(side);  // calls that take a number hear the new side
}

// --- Timer popup -------------------------------------------------------------------------------------------------

void GameTimer::Describe(engine::Class<GameTimer>& type) {
    type.Field("_fillImge", &GameTimer::_fillImge)
        .Field("_textInfo", &GameTimer::_textInfo)
        .Field("_group", &GameTimer::_group)
        .Operation("Accept", &GameTimer::Accept)
        .Operation("Deny", &GameTimer::Deny)
        .Operation("DisableFill", &GameTimer::DisableFill);
}

void GameTimer::OnCreate() {
    _sub = ServicesDispatch::Add<GameTimerService>([this](GameTimerService& message) {
               if (message.name == GameTimerService::Show) Show(message);
           }).Scoped();
}

// Opens the popup and starts its countdown. A popup still open is replaced, and its callbacks are
// dropped without being called. Without a fill image there is no countdown, and the popup waits
// for Accept or Deny.
void GameTimer::Show(GameTimerService& info) {
    _onAccept = info.onAccept;
    _onDeny = info.onDeny;
    if (engine::Object* group = _group.Get()) group->SetActive(true);
    if (engine::Text* text = _textInfo.Get()) text->SetText(info.text);
    engine::Image* fill = _fillImge.Get();
    if (!fill) return;
    // Set to full before the tween is made, because the tween reads its starting value from the
    // image.
    fill->SetFillAmount(1.0f);
    const engine::Handle<engine::Image> image(fill);
    // Stops the countdown of an earlier popup, which would otherwise run out and deny this one.
    _fillTween.Kill();
    _fillTween = engine::TweenTo([image] { return image ? image->FillAmount() : 0.0f; },
                                 [image](float amount) {
                                     if (engine::Image* live = image.Get()) live->SetFillAmount(amount);
                                 },
                                 0.0f, info.time)
                     .SetTarget(Self())
                     .OnComplete([this] {
                         // Running out of time counts as a denial. The callback has to come before
                         // DisableFill, which empties it.
                         if (_onDeny) _onDeny();
                         DisableFill();
                     });
}

void GameTimer::Accept() {
    if (_onAccept) _onAccept();
    DisableFill();
}

void GameTimer::Deny() {
    if (_onDeny) _onDeny();
    DisableFill();
}

void GameTimer::DisableFill() {
    // Without this, a popup that was already answered would still reach its timeout.
    _fillTween.Kill();
    if (engine::Object* group = _group.Get()) group->SetActive(false);
    // Once emptied, a second Accept or Deny calls nothing, and whatever the callbacks had captured
    // is released.
    _onAccept = nullptr;
    _onDeny = nullptr;
}

// --- Sector and glitch -------------------------------------------------------------------------------------------

void Sector::Describe(engine::Class<Sector>& type) {
    type.Field("transform", &Sector::transform).Field("radius", &Sector::radius).Field("angle", &Sector::angle);
}

// Compares the angle from the apex's up direction with half of `angle`. With angle 60 and radius
// 5, a point 4 away is inside at 25 degrees and outside at 35. Both limits are exclusive, and a
// difference in z counts towards distance and angle alike.
bool Sector::InsideSector(glm::vec3 pos) const {
    const engine::Object* apex = transform.Get();
    if (!apex) return false;
    const glm::vec3 up = apex->Up();
    const glm::vec3 to = pos - apex->WorldPosition();
    const float lengths = glm::length(up) * glm::length(to);
    // A point on the apex has no direction and is given angle 0, which avoids dividing by zero.
    // The clamp is for rounding: a cosine slightly above 1 would make acos return NaN.
    const float between =
        lengths < 1e-15f ? 0.0f : glm::degrees(std::acos(std::clamp(glm::dot(up, to) / lengths, -1.0f, 1.0f)));
    return between < angle * 0.5f && glm::length(to) < radius;
}

namespace {
// Positive degrees turn counterclockwise: (0, 1) by 90 becomes (-1, 0).
glm::vec2 Turned(glm::vec2 v, float degrees) {
    const float r = glm::radians(degrees);
    return {v.x * std::cos(r) - v.y * std::sin(r), v.x * std::sin(r) + v.y * std::cos(r)};
}
}  // namespace

// An offset from the apex, without its position added. With up (0, 1), angle 60 and radius 2 it is
// (1, 1.73), and LocalRightPoint gives the mirrored (-1, 1.73).
glm::vec2 Sector::LocalLeftPoint() const {
    const engine::Object* apex = transform.Get();
    return apex ? Turned(glm::vec2(apex->Up()), -angle * 0.5f) * radius : glm::vec2(0.0f);
}

glm::vec2 Sector::LocalRightPoint() const {
    const engine::Object* apex = transform.Get();
    return apex ? Turned(glm::vec2(apex->Up()), angle * 0.5f) * radius : glm::vec2(0.0f);
}

// Draws a triangle, so the far side is a straight line and not an arc. With angle 60 and radius 2
// its middle is only 1.73 from the apex, and a point just beyond it still passes InsideSector.
void Sector::DebugSector(const Sector& sector) {
    const engine::Object* apex = sector.transform.Get();
    if (!apex) return;
    const glm::vec3 at = apex->WorldPosition();
    const glm::vec3 left = at + glm::vec3(sector.LocalLeftPoint(), 0.0f);
    const glm::vec3 right = at + glm::vec3(sector.LocalRightPoint(), 0.0f);
    const engine::Color red{1, 0, 0, 1};
    DebugLines::Draw(at, left, red);
    DebugLines::Draw(left, right, red);
    DebugLines::Draw(right, at, red);
}

void SetGlitchSpeed::Describe(engine::Class<SetGlitchSpeed>& type) {
    type.Field("glitchSpeed", &SetGlitchSpeed::glitchSpeed);
}

}  // namespace game
