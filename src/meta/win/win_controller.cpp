/*
 * Runs the win screen from the piece reveal to the handover to "Result". Co_Start reads the piece
 * count, dresses the shield and the skin pictures, binds and mutes the timeline, and waits for its
 * length. An incomplete shield then leaves by itself through Next; a complete one starts
 * Co_ClaimPanel and waits for a button. The buttons also end in Next, whose _confirmNext latch
 * lets the exit run once. Co_Next plays the exit and CloseSelf closes the screen, after which
 * OnHidden stacks the result.
 */
#include "meta/win/win_controller.h"

#include "ads/networks/api/ads_utils.h"
#include "analytics/firebase/firebase_manager.h"
#include "engine/core/log.h"
#include "engine/registry/registry.h"
#include "engine/task/waits.h"
#include "engine/tween/tween.h"
#include "foundation/constants/const.h"
#include "gameplay/profile/user.h"
#include "gameplay/skins/skin_piece_info_so.h"
#include "level/end/result_scene_data.h"
#include "meta/win/reveal_tweens.h"
#include "presentation/screens/manager.h"

namespace game {
namespace {

constexpr const char* kSkinFull = "SkinFull";

// A catalogue that throws is logged and turned into null, so the screen goes on with its authored
// pictures.
SkinPieceInfo_SO* PieceCatalogue() {
    try {
        return &SkinPieceInfo_SO::Instance();
    } catch (const std::exception& error) {
        engine::Log::Warning("[Win] {}", error.what());
        return nullptr;
    }
}

// A missing sprite leaves the image as authored rather than blanking it.
void SetSprite(engine::Image* image, std::shared_ptr<engine::Sprite> sprite) {
    if (image && sprite) image->SetSprite(std::move(sprite));
}

}  // namespace

void WinController::OnActive(const std::any& data) {
    // The pointer form of any_cast gives null for empty or foreign data instead of throwing, and
    // _mode then keeps its value.
    if (const auto* mode = std::any_cast<E_Mode>(&data)) _mode = *mode;
}

void WinController::OnStart() {
    Co_Start().OwnedBy(engine::Handle<engine::Component>(this)).Forget();
}

engine::Task<> WinController::Co_Start() {
    // Taken before the first suspension: after each co_await it tells whether the screen still
    // exists, and members may be touched only once it has been checked.
    const engine::Handle<WinController> self(this);
    int pieceIndex = User::GetItemAmount(Const::SkinPiece);
    // A count of 0 or less is shown as the fourth piece and so as a complete shield; a count of 2
    // stays 2 and leaves _collectAll false.
    if (pieceIndex <= 0) pieceIndex = 4;
    _collectAll = pieceIndex == 4;

    const ShieldPiece* current = nullptr;
    for (const ShieldPiece& piece : _shieldPieces) {
        if (piece.Index == pieceIndex) current = &piece;
        // Covers stay on for the pieces above the current one: at 2, those of pieces 3 and 4 are
        // shown and those of 1 and 2 are off. The current piece's cover is then bound to the
        // timeline below.
        if (engine::Image* cover = piece.PieceImage.Get()) cover->GetObject().SetActive(pieceIndex < piece.Index);
    }
    SkinPieceInfo_SO* catalogue = PieceCatalogue();
    if (catalogue) {
        const SkinPieceInfo_SO::ShieldPieceData shield = catalogue->GetShieldPiece(pieceIndex);
        SetSprite(_pieceAva.Get(), shield.GetPiece());
        SetSprite(_pieceAvaGlow.Get(), shield.glow.Get());
    }
    if (NativeAdBridge::ShouldUse()) AdsUtils::ShowNativeAd(NativeAdBridge::LayoutType::Medium);

    engine::Timeline* timeline = _timeline.Get();
    if (timeline && current) {
        if (engine::Image* cover = current->PieceImage.Get())
            timeline->Bind("Deactive Shield Piece", engine::Handle<engine::Object>(&cover->GetObject()));
        if (engine::Image* glow = current->GlowImage.Get()) {
            timeline->Bind("Piece Glow", engine::Handle<engine::Object>(&glow->GetObject()));
            // Two tracks drive the same glow object, so both names need the binding.
            timeline->Bind("Deactive Glow Piece", engine::Handle<engine::Object>(&glow->GetObject()));
        }
    }

    const int skinIndex = User::GetItemAmount(Const::SkinIndex);
    // With a complete shield the skin shown is the one before the stored index: an index of 1
    // shows track position 0. With pieces still missing, the index itself is used.
    _trackSkin = _collectAll ? skinIndex - 1 : skinIndex;
    int refSkinId = 0;
    if (catalogue && !catalogue->_skins.empty()) {
        const SkinPieceInfo_SO::SkinData skin = catalogue->GetSkin(_trackSkin);
        if (engine::Image* ava = _ava.Get(); ava && skin.canvasAva.Get()) {
            ava->SetSprite(skin.canvasAva.Get());
            ava->SetNativeSize();
        }
        SetSprite(_smallGlow.Get(), skin.smallGlow.Get());
        SetSprite(_bigGlow.Get(), skin.bigGlow.Get());
        refSkinId = skin.refSkinId;
    }
    if (timeline) {
        // The mute must precede EffectiveDuration, or an incomplete shield would also wait for the
        // full-skin tracks. Evaluate applies the new mutes and bindings at the current time.
        timeline->SetGroupMuted(kSkinFull, !_collectAll);
        timeline->Evaluate();
    }
    _duration = timeline ? timeline->EffectiveDuration() : 0.0f;

    if (!_collectAll) {
        co_await engine::Delay(_duration);
        if (!self) co_return;
        Next();
        co_return;
    }
    // Without a catalogue or its skins the id is still 0. A lookup that finds nothing is only
    // logged; Reward and ClaimNoAds then go on without granting anything.
    _skinInfo = SkinInfo_SO::FindInfoById(refSkinId);
    if (!_skinInfo) engine::Log::Warning("[Win] No skin with id {} for the piece track", refSkinId);
    if (_skinInfo && _skeletonSkin) {
        try {
            std::shared_ptr<engine::SkeletonData> data = co_await _skinInfo->GetSkeletonAsset();
            if (!self) co_return;
            if (engine::SkeletonGraphic* figure = _skeletonSkin.Get(); figure && data) {
                figure->SetData(std::move(data));
                _figureLoaded = true;
            }
        } catch (const std::exception& error) {
            // A figure that fails to load does not stop the claim: _figureLoaded stays false and
            // the panel opens without it.
            engine::Log::Warning("[Win] The skin \"{}\" has no figure: {}", _skinInfo->Name(), error.what());
        }
    }
    co_await engine::Delay(_duration);
    if (!self) co_return;
    _claimRoutine = engine::StartRoutine(*this, &WinController::Co_ClaimPanel);
}

engine::Task<> WinController::Co_ClaimPanel() {
    if (engine::Object* panel = _claimSkin.Get()) panel->SetActive(true);
    // The gradient runs _Blend from 2 to 0 and is awaited, so the figure and buttons appear only
    // after its 0.5 s. Co_Next later continues from 0 to -2.
    if (engine::Image* gradient = _gradientMat.Get())
        co_await RevealTweens::MaterialFloat(*gradient, "_Blend", 2.0f, 0.0f, 0.5f).Completion();
    if (engine::SkeletonGraphic* figure = _skeletonSkin.Get(); figure && _figureLoaded) {
        figure->GetObject().SetActive(true);
        User::UpdateSkinAndAnim(*figure, "idle");
    }
    // A stored index of 1 means the first skin of the track, which gets the free button; any other
    // gets the ad button. The refusal button follows 2 s later.
    PopIn(User::GetItemAmount(Const::SkinIndex) == 1 ? _claimNoAds.Get() : _claimAds.Get());
    co_await engine::Delay(2.0);
    PopIn(_noThs.Get());
}

void WinController::PopIn(engine::Object* object) {
    // The claim routine may still be in its 2 s wait when the player has already chosen; without
    // the _confirmNext test the refusal button would pop in during the exit.
    if (!object || _confirmNext) return;
    RevealTweens::PopIn(*object);
}

void WinController::Reward() {
    // _awaitingReward blocks a second tap while an ad is pending. Only an unrewarded ad clears it.
    if (_confirmNext || _awaitingReward) return;
    _awaitingReward = true;
    if (!_skinInfo) return Next();
    const engine::Handle<WinController> self(this);
    // The callback holds its own share of the skin because it may run after the screen, and with
    // it _skinInfo, has gone.
    const std::shared_ptr<SkinInfo_SO> skin = _skinInfo;
    AdsUtils::ShowRewardedAd(PlacementIDs::Skin_Progress_Reward, [self, skin](bool rewarded) {
        WinController* screen = self.Get();
        if (!rewarded) {
            if (screen) screen->_awaitingReward = false;  // the buttons stay for another try
            return;
        }
        // The skin is the player's even when the screen went meanwhile.
        User::AddItem(skin->RewardKey(), skin->AdsRequire());
        User::SetItem(SkinInfo_SO::EquipSkinKey, skin->SkinId());
        User::AddItem(skin->OwnSkinKey(), 1);
        // Saved before leaving, so the grant does not depend on the screen's exit finishing.
        User::Save();
        if (screen && !screen->_confirmNext) screen->Next();
    });
}

void WinController::ClaimNoAds() {
    if (_confirmNext) return;
    if (_skinInfo) {
        FirebaseManager::LogEvent("pop_btn_claim_no_ads_tap", "skin_id", _skinInfo->DisplayName());
        User::SetItem(SkinInfo_SO::EquipSkinKey, _skinInfo->SkinId());
        User::Save();
    }
    Next();
}

void WinController::NoThs() {
    if (_confirmNext) return;
    FirebaseManager::LogEvent("pop_btn_no_thanks_tap", Const::FbParams_StageId, User::StageId() - 1);
    Next();
}

void WinController::Next() {
    if (_confirmNext) return;
    // Set before the coroutine starts and not reset here, so repeated taps and a late ad reward
    // cannot start a second exit.
    _confirmNext = true;
    Co_Next().OwnedBy(engine::Handle<engine::Component>(this)).Forget();
}

engine::Task<> WinController::Co_Next() {
    const engine::Handle<WinController> self(this);
    // Only the claim panel needs an exit: 0.3 s for the buttons, then 0.4 s for the rest, 0.7 s in
    // all. An incomplete shield closes at once.
    if (_collectAll) {
        for (engine::Object* button : {_claimAds.Get(), _claimNoAds.Get(), _noThs.Get()}) {
            if (!button) continue;
            // The tweens are killed through the rectangle because ScaleTo sets it as their target.
            // A pop-in still running would otherwise write the scale against the shrink.
            if (auto* rect = button->GetComponent<engine::RectTransform>())
                engine::KillTweens(engine::Handle<engine::Component>(rect));
            RevealTweens::ScaleTo(*button, 0.0f, 0.3f, engine::Ease::InBack);
        }
        co_await engine::Delay(0.3);
        if (!self) co_return;
        if (engine::Image* gradient = _gradientMat.Get())
            RevealTweens::MaterialFloat(*gradient, "_Blend", 0.0f, -2.0f, 0.4f);
        if (engine::Image* title = _titleClaimSkin.Get()) RevealTweens::Fade(*title, 0.0f, 0.4f);
        if (engine::SkeletonGraphic* figure = _skeletonSkin.Get()) RevealTweens::Fade(*figure, 0.0f, 0.4f);
        co_await engine::Delay(0.4);
        if (!self) co_return;
    }
    CloseSelf();
}

void WinController::CloseSelf() {
    if (IsLeaving()) return;
    // Close takes the top screen: with a popup over this one the close waits for the popup to go, or the player
    // would be left on this screen with nothing to tap.
    _closeOnTop = Vx::View::Manager::TopController() != this;
    if (!_closeOnTop) Vx::View::Manager::Close();
}

void WinController::OnReFocus() {
    // Acts only when an earlier close was held back by a popup; CloseSelf then tests the top
    // screen again, so a second popup just prolongs the wait.
    if (_closeOnTop) CloseSelf();
}

void WinController::OnHidden() {
    // Stacked from here rather than from CloseSelf, so "Result" arrives once this screen is
    // hidden, even when its close was delayed.
    Vx::View::Manager::Add("Result", ResultSceneData{_mode, true, _collectAll});
}

void WinController::ShieldPiece::Describe(engine::Class<ShieldPiece>& type) {
    type.Field("Index", &ShieldPiece::Index)
        .Field("PieceImage", &ShieldPiece::PieceImage)
        .Field("GlowImage", &ShieldPiece::GlowImage);
}

void WinController::Describe(engine::Class<WinController>& type) {
    // The strings are the names under which fields and operations are registered, so they must
    // stay in step with the scene. "_NoThs" differs in case from its member _noThs.
    type.Field("_claimSkin", &WinController::_claimSkin)
        .Field("_gradientMat", &WinController::_gradientMat)
        .Field("_claimAds", &WinController::_claimAds)
        .Field("_claimNoAds", &WinController::_claimNoAds)
        .Field("_NoThs", &WinController::_noThs)
        .Field("_pieceAva", &WinController::_pieceAva)
        .Field("_pieceAvaGlow", &WinController::_pieceAvaGlow)
        .Field("_ava", &WinController::_ava)
        .Field("_smallGlow", &WinController::_smallGlow)
        .Field("_bigGlow", &WinController::_bigGlow)
        .Field("_timeline", &WinController::_timeline)
        .Field("_skeletonSkin", &WinController::_skeletonSkin)
        .Field("_titleClaimSkin", &WinController::_titleClaimSkin)
        .Field("_shieldPieces", &WinController::_shieldPieces)
        .Operation("Reward", &WinController::Reward)
        .Operation("ClaimNoAds", &WinController::ClaimNoAds)
        .Operation("NoThs", &WinController::NoThs);
}

}  // namespace game
