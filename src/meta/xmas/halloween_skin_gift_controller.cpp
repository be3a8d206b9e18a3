/*
 * Plays the gift popup as one routine started by OnStart. It looks up the skin for the player's
 * stage, dresses the figure and both pictures, drains the shadow, swaps the pictures for the
 * figure and its effect, and finally shows the close button. The steps are timed by awaits in
 * Co_Start, so their order in the code is their order on screen.
 */
#include "meta/xmas/halloween_skin_gift_controller.h"

#include "engine/core/log.h"
#include "engine/registry/registry.h"
#include "engine/task/routine.h"
#include "engine/task/waits.h"
#include "engine/tween/tween.h"
#include "gameplay/profile/user.h"
#include "gameplay/skins/skin_piece_info_so.h"
#include "meta/common/screen_leave.h"

namespace game {
namespace {

constexpr const char* kHuntIdle = "hunt_idle";

void SetActive(engine::Object* object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

void HalloweenSkinGiftController::OnStart() {
    engine::StartRoutine(*this, &HalloweenSkinGiftController::Co_Start);
}

engine::Task<> HalloweenSkinGiftController::Co_Start() {
    HalloweenSkin::Info info;
    bool found = false;
    try {
        found = HalloweenSkin::Instance().TryGetPlayerSkin(User::StageId(), info);
    } catch (const std::exception& error) {
        // A failed lookup leaves `found` false and ends in the same early return as a stage
        // without a skin.
        engine::Log::Error("[HalloweenSkinGift] {}", error.what());
    }
    std::shared_ptr<engine::SkeletonData> data;
    if (found) {
        try {
            // Loaded in its own try block: if it throws, `data` stays null and the popup carries
            // on with the figure's authored skeleton.
            data = info.skeletonDataAsset.Get();
        } catch (const std::exception& error) {
            engine::Log::Error("[HalloweenSkinGift] {}", error.what());
        }
    }
    if (!found) {
        engine::Log::Error("No skin for stage {}", User::StageId());
        co_return;
    }
    if (engine::SkeletonGraphic* figure = _skeletonGraphic.Get()) {
        if (data) figure->SetData(data);
        // The skin is chosen after SetData, since its name has to be looked up in the skeleton
        // that will be shown.
        figure->SetSkin(kHuntIdle);
    }
    for (auto [image, sprite] :
         {std::pair{_shadow.Get(), info.shadow.Get()}, std::pair{_fill.Get(), info.fill.Get()}}) {
        if (!image || !sprite) continue;  // an entry without its picture keeps the authored one
        image->SetSprite(sprite);
        image->SetNativeSize();
    }
    if (engine::Image* shadow = _shadow.Get()) {
        const engine::Handle<engine::Image> target(shadow);
        engine::Tween reveal = engine::TweenTo([target] { return target ? target->FillAmount() : 0.0f; },
                                               [target](float amount) {
                                                   if (engine::Image* image = target.Get())
                                                       image->SetFillAmount(amount);
                                               },
                                               0.0f, ShadowSeconds);
        // From forces a full shadow at the start, whatever fill was authored, and the tween
        // empties it to 0 to uncover the picture beneath. The await keeps the hold from starting
        // before the shadow is gone.
        reveal.From(1.0f).SetTarget(engine::Handle<engine::Component>(shadow));
        co_await reveal.Completion();
    }
    co_await engine::Delay(HoldSeconds);
    // The swap comes 1.3 + 0.7 = 2.0 s after the reveal starts and the button 1.5 s later. Without
    // a shadow image the reveal is skipped, and the button comes after 0.7 + 1.5 = 2.2 s.
    SetActive(_fill ? &_fill->GetObject() : nullptr, false);
    SetActive(_shadow ? &_shadow->GetObject() : nullptr, false);
    SetActive(_skeletonGraphic ? &_skeletonGraphic->GetObject() : nullptr, true);
    SetActive(_eff.Get(), true);
    co_await engine::Delay(FigureSeconds);
    SetActive(_closeBtn.Get(), true);
}

void HalloweenSkinGiftController::Close() {
    ScreenLeave::Close(*this);
}

void HalloweenSkinGiftController::Describe(engine::Class<HalloweenSkinGiftController>& type) {
    type.Field("_fill", &HalloweenSkinGiftController::_fill)
        .Field("_shadow", &HalloweenSkinGiftController::_shadow)
        .Field("_skeletonGraphic", &HalloweenSkinGiftController::_skeletonGraphic)
        .Field("_closeBtn", &HalloweenSkinGiftController::_closeBtn)
        .Field("_eff", &HalloweenSkinGiftController::_eff)
        .Operation("Close", &HalloweenSkinGiftController::Close);
}

}  // namespace game
