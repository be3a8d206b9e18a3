/*
 * Dresses a figure and decides, from the skin's lock state and one profile item, whether its cover
 * stays, burns away or is gone at once. OnStart launches Co_Start, which holds the whole order:
 * resolve the skin, dress the figure, stop if locked, prepare the cover's material, play the
 * reveal if the profile item is missing, and end in ShowFreed. Skin and outfits must be set before
 * that routine starts.
 */
#include "meta/home/home_character.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/gfx/material.h"
#include "engine/registry/registry.h"
#include "engine/task/routine.h"
#include "engine/tween/tween.h"
#include "foundation/bus/services_dispatch.h"
#include "gameplay/profile/user.h"
#include "meta/home/home_service.h"
#include "meta/shop/skin_figure.h"

namespace game {

// A skin named "Fox" gives "Fox_homeChar". The profile remembers the reveal under this key, so
// renaming the asset makes the reveal play again.
std::string HomeCharacter::HomeCharNotiKey() const {
    const std::shared_ptr<SkinInfo_SO> skin = _skinInfo.Get();
    return skin ? skin->Name() + "_homeChar" : std::string();
}

void HomeCharacter::OnStart() {
    engine::StartRoutine(*this, &HomeCharacter::Co_Start);
}

engine::Task<> HomeCharacter::Co_Start() {
    std::shared_ptr<SkinInfo_SO> skin;
    try {
        // Resolving the reference can throw; the error is logged and the skin stays null, which
        // ends the routine below.
        skin = _skinInfo.Get();
    } catch (const std::exception& error) {
        engine::Log::Error("[HomeCharacter] {}", error.what());
    }
    if (!skin) {
        engine::Log::Error("[HomeCharacter] '{}' has no skin: it stays covered", GetObject().Name());
        co_return;
    }
    if (engine::SkeletonGraphic* figure = _figure.Get()) {
        const engine::Skeleton* rig = figure->GetSkeleton();
        // Not awaited: the cover decides what shows, whenever the look arrives.
        SkinFigure::Dress(engine::Handle<engine::SkeletonGraphic>(figure), skin, _outfits, rig ? rig->Data() : nullptr)
            .OwnedBy(engine::Handle<engine::Component>(this))
            .Forget();
    }
    if (skin->IsLockStage()) co_return;
    // Set before the reveal, so Freed is already true while the cover still burns.
    _freed = true;
    engine::Image* display = _display.Get();
    if (display && display->GetMaterial()) {
        // The clone gives this character its own material; otherwise the colour and blend written
        // below would reach other images sharing the original.
        display->SetMaterial(display->GetMaterial()->Clone());
        display->GetMaterial()->SetColor("_EdgeColor", _burnColor);
    }
    const std::string key = HomeCharNotiKey();
    if (User::GetItemAmount(key) == 0) {
        // Stored and saved before the animation, so leaving the screen during it does not bring
        // the reveal back next time.
        User::SetItem(key, 1);
        User::Save();
        HomeService message;
        message.name = HomeService::NewSkin;
        ServicesDispatch::Execute(message);
        if (display && display->GetMaterial()) {
            const engine::Handle<engine::Image> cover(display);
            const std::string property = _blendProperty;
            engine::Tween reveal = engine::TweenTo(
                [cover, property] {
                    // The image may go while the tween runs, so both accessors look it up on each
                    // call; a lost one reads as 1, the end value.
                    engine::Image* image = cover.Get();
                    return image && image->GetMaterial() ? image->GetMaterial()->GetFloat(property) : 1.0f;
                },
                [cover, property](float value) {
                    engine::Image* image = cover.Get();
                    if (image && image->GetMaterial()) image->GetMaterial()->SetFloat(property, value);
                },
                1.0f, RevealSeconds);
            // Linear from 0 over 2 s: after 0.5 s the blend is 0.25, after 1 s it is 0.5.
            reveal.From(0.0f).SetEase(engine::Ease::Linear).SetTarget(engine::Handle<engine::Component>(display));
            co_await reveal.Completion();
        }
    }
    // Taken from the handle again, because the image may have been destroyed during the wait and
    // `display` would then dangle.
    ShowFreed(_display.Get());
}

void HomeCharacter::ShowFreed(engine::Image* display) {
    for (const auto& ring : {_x1, _x2})
        if (engine::Image* image = ring.Get()) image->SetFillAmount(1.0f);
    // On later visits no tween has run, so this write alone brings the blend to its end.
    if (display && display->GetMaterial()) display->GetMaterial()->SetFloat(_blendProperty, 1.0f);
    // A cover without a blend material has nothing to burn: it simply goes.
    if (display && !display->GetMaterial()) display->GetObject().SetActive(false);
    if (engine::ClipAnimation* anim = _removeAnim.Get(); anim && anim->StateAt(0)) anim->Play(anim->StateAt(0)->Name());
}

void HomeCharacter::Describe(engine::Class<HomeCharacter>& type) {
    type.Field("_skinInfo", &HomeCharacter::_skinInfo)
        .Field("_removeAnim", &HomeCharacter::_removeAnim)
        .Field("_display", &HomeCharacter::_display)
        .Field("x_1", &HomeCharacter::_x1)
        .Field("x_2", &HomeCharacter::_x2)
        .Field("_burnColor", &HomeCharacter::_burnColor)
        .Field("_figure", &HomeCharacter::_figure)
        .Field("_outfits", &HomeCharacter::_outfits);
}

}  // namespace game
