/*
 * Applies pickup effects to the player and takes them back when their time is up. An Apply changes
 * the player or sends a message at once, and the timed kinds then leave a delayed call on the
 * player that ends the change. Kinds that must not undo a newer application of themselves share a
 * ticket counter per class. The layer and light effects also keep the values to go back to in the
 * player's restore record, while the key, glow, pop-up and burst effects work without tickets.
 */
#include "gameplay/player/player_effect.h"

#include "engine/content/scene_builder.h"
#include "engine/core/object.h"
#include "engine/core/run.h"
#include "engine/gfx/renderer_component.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/light/light.h"
#include "foundation/bus/services_dispatch.h"
#include "foundation/util/ostra_utilities.h"
#include "gameplay/camera/camera_control.h"
#include "gameplay/level/gameplay_service.h"
#include "gameplay/player/player.h"
#include "gameplay/player/player_service.h"

namespace game {

namespace {
// The class counters count since the program started; they live in a static, not in the run.
template <class T>
int& Counter() {
    // One count per T: a static inside a function template exists once for each type it is
    // instantiated with, so a speed pickup does not outdate a radar one.
    static int count = 0;
    return count;
}

/// Takes a ticket of class T and schedules `undo` on the player after `seconds`, run only while the ticket is the
/// class's latest. The undo holds copies of what it needs: the effect (part of a pickup) may be gone by then.
template <class T>
void Timed(Player& player, float seconds, std::function<void(Player&)> undo) {
    // The latest application decides the end, even when it is the shorter one: 10 s taken at 0
    // gets ticket 1, 2 s taken at 3 gets ticket 2, the undo runs at 5, and the call due at 10
    // finds 2 instead of 1 and returns.
    const int ticket = ++Counter<T>();
    const engine::Handle<Player> target(&player);
    OstraUtilities::InvokeRoutine(
        player,
        [ticket, target, undo = std::move(undo)] {
            if (Counter<T>() != ticket) return;
            if (Player* live = target.Get()) undo(*live);
        },
        seconds);
}

void Send(PlayerService message) {
    ServicesDispatch::Execute(message);
}
}  // namespace

void PlayerEffect::Describe(engine::Class<PlayerEffect>& type) {
    type.Field("_duration", &PlayerEffect::_duration);
}

// --- Speed, invisibility, size -----------------------------------------------------------------------------------

void SpeedEffect::Describe(engine::Class<SpeedEffect>& type) {
    type.Base<PlayerEffect>().Field("_ratio", &SpeedEffect::_ratio);
}
int& SpeedEffect::Count() {
    return Counter<SpeedEffect>();
}
void SpeedEffect::Apply(Player& player) {
    const float ratio = _ratio;
    // The reset comes before BoostSpeed() is read, so the ratio multiplies what the reset leaves.
    // An older speed effect still running loses its ticket below and will not take its own ratio
    // out.
    player.ResetSpeed();
    player.SetBoostSpeed(player.BoostSpeed() * ratio);
    // A ratio of 1 or less also switches off a trail left by an earlier, faster effect.
    player.ToggleSmookeTrail(ratio > 1.0f);
    Timed<SpeedEffect>(player, _duration, [ratio](Player& target) {
        // Takes the ratio out of the current boost instead of restoring a stored value: a boost of
        // 2 with ratio 1.5 becomes 3, and 3 * (1 / 1.5) is 2 again.
        target.SetBoostSpeed(target.BoostSpeed() * (1.0f / ratio));
        target.ToggleSmookeTrail(false);
    });
}

void InvisibleEffect::Describe(engine::Class<InvisibleEffect>& type) {
    type.Base<PlayerEffect>().Field("_alpha", &InvisibleEffect::_alpha);
}
int& InvisibleEffect::Count() {
    return Counter<InvisibleEffect>();
}
// Overlapping applications send InVisible each time but Visible once, from the latest undo, so a
// listener cannot pair the messages by counting.
void InvisibleEffect::Apply(Player& player) {
    player.Fade(_alpha);
    Send(PlayerService::Make(PlayerService::InVisible));
    Timed<InvisibleEffect>(player, _duration, [](Player& target) {
        target.Fade(1.0f);
        Send(PlayerService::Make(PlayerService::Visible));
    });
}

void ScaleEffect::Describe(engine::Class<ScaleEffect>& type) {
    type.Base<PlayerEffect>().Field("_scale", &ScaleEffect::_scale);
}
int& ScaleEffect::Count() {
    return Counter<ScaleEffect>();
}
void ScaleEffect::Apply(Player& player) {
    player.ResetSize();
    player.MulSize(_scale);
    if (engine::Object* tired = player.Tired()) tired->SetActive(true);
    Timed<ScaleEffect>(player, _duration, [](Player& target) {
        target.MulSize(1.0f);
        if (engine::Object* tired = target.Tired()) tired->SetActive(false);
    });
}

// --- Key, layer, walls, radar ------------------------------------------------------------------------------------

void KeyEffect::Describe(engine::Class<KeyEffect>& type) {
    type.Base<PlayerEffect>();
}
// Takes effect at once and for good: neither the player nor the inherited duration is used.
void KeyEffect::Apply(Player&) {
    ServicesDispatch::Execute(GameplayService::Make(GameplayService::CollectKey));
}

void ChangeLayerEffect::Describe(engine::Class<ChangeLayerEffect>& type) {
    type.Base<PlayerEffect>().Field("_orderLayer", &ChangeLayerEffect::_orderLayer);
}
int& ChangeLayerEffect::Count() {
    return Counter<ChangeLayerEffect>();
}
void ChangeLayerEffect::Apply(Player& player) {
    engine::RendererComponent* renderer = player.Renderer();
    if (!renderer) return;
    Player::EffectRestore& restore = player.Restore();
    // The first of several overlapping applications records the order: with 5 at the start, one
    // effect setting 10 and a second setting 20 keep 5 as the value to return to.
    if (restore.orderDepth++ == 0) restore.order = renderer->SortingOrder();
    renderer->SetSortingOrder(_orderLayer);
    // Every application's end counts down; the latest one restores what stood before the first.
    const int ticket = ++Count();
    const engine::Handle<Player> target(&player);
    // Not built on Timed, which does nothing for an outdated ticket: here an outdated end must
    // still lower the depth.
    OstraUtilities::InvokeRoutine(
        player,
        [ticket, target] {
            Player* live = target.Get();
            if (!live) return;
            Player::EffectRestore& values = live->Restore();
            // The depth can already be 0 here, since the latest end clears it even when an older,
            // longer effect is still pending.
            if (values.orderDepth > 0) --values.orderDepth;
            if (Count() != ticket) return;
            values.orderDepth = 0;
            if (auto* layer = live->Renderer()) layer->SetSortingOrder(values.order);
        },
        _duration);
}

void WalkThroughWallEffect::Describe(engine::Class<WalkThroughWallEffect>& type) {
    type.Base<PlayerEffect>();
}
int& WalkThroughWallEffect::Count() {
    return Counter<WalkThroughWallEffect>();
}
void WalkThroughWallEffect::Apply(Player& player) {
    // The fly task runs on its own under the player's ownership; nothing here waits for it, so
    // immortality changes within the same call.
    player.ToggleFly(true).OwnedBy(player.Self()).Forget();
    player.ToggleImmortal(true);
    // At destruction there is nothing to land: only the walls must become solid again (the player does that on
    // its own way out), so no call is registered here.
    Timed<WalkThroughWallEffect>(player, _duration, [](Player& target) {
        target.ToggleFly(false).OwnedBy(target.Self()).Forget();
        target.ToggleImmortal(false);
    });
}

void RadarEffect::Describe(engine::Class<RadarEffect>& type) {
    type.Base<PlayerEffect>();
}
int& RadarEffect::Count() {
    return Counter<RadarEffect>();
}
void RadarEffect::Apply(Player& player) {
    player.ToggleRadar(true);
    Timed<RadarEffect>(player, _duration, [](Player& target) { target.ToggleRadar(false); });
}

// --- Light, camera, glow -----------------------------------------------------------------------------------------

void ExpandLight::Describe(engine::Class<ExpandLight>& type) {
    type.Base<PlayerEffect>().Field("_expandRatio", &ExpandLight::_expandRatio);
}
int& ExpandLight::Count() {
    return Counter<ExpandLight>();
}
void ExpandLight::Apply(Player& player) {
    engine::Light* light = player.Light.Get();
    if (!light) return;
    Player::EffectRestore& restore = player.Restore();
    if (restore.lightDepth++ == 0) {
        restore.lightSize = light->OuterRadius();
        restore.lightAngle = light->OuterAngle();
    }
    light->SetAngles(std::min(light->InnerAngle(), 100.0f), 100.0f);
    // The inner value is held to at most the outer one: with an inner radius of 2, a ratio of 8
    // gives 2 and 8, and a ratio of 1 gives 1 and 1.
    light->SetRadii(std::min(light->InnerRadius(), _expandRatio), _expandRatio);
    const int ticket = ++Count();
    const engine::Handle<Player> target(&player);
    OstraUtilities::InvokeRoutine(
        player,
        [ticket, target] {
            Player* live = target.Get();
            if (!live) return;
            Player::EffectRestore& values = live->Restore();
            if (values.lightDepth > 0) --values.lightDepth;
            if (Count() != ticket) return;
            values.lightDepth = 0;
            if (engine::Light* torch = live->Light.Get()) {
                torch->SetAngles(std::min(torch->InnerAngle(), values.lightAngle), values.lightAngle);
                torch->SetRadii(std::min(torch->InnerRadius(), values.lightSize), values.lightSize);
            }
        },
        _duration);
}

void ZoomCamera::Describe(engine::Class<ZoomCamera>& type) {
    type.Base<PlayerEffect>().Field("_zoomRatio", &ZoomCamera::_zoomRatio);
}
int& ZoomCamera::Count() {
    return Counter<ZoomCamera>();
}
void ZoomCamera::Apply(Player& player) {
    CameraService zoom = CameraService::Make(CameraService::Zoom);
    zoom.ratio = _zoomRatio;
    zoom.timer = 1.0f;
    ServicesDispatch::Execute(zoom);
    // The undo does not touch the player, but Timed still skips it when the player is gone. It
    // goes to ratio 1, not to the zoom found before.
    Timed<ZoomCamera>(player, _duration, [](Player&) {
        CameraService back = CameraService::Make(CameraService::Zoom);
        back.ratio = 1.0f;
        back.timer = 1.0f;
        ServicesDispatch::Execute(back);
    });
}

void GlowEffect::Describe(engine::Class<GlowEffect>& type) {
    type.Base<PlayerEffect>().Field("_color", &GlowEffect::_color);
}
// Passes the duration on; ending the glow is left to the player, so there is no ticket or undo
// here.
void GlowEffect::Apply(Player& player) {
    player.GlowPlayer(_color, _duration);
}

// --- Pop-up and burst --------------------------------------------------------------------------------------------

void FloatPopEffect::Describe(engine::Class<FloatPopEffect>& type) {
    type.Base<PlayerEffect>().Field("_prefab", &FloatPopEffect::_prefab);
}
// Needs no ticket: each application makes its own copy and its delayed call destroys that copy
// alone, so pop-ups can overlap.
void FloatPopEffect::Apply(Player& player) {
    engine::Object* anchor = player.FloatPop();
    if (!anchor || _prefab.empty()) return;
    engine::Object* copy = engine::Instantiate(_prefab, anchor);
    if (!copy) return;
    if (Spr) {
        if (auto* sprite = copy->GetComponentInChildren<engine::SpriteRenderer>(true)) sprite->SetSprite(Spr);
    }
    copy->SetLocalPosition(anchor->LocalPosition());
    copy->SetLocalEuler(glm::vec3(0.0f));
    // A handle, since the copy may be gone before the delay ends; Get() then gives null and there
    // is nothing to destroy.
    const engine::Handle<engine::Object> made(copy);
    // Waits on the player: the pop-up goes when its time is up, locked player or not.
    OstraUtilities::InvokeRoutine(
        player,
        [made] {
            if (engine::Object* object = made.Get()) engine::Run::Current().GetWorld().Destroy(*object);
        },
        _duration);
}

void PlayFxPrefab::Describe(engine::Class<PlayFxPrefab>& type) {
    type.Base<PlayerEffect>().Field("_fxPrefab", &PlayFxPrefab::_fxPrefab);
}
void PlayFxPrefab::Apply(Player& player) {
    if (_fxPrefab.empty()) return;
    engine::Object* copy = engine::Instantiate(_fxPrefab, &player.GetObject());
    if (!copy) return;
    copy->SetLocalPosition(glm::vec3(0.0f));
    copy->SetLocalEuler(glm::vec3(0.0f));
    const engine::Handle<engine::Object> made(copy);
    OstraUtilities::InvokeRoutine(
        player,
        [made] {
            if (engine::Object* object = made.Get()) engine::Run::Current().GetWorld().Destroy(*object);
        },
        0.5f);
}

}  // namespace game
