/*
 * Plays a timed intro with a character and its shadow, drawn through two materials that share one
 * blend value. OnCreate makes the materials and hides the panel, and OnStart launches the loading
 * of the character's look, which runs beside the intro. Show runs the sequence as a task owned by
 * the panel, where each step waits for the one before. Sounds are optional: without an audio
 * control the timing stays the same.
 */
#include "stage/intro/mode_shower.h"

#include <exception>

#include "engine/core/log.h"
#include "engine/core/run.h"
#include "engine/gfx/material.h"
#include "engine/registry/registry.h"
#include "engine/task/routine.h"
#include "engine/task/waits.h"
#include "engine/tween/tween.h"
#include "gameplay/profile/user.h"
#include "gameplay/skins/game_config.h"
#include "gameplay/skins/skin_info_so.h"
#include "gameplay/skins/skin_piece_info_so.h"
#include "presentation/audio/audio_control.h"

namespace game {

void ModeShower::Describe(engine::Class<ModeShower>& type) {
    DescribeBase(type);
    type.Field("_skeleton", &ModeShower::_skeleton)
        .Field("_shadow", &ModeShower::_shadow)
        .Field("_anim", &ModeShower::_anim)
        .Field("_mat", &ModeShower::_mat)
        .Field("_shield", &ModeShower::_shield)
        .Field("_runAnim", &ModeShower::_runAnim)
        .Field("_fx", &ModeShower::_fx)
        .Field("_runFx", &ModeShower::_runFx)
        .Field("_outfits", &ModeShower::_outfits);
}

void ModeShower::OnCreate() {
    OstraContainer::OnCreate();
    // The shadow is a flat copy of the figure's material; both blend as one.
    _material = engine::Material::Create(_mat);
    _material->SetFloat(SilhouetteProperty, 0.0f);  // a uniform left unset keeps what the last draw gave it
    // Cloned after the shader values are set, so the two materials differ only in the silhouette
    // value written next.
    _shadowMaterial = _material->Clone();
    _shadowMaterial->SetFloat(SilhouetteProperty, 1.0f);
    if (auto* figure = _skeleton.Get()) figure->SetMaterial(_material);
    if (auto* shadow = _shadow.Get()) shadow->SetMaterial(_shadowMaterial);
    GetObject().SetActive(false);
}

// The one place that writes the blend, which keeps figure and shadow in step. It needs the
// materials from OnCreate.
void ModeShower::SetBlend(float blend) {
    _material->SetFloat(BlendProperty, blend);
    _shadowMaterial->SetFloat(BlendProperty, blend);
}

void ModeShower::OnStart() {
    SetBlend(-2.0f);
    engine::StartRoutine(*this, &ModeShower::Co_LoadLook);  // not awaited: the intro does not wait for a skin
}

// A seasonal skeleton wins and ends the search. Otherwise the equipped skin decides: first an
// outfit on the present skeleton, then, if the catalogue has the skin's own skeleton, a load for
// each figure.
engine::Task<> ModeShower::Co_LoadLook() {
    if (HalloweenConfig::IsHalloweenSkinAvailable()) {
        std::shared_ptr<engine::SkeletonData> seasonal;
        // A failure here only leaves `seasonal` null, so the character still gets the equipped
        // skin.
        try {
            HalloweenSkin::Info info;
            if (HalloweenSkin::Instance().TryGetPlayerSkin(User::StageId(), info))
                seasonal = info.skeletonDataAsset.Get();
        } catch (const std::exception& error) {
            engine::Log::Warning("[ModeShower] No Halloween skins: {}", error.what());
        }
        if (seasonal) {
            for (auto* figure : {_skeleton.Get(), _shadow.Get()}) {
                if (!figure) continue;
                figure->SetData(seasonal);
                figure->Play(HalloweenStartAnim, true);
            }
            co_return;
        }
    }
    const auto skin = SkinInfo_SO::FindInfoById(User::GetItemAmount(SkinInfo_SO::EquipSkinKey));
    if (!skin) co_return;
    if (const std::string* outfit = _outfits.Find(skin->SkeletonPath()))
        for (auto* figure : {_skeleton.Get(), _shadow.Get()})
            if (figure) figure->SetSkin(*outfit);
    // Skins that are outfits of the same figure have no skeleton of their own in the catalogue.
    if (!engine::Run::Current().Catalogue().Find(skin->SkeletonPath())) co_return;
    // Handles rather than raw pointers, because the load suspends and the second figure may be
    // gone by its turn. Each figure has its own try, so one failed load does not keep the other
    // from being attempted.
    for (const auto& figure : {_skeleton, _shadow}) {
        if (!figure) continue;
        try {
            co_await User::UpdateSkeletonGraphic(figure);
        } catch (const std::exception& error) {
            engine::Log::Warning("[ModeShower] Skin '{}' did not load: {}", skin->Name(), error.what());
        }
    }
}

void ModeShower::PlayAnim(const std::string& anim) {
    for (auto* figure : {_skeleton.Get(), _shadow.Get()})
        if (figure) figure->Play(anim, true, 0);
}

void ModeShower::PlayOneShot(const std::string& sound) {
    // `_fx` is empty unless the panel sets it, which simply means no sound.
    if (sound.empty()) return;
    if (AudioControl* audio = AudioControl::Instance()) audio->PlayOneShot(sound);
}

engine::Task<> ModeShower::Show() {
    return Co_Show().OwnedBy(Self());
}

// The waits add up to 0.4 + 0.2 + 1.5 + 0.5 = 2.6 s, then 0.7 s of fading makes 3.3 s, or 1.5 s of
// holding makes 4.1 s for "Hard".
engine::Task<> ModeShower::Co_Show() {
    PlayOneShot(TrapFallSound);
    GetObject().SetActive(true);
    if (engine::Object* shield = _shield.Get()) shield->SetActive(true);
    co_await Co_Blend(-2.0f, 0.0f, 0.4f);

    if (engine::ClipAnimation* anim = _anim.Get())
        if (const engine::ClipState* clip = anim->StateAt(0)) anim->Play(clip->Name());
    co_await engine::Delay(0.2);

    PlayOneShot(_fx);
    co_await engine::Delay(1.5);

    PlayAnim(_runAnim);
    if (AudioControl* audio = AudioControl::Instance())
        audio->PlaySfx(FootstepsSound, 0.6f, 1.0f, true, 0.0f, AudioControl::GroupDefaultSfx);
    co_await engine::Delay(0.5);

    // The instance is looked up again after the wait instead of keeping a pointer across it.
    if (AudioControl* audio = AudioControl::Instance()) audio->StopClip(FootstepsSound);
    PlayOneShot(TrapFallSound);
    // The hard intro holds its character on screen a little longer instead of fading it out.
    if (Name != "Hard")
        co_await Co_Blend(0.0f, 2.0f, 0.7f);
    else
        co_await engine::Delay(1.5);

    // Only the shield is taken down; the panel object stays active for the caller.
    if (engine::Object* shield = _shield.Get()) shield->SetActive(false);
}

// Finishes when the tween does, so Co_Show can await it as a step. Reading the value from the
// figure's material is enough, since SetBlend gives both the same.
engine::Task<> ModeShower::Co_Blend(float from, float to, float seconds) {
    // The tween dies with the panel, so it may reach the panel's materials through it.
    engine::Tween blend = engine::TweenTo([this] { return _material->GetFloat(BlendProperty); },
                                          [this](float value) { SetBlend(value); }, to, seconds);
    blend.From(from).SetTarget(Self());
    co_await blend.Completion();
}

}  // namespace game
