/*
 * Decides, each time the game comes back from a pause, whether to show an app-open ad. Initialized
 * sets the cooldown and placement and subscribes to ad events; those events raise a skip counter,
 * and OnPause spends it. Until Initialized has run, OnPause does nothing.
 */
#include "ads/core/resume/app_resume_handle.h"

#include "ads/core/config/ads_config_handler.h"
#include "ads/core/config/trevik_const.h"
#include "ads/core/manager/trevik_ads_manager.h"
#include "ads/core/rules/ad_guard.h"
#include "ads/core/types/ads_manager_callbacks.h"
#include "ads/core/units/network_factory.h"
#include "engine/core/handle.h"

namespace game::TrevikGames::TrevikAds {

void AppResumeHandle::Describe(engine::Class<AppResumeHandle>& type) {
    type.Field("PlacementId", &AppResumeHandle::PlacementId)
        .Field("BlockNextShowCount", &AppResumeHandle::BlockNextShowCount);
}

void AppResumeHandle::Initialized() {
    if (InitializedSuccess) return;
    Cooldown = std::make_shared<Core::CooldownTimer>("AppResumeCooldown");
    InitializedSuccess = true;
    float cooldown = 0.0f;
    // Falls back to 5 when the config has no value.
    if (!AdsConfigHandler::TryResolve<float>(TrevikConst::APP_RESUME_COOLDOWN, cooldown)) cooldown = 5.0f;
    Cooldown->Init(cooldown, true);

    std::string placement;
    if (!AdsConfigHandler::TryResolve<std::string>(TrevikConst::APP_RESUME_AD, placement)) placement.clear();
    if (placement.empty()) {
        // No configured placement: take the first app-open one listed. If there is none either,
        // PlacementId stays empty and OnPause never gets as far as showing.
        const std::vector<std::string> placements = NetworkFactory::GetPlacementFromFormat(AdFormat::OpenAd);
        if (!placements.empty()) placement = placements.front();
    }
    // Overwrites whatever the field held before arming.
    PlacementId = placement;

    using Hub = TrevikAdsManagerCallbacks;
    // The callbacks capture a handle instead of this, so an event that arrives after the component
    // is gone finds an empty handle and does nothing.
    const engine::Handle<AppResumeHandle> self(this);
    auto onClose = [self](const AdInfoPtr& info, const AdRevenuePtr& rev) {
        if (self) self->BlockShowAfterCloseAd(info, rev);
    };
    auto onClick = [self](const AdInfoPtr& info, const AdRevenuePtr& rev) {
        if (self) self->BlockShowAfterClickAd(info, rev);
    };
    // Counted when the ad is displayed, so the skip is already in place when the player returns
    // from it.
    _subscriptions.push_back(Hub::Interstitial().OnInterstitialDisplayedEvent.Subscribe(onClose));
    _subscriptions.push_back(Hub::Rewarded().OnRewardedDisplayedEvent.Subscribe(onClose));
    _subscriptions.push_back(Hub::Interstitial().OnInterstitialClickedEvent.Subscribe(onClick));
    _subscriptions.push_back(Hub::Rewarded().OnRewardedClickedEvent.Subscribe(onClick));
    _subscriptions.push_back(Hub::OpenAd().OnOpenAdClickedEvent.Subscribe(onClick));
}

void AppResumeHandle::BlockShowAfterCloseAd(const AdInfoPtr&, const AdRevenuePtr&) {
    ++BlockNextShowCount;
}

void AppResumeHandle::BlockShowAfterClickAd(const AdInfoPtr&, const AdRevenuePtr&) {
    ++BlockNextShowCount;
}

void AppResumeHandle::OnPause(bool paused) {
    if (paused || !InitializedSuccess) return;
    // Checked before placement and cooldown, so a return uses up a skip even if no ad could have
    // been shown. An interstitial that is displayed and then clicked adds 2: the next two returns
    // pass, and the third may show an ad.
    if (BlockNextShowCount > 0) {
        --BlockNextShowCount;
        return;
    }
    if (PlacementId.empty() || !Cooldown || !Cooldown->IsReady()) return;
    // Asked twice because a question by placement does not apply format rules, nor the reverse.
    if (!AdGuard::CanShowAd(PlacementId) || !AdGuard::CanShowAd(AdFormat::OpenAd)) return;
    if (TrevikAdsManager* manager = TrevikAdsManager::Instance()) manager->ShowOpenAd(PlacementId);
}

}  // namespace game::TrevikGames::TrevikAds
