/*
 * Runs the shop's large preview and its visit analytics. Cards announce a skin with a ShopService
 * message, and OnPreview answers by loading the outfit, tinting the figure, showing the unlock
 * hint and restarting the pose loop. These steps run as separate coroutines that overlap, so each
 * preview stops or outdates what the previous one left running. Back logs the exit and loads the
 * home scene from the interstitial's callback.
 */
#include "meta/shop/shop_controller.h"

#include <fmt/format.h>

#include "ads/networks/api/ads_utils.h"
#include "analytics/firebase/firebase_manager.h"
#include "analytics/metricbin/metricbin_wrapper.h"
#include "analytics/metricbin/tracking_helper.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/registry/registry.h"
#include "engine/task/waits.h"
#include "engine/time/clock.h"
#include "engine/tween/tween.h"
#include "foundation/bus/services_dispatch.h"
#include "foundation/constants/const.h"
#include "gameplay/profile/user.h"
#include "gameplay/skins/game_config.h"
#include "meta/common/screen_leave.h"
#include "meta/shop/dust_motes.h"
#include "meta/shop/shop_service.h"
#include "meta/shop/skin_figure.h"
#include "presentation/audio/audio_control.h"

namespace game {
namespace {

using TrevikGames::Tracking::MetricbinWrapper;
using TrevikGames::Tracking::ParameterData;

constexpr const char* kMusic = "Normal";
constexpr const char* kHome = "Home";
constexpr const char* kFirstOpenShop = "firstOpenShop";
constexpr const char* kOpenShop = "openShop";
constexpr const char* kHuntIdle = "hunt_idle";
constexpr const char* kIdle = "idle";

// Tints both the figure and the dust while the previewed skin is locked by progress.
const engine::Color kShadow(0.0f, 0.0f, 0.0f, 1.0f);

}  // namespace

// With skin pieces on, the level plays no part in the text. Otherwise a StageRequire of 12 reads
// "UNLOCK AT LEVEL 12".
std::string ShopController::LockHint(const SkinInfo_SO& skin, bool skinPieces) {
    return skinPieces ? std::string("COLLECT SKIN PIECE \nTO UNLOCK")
                      : fmt::format("UNLOCK AT LEVEL {}", skin.StageRequire());
}

void ShopController::OnCreate() {
    _openedAt = engine::Time::Now();
    // The authored skeleton data is kept before any outfit is put on, because every later LoadLook
    // is given this rig whatever the figure wears by then.
    if (engine::SkeletonGraphic* figure = _skeleton.Get())
        if (const engine::Skeleton* skeleton = figure->GetSkeleton()) _rig = skeleton->Data();
    const engine::Handle<ShopController> self(this);
    // The card of the equipped skin posts its preview from its own OnStart, so listening begins
    // here rather than in this class's OnStart. Messages with any other name are ignored.
    _shopMessages = ServicesDispatch::Add<ShopService>([self](ShopService& message) {
                        ShopController* shop = self.Get();
                        if (shop && message.name == ShopService::ShowPreview) shop->OnPreview(message);
                    }).Scoped();
}

void ShopController::OnStart() {
    FirebaseManager::LogEvent("Shop_Show", Const::FbParams_StageId, User::StageId());
    if (AudioControl* audio = AudioControl::Instance())
        audio->PlayBgm(kMusic, 1.0f, 1.0f, 0.5f, AudioControl::GroupDefaultBgm);
    // The item doubles as a flag: it goes from 0 to 1 on the first visit, so the first-show event
    // is not sent again for the same profile.
    if (User::GetItemAmount(kFirstOpenShop) == 0) {
        MetricbinWrapper::LogEvent("feature_first_show",
                                   {ParameterData("feature_name", "shop"), ParameterData("placement", "home_icon")});
        User::SetItem(kFirstOpenShop, 1);
    }
    // Counted before the event is built, so a profile's first visit reports open_index 1.
    // OnDestroy reads the same item for the closing event.
    User::AddItem(kOpenShop, 1);
    MetricbinWrapper::LogEvent(
        "feature_open",
        {ParameterData("feature_name", "shop"), ParameterData("placement", "home_icon"),
         ParameterData("open_type", "click"), ParameterData("open_index", User::GetItemAmount(kOpenShop))});
    if (NativeAdBridge::ShouldUse()) AdsUtils::ShowNativeAd(NativeAdBridge::LayoutType::Compact);
}

void ShopController::OnPreview(ShopService& message) {
    const std::shared_ptr<SkinInfo_SO> skin = message.skinInfo;
    if (!skin) return;
    _previewed = skin;
    // Each preview takes a new number. If previews 1 and 2 overlap and load 1 finishes last, it
    // finds the counter at 2 and leaves the figure alone.
    const int generation = ++_dressGeneration;
    Co_Dress(skin, generation).OwnedBy(engine::Handle<engine::Component>(this)).Forget();
    // A fade left from an earlier hint would keep lowering the alpha that a new hint sets to 1. It
    // is found through the target that Co_LockNoti gives its tween.
    if (engine::CanvasGroup* group = _lockNotiGroup.Get()) engine::KillTweens(engine::Handle<engine::Component>(group));
    const bool locked = skin->IsLockStage();
    // The tint does not wait for the outfit, so a locked skin is in shadow from the moment it is
    // picked.
    if (engine::SkeletonGraphic* figure = _skeleton.Get()) figure->SetTint(locked ? kShadow : engine::Color::White());
    if (locked) {
        engine::StopRoutine(_lockNotiRoutine);
        _lockNotiRoutine =
            engine::StartRoutine(*this, &ShopController::Co_LockNoti, LockHint(*skin, SkinPieceConfig::IsEnable()));
    }
    if (engine::Text* name = _nameDisplay.Get()) name->SetText(skin->DisplayName());
    // Stopping the old loop keeps a single one driving the flash, and the new skin gets the full
    // FirstPoseDelay before its pose changes.
    engine::StopRoutine(_performRoutine);
    _performRoutine = engine::StartRoutine(*this, &ShopController::Co_PerformLoop);
    if (DustMotes* dust = _dust.Get()) dust->SetColor(locked ? kShadow : skin->MainColor());
}

engine::Task<> ShopController::Co_Dress(std::shared_ptr<SkinInfo_SO> skin, int generation) {
    const SkinFigure::Look look = co_await SkinFigure::LoadLook(std::move(skin), _outfits, _rig);
    // A later preview started its own load meanwhile: that one dresses the figure.
    if (generation != _dressGeneration) co_return;
    // Remembered only by the load that won, because Co_Perform passes this outfit along with every
    // pose it sets.
    _outfit = look.outfit;
    if (engine::SkeletonGraphic* figure = _skeleton.Get()) SkinFigure::Wear(*figure, look);
}

engine::Task<> ShopController::Co_PerformLoop() {
    // The loop stopped before this one may have been cut off in mid-flash, so the black cover is
    // cleared first.
    SetFlash(0.0f);
    co_await engine::Delay(FirstPoseDelay);
    // Has no exit of its own and runs until the routine is stopped. With a 0.3 s flash, hunt_idle
    // appears about 3.3 s after the preview and idle about 5.3 s after that.
    while (true) {
        co_await Co_Perform(kHuntIdle);
        co_await engine::Delay(PoseSeconds);
        co_await Co_Perform(kIdle);
        co_await engine::Delay(PoseSeconds);
    }
}

// The pose is taken by value so that the coroutine owns the text across its waits.
engine::Task<> ShopController::Co_Perform(std::string pose) {
    const float length = _performTime;
    float elapsed = 0.0f;
    // A flash time of 0 or less skips the loop, and with it the division by length, and the pose
    // changes at once.
    while (length > 0.0f && elapsed < length) {
        // The curve is read inverted: halfway through the flash, a curve value of 0.2 gives a
        // black cover of alpha 0.8.
        SetFlash(1.0f - _lightCurve.Evaluate(elapsed / length));
        co_await engine::NextFrame();
        elapsed += engine::Time::DeltaTime();
    }
    SetFlash(0.0f);
    // The pose is switched in the same step that clears the cover, once the flash has run its full
    // length.
    if (engine::SkeletonGraphic* figure = _skeleton.Get()) SkinFigure::Pose(*figure, pose, _outfit);
}

void ShopController::SetFlash(float alpha) {
    if (engine::Image* flash = _lightDisplay.Get()) flash->SetColor(engine::Color(0.0f, 0.0f, 0.0f, alpha));
}

engine::Task<> ShopController::Co_LockNoti(std::string hint) {
    engine::CanvasGroup* group = _lockNotiGroup.Get();
    if (!group) co_return;
    // An earlier fade may have left the group partly transparent or inactive, so both are reset
    // before the text is shown.
    group->SetAlpha(1.0f);
    group->GetObject().SetActive(true);
    if (engine::Text* text = _lockNoti.Get()) text->SetText(hint);
    co_await engine::Delay(HintSeconds);
    const engine::Handle<engine::CanvasGroup> handle(group);
    // The tween reads and writes through the handle, so it does nothing harmful to a group that
    // disappears during the fade; the getter then reports 0.
    engine::Tween fade = engine::TweenTo([handle] { return handle ? handle->Alpha() : 0.0f; },
                                         [handle](float alpha) {
                                             if (engine::CanvasGroup* target = handle.Get()) target->SetAlpha(alpha);
                                         },
                                         0.0f, HintFadeSeconds);
    // This target is what lets KillTweens in OnPreview find and end the fade.
    fade.SetTarget(engine::Handle<engine::Component>(group));
    co_await fade.Completion();
    if (engine::CanvasGroup* target = handle.Get()) target->GetObject().SetActive(false);
}

void ShopController::Back() {
    // Stays empty when the equipped id matches no skin, and the event is sent all the same.
    std::string equipped;
    if (const auto skin = SkinInfo_SO::FindInfoById(User::GetItemAmount(SkinInfo_SO::EquipSkinKey)))
        equipped = skin->DisplayName();
    FirebaseManager::LogEvent("Home_Shop_Back", Const::FbParams_SkinId, equipped);
    TrackingHelper::ScreenGo(*this, "home", "shop_back_btn");
    const engine::Handle<ShopController> self(this);
    // The scene loads only from the ad's callback, which reaches the shop through a handle in case
    // it is gone by then.
    AdsUtils::ShowInterstitial(PlacementIDs::Common_Inter, [self] {
        if (ShopController* shop = self.Get()) ScreenLeave::Load(*shop, kHome);
    });
}

void ShopController::OnPause(bool paused) {
    // Only going into pause is reported; resuming does nothing here.
    if (paused) TrackingHelper::ScreenExit(*this);
}

void ShopController::OnDestroy() {
    // The duration is the clock now minus the time noted in OnCreate: opened at 12 and destroyed
    // at 40 gives 28.
    MetricbinWrapper::LogEvent("feature_close",
                               {ParameterData("feature_name", "shop"), ParameterData("placement", "home_icon"),
                                ParameterData("feature_duration", engine::Time::Now() - _openedAt),
                                ParameterData("open_index", User::GetItemAmount(kOpenShop))});
}

void ShopController::Describe(engine::Class<ShopController>& type) {
    type.Field("_skeleton", &ShopController::_skeleton)
        .Field("_nameDisplay", &ShopController::_nameDisplay)
        .Field("_lockNoti", &ShopController::_lockNoti)
        .Field("_lightCurve", &ShopController::_lightCurve)
        .Field("_lightDisplay", &ShopController::_lightDisplay)
        .Field("_performTime", &ShopController::_performTime)
        .Field("_dust", &ShopController::_dust)
        .Field("_lockNotiGroup", &ShopController::_lockNotiGroup)
        .Field("_outfits", &ShopController::_outfits)
        .Operation("Back", &ShopController::Back);
}

}  // namespace game
