/*
 * Runs the skin progress screen as a chain of awaited steps: light, title, rising percentage, then
 * either an automatic exit or the reveal with its buttons. Since the screen can go away during a
 * wait, the chain holds a handle to itself and tests it before going on. The exits meet in one
 * closing method, which only marks the screen and closes it; the destination is loaded once the
 * screen has been hidden. Rewards are written to the profile and saved before that closing starts.
 */
#include "meta/skin_progress/skin_progress_controller.h"

#include "ads/networks/api/ads_utils.h"
#include "analytics/firebase/firebase_manager.h"
#include "analytics/metricbin/tracking_helper.h"
#include "engine/core/log.h"
#include "engine/registry/registry.h"
#include "engine/task/waits.h"
#include "foundation/constants/const.h"
#include "gameplay/profile/user.h"
#include "gameplay/skins/game_config.h"
#include "meta/win/reveal_tweens.h"
#include "presentation/screens/manager.h"

namespace game {

void SkinProgressController::OnActive(const std::any& data) {
    // The pointer form of any_cast gives null for empty data or another type instead of throwing,
    // so those cases and an empty string fall back to "Gameplay". A std::string must be passed: a
    // string literal stored in the any is a const char* and would not match.
    const auto* destination = std::any_cast<std::string>(&data);
    _sceneDest = destination && !destination->empty() ? *destination : "Gameplay";
}

void SkinProgressController::OnStart() {
    Co_Start().OwnedBy(engine::Handle<engine::Component>(this)).Forget();
}

void SkinProgressController::OnPause(bool paused) {
    if (paused) TrackingHelper::ScreenExit(*this);
}

int SkinProgressController::PlayedStage() {
    return User::StageId() - 1;
}

engine::Task<> SkinProgressController::Co_Start() {
    // Tested after the waits below, before members are used again: the screen may have been
    // destroyed while this task was suspended.
    const engine::Handle<SkinProgressController> self(this);
    const int level = User::StageDisplay();
    _skinInfo = SkinInfo_SO::FindInfoByStageId(level);
    if (!_skinInfo) {
        // Nothing to show: no event, no button, and the player goes on at once.
        CloseAndLoadNext();
        co_return;
    }
    FirebaseManager::LogEvent("pop_skin_show", {{Const::FbParams_StageId, std::int64_t{PlayedStage()}},
                                                {"skin_id", _skinInfo->DisplayName()}});
    // If the skin stands at 40 percent for the previous level and 60 for this one, the label runs
    // from 40% to 60% and the bar from 0.4 to 0.6.
    const int start = _skinInfo->UnlockPercent(level - 1);
    const int end = _skinInfo->UnlockPercent(level);

    if (engine::Image* fill = _progressAva.Get()) {
        fill->SetFillAmount(static_cast<float>(start) / 100.0f);
        if (auto sprite = _skinInfo->ProgressAva()) fill->SetSprite(std::move(sprite));
    }
    if (engine::Image* shadow = _progressShadow.Get())
        if (auto sprite = _skinInfo->ProgressShadow()) shadow->SetSprite(std::move(sprite));
    // Made transparent before the light effect is awaited, so the title stays unseen until its own
    // fade begins.
    if (engine::Image* title = _title.Get()) title->SetColor(engine::Color::White().WithAlpha(0.0f));
    if (engine::Image* light = _light.Get())
        co_await RevealTweens::MaterialFloat(*light, "_Blend", 2.0f, 0.0f, 0.5f).Completion();
    if (!self) co_return;
    if (engine::Image* title = _title.Get()) co_await RevealTweens::Fade(*title, 1.0f, 0.5f).Completion();
    if (!self) co_return;

    // Shared with the tween, which may outlive this frame by a step when the screen goes.
    auto shown = std::make_shared<int>(start);
    // One percentage drives both the label and the bar, so the two cannot drift apart: 45 gives
    // "45%" and a fill of 0.45.
    const auto show = [this](int percent) {
        if (engine::Text* label = _percentText.Get()) label->SetText(std::to_string(percent) + "%");
        if (engine::Image* fill = _progressAva.Get()) fill->SetFillAmount(static_cast<float>(percent) / 100.0f);
    };
    show(start);
    co_await engine::TweenTo([shown] { return *shown; },
                             [shown, show](int percent) {
                                 *shown = percent;
                                 show(percent);
                             },
                             end, 1.2f)
        .SetEase(engine::Ease::Linear)
        .SetTarget(engine::Handle<engine::Component>(this))
        .Completion();
    if (!self) co_return;
    // Puts the exact final value on screen, whatever the tween's last step showed.
    show(end);

    if (end >= 100) {
        co_await Co_Reveal(self);
        co_return;
    }
    co_await engine::Delay(1.5);
    if (!self) co_return;
    // The transition is logged while the screen is still open, before the closing begins; the
    // claim and refusal paths keep the same order.
    TrackingHelper::ScreenGo(*this, _sceneDest, "auto");
    CloseAndLoadNext();
}

engine::Task<> SkinProgressController::Co_Reveal(engine::Handle<SkinProgressController> self) {
    // Turns true only once skeleton data has really been set. Otherwise the picture group is left
    // visible below, so the player still sees the skin.
    bool figure = false;
    if (_skeleton) {
        try {
            std::shared_ptr<engine::SkeletonData> data = co_await _skinInfo->GetSkeletonAsset();
            if (!self) co_return;
            if (engine::SkeletonGraphic* still = _skeleton.Get(); still && data) {
                still->SetData(std::move(data));
                figure = true;
            }
        } catch (const std::exception& error) {
            // The full picture stays in its place.
            engine::Log::Warning("[SkinProgress] The skin \"{}\" has no figure: {}", _skinInfo->Name(), error.what());
        }
    }
    if (!self) co_return;
    if (engine::Text* label = _percentText.Get()) label->GetObject().SetActive(false);
    if (engine::Object* group = _groupAva.Get())
        co_await RevealTweens::ScaleTo(*group, 1.0f, 0.4f, engine::Ease::OutBack).Completion();
    if (!self) co_return;
    // The picture has finished its scaling by now, so it is swapped for the figure in one step.
    if (figure) {
        if (engine::Object* group = _groupAva.Get()) group->SetActive(false);
        if (engine::SkeletonGraphic* skeleton = _skeleton.Get()) {
            skeleton->GetObject().SetActive(true);
            User::UpdateSkinAndAnim(*skeleton, "idle");
        }
    }
    // A skin that requires no ads offers the free claim, any other number the ad claim; only one
    // of the two buttons appears.
    PopIn(_skinInfo->AdsRequire() != 0 ? _claimAds.Get() : _claimFree.Get());
    // The refusal button appears 1.5 seconds after the claim button.
    co_await engine::Delay(1.5);
    if (!self) co_return;
    PopIn(_noThs.Get());
}

// Takes a pointer so that callers can pass an unresolved handle's null straight through.
void SkinProgressController::PopIn(engine::Object* object) {
    if (object) RevealTweens::PopIn(*object);
}

void SkinProgressController::Reward() {
    // The pending flag drops further taps while an ad is unanswered, so one tap cannot start a
    // second ad.
    if (IsLeaving() || _rewardPending) return;
    if (!_skinInfo) return CloseAndLoadNext();
    FirebaseManager::LogEvent("pop_btn_claim_ads_tap", "skin_id", _skinInfo->DisplayName());
    _rewardPending = true;
    // The callback gets a handle and its own copies of the skin and destination, so granting the
    // reward needs nothing from the screen.
    const engine::Handle<SkinProgressController> self(this);
    const std::shared_ptr<SkinInfo_SO> skin = _skinInfo;
    const std::string destination = _sceneDest;
    AdsUtils::ShowRewardedAd(PlacementIDs::Skin_Progress_Reward, [self, skin, destination](bool rewarded) {
        // Cleared for either answer, so the player can try again after an ad that gave no reward.
        if (SkinProgressController* screen = self.Get()) screen->_rewardPending = false;
        if (!rewarded) {
            FirebaseManager::LogEvent("pop_btn_claim_ads_fail");
            return;
        }
        // The reward is the player's whatever became of the screen meanwhile.
        FirebaseManager::LogEvent("pop_btn_claim_ads_success");
        // Credits the whole requirement at once: a skin that asks for 3 ads gets 3 after this
        // single one.
        User::AddItem(skin->RewardKey(), skin->AdsRequire());
        SkinProgressController* screen = self.Get();
        if (screen) TrackingHelper::ScreenGo(*screen, destination, "skinprogress_claim_ads_btn");
        bool santa = false;
        // The extra item needs both a resolved setting and a true value, and the ownership test
        // keeps a later claim from adding it again.
        if (GameConfig::TryResolve(Const::Update_0102xx, Const::SantaSkin, santa) && santa &&
            !User::OwnItem(Const::Collect_Xmas))
            User::AddItem(Const::Collect_Xmas, 1);
        User::SetItem(SkinInfo_SO::EquipSkinKey, skin->SkinId());
        // A single save after the item and equip changes covers them all, and it comes before the
        // screen closes.
        User::Save();
        if (screen) screen->CloseAndLoadNext();
    });
}

void SkinProgressController::ClaimNoAds() {
    if (IsLeaving()) return;
    if (_skinInfo) FirebaseManager::LogEvent("pop_btn_claim_no_ads_tap", "skin_id", _skinInfo->DisplayName());
    // The claim is stored before leaving, so the next screen finds the skin already equipped.
    Claim();
    TrackingHelper::ScreenGo(*this, _sceneDest, "skinprogress_claim_free_btn");
    CloseAndLoadNext();
}

void SkinProgressController::NoThs() {
    if (IsLeaving()) return;
    FirebaseManager::LogEvent("pop_btn_no_thanks_tap", Const::FbParams_StageId, PlayedStage());
    TrackingHelper::ScreenGo(*this, _sceneDest, "skinprogress_noThs_btn");
    CloseAndLoadNext();
}

void SkinProgressController::Claim() {
    bool santa = false;
    if (GameConfig::TryResolve(Const::Update_0102xx, Const::SantaSkin, santa) && santa &&
        !User::OwnItem(Const::Collect_Xmas))
        User::AddItem(Const::Collect_Xmas, 1);
    // Unlike the ad path, this adds no reward key item; it only equips the skin.
    if (_skinInfo) User::SetItem(SkinInfo_SO::EquipSkinKey, _skinInfo->SkinId());
    User::Save();
}

void SkinProgressController::CloseAndLoadNext() {
    // Only while this screen is the top and not already leaving: a late answer must not close another screen.
    if (IsLeaving() || Vx::View::Manager::TopController() != this) return;
    // Set before the close, because OnHidden reads it to tell this exit from any other hiding.
    _shouldLoadOnHidden = true;
    Vx::View::Manager::Close();
}

void SkinProgressController::OnHidden() {
    if (!_shouldLoadOnHidden) return;
    // Cleared before loading, so a second hide does not load the destination again.
    _shouldLoadOnHidden = false;
    Next();
}

void SkinProgressController::Next() {
    Vx::View::Manager::Load(_sceneDest);
}

// The handles are not assigned anywhere in the code above, which tests each one before use, so a
// scene that leaves one empty loses only that part of the show.
void SkinProgressController::Describe(engine::Class<SkinProgressController>& type) {
    type.Field("_groupAva", &SkinProgressController::_groupAva)
        .Field("_progressAva", &SkinProgressController::_progressAva)
        .Field("_progressShadow", &SkinProgressController::_progressShadow)
        .Field("_skeleton", &SkinProgressController::_skeleton)
        .Field("_percentText", &SkinProgressController::_percentText)
        .Field("_light", &SkinProgressController::_light)
        .Field("_title", &SkinProgressController::_title)
        .Field("_claimFree", &SkinProgressController::_claimFree)
        .Field("_claimAds", &SkinProgressController::_claimAds)
        .Field("_noThs", &SkinProgressController::_noThs)
        .Operation("Reward", &SkinProgressController::Reward)
        .Operation("ClaimNoAds", &SkinProgressController::ClaimNoAds)
        .Operation("NoThs", &SkinProgressController::NoThs);
}

}  // namespace game
