#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ads/core/types/ad_records.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/registry/registry.h"
#include "foundation/timing/cooldown_timer.h"

namespace game::TrevikGames::TrevikAds {

/// Shows an app-open ad when the player comes back to the game. Armed once, by the ads manager's successful
/// start; it passes over as many returns as it has counted skips: one per interstitial or rewarded display, one per
/// click on those and on app-open ads, and whatever BlockResumeAdNextShow adds (the return from a full-screen ad
/// or its click is not a return from elsewhere). Skips never expire. Main thread only.
class AppResumeHandle : public engine::Component {
public:
    bool InitializedSuccess = false;
    std::string PlacementId;
    int32_t BlockNextShowCount = 0;
    /// Holds resume ads back for the first seconds after arming; nothing restarts it. Null until armed.
    std::shared_ptr<Core::CooldownTimer> Cooldown;

    /// Arms the handler; a second call does nothing.
    void Initialized();
    void BlockShowAfterCloseAd(const AdInfoPtr& info, const AdRevenuePtr& rev);
    void BlockShowAfterClickAd(const AdInfoPtr& info, const AdRevenuePtr& rev);

    static void Describe(engine::Class<AppResumeHandle>& type);

protected:
    void OnPause(bool paused) override;

private:
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace game::TrevikGames::TrevikAds
