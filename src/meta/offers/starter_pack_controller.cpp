/*
 * Runs the two buttons of the offer: Claim shows a rewarded ad and grants the pack from its
 * callback, Close shuts the screen. The flag _adPending ties them together, since both refuse to
 * act while it is set.
 */
#include "meta/offers/starter_pack_controller.h"

#include "ads/networks/api/ads_utils.h"
#include "engine/registry/registry.h"
#include "foundation/constants/const.h"
#include "gameplay/profile/user.h"
#include "presentation/screens/manager.h"

namespace game {

void StarterPackController::Claim() {
    if (_adPending || IsLeaving()) return;
    _adPending = true;
    const engine::Handle<StarterPackController> self(this);
    AdsUtils::ShowRewardedAd(Placement, [self](bool rewarded) {
        // Cleared before the reward is looked at, so a declined ad frees the buttons too, and
        // before the Close() below, which would otherwise return early.
        if (StarterPackController* offer = self.Get()) offer->_adPending = false;
        if (!rewarded) return;
        // The reward is the player's even when the offer is gone meanwhile; only its own screen is closed.
        User::AddItem(Const::WingAndBoostLv7, 1);
        if (StarterPackController* offer = self.Get()) offer->Close();
        User::Save();
    });
}

void StarterPackController::Close() {
    // Manager::Close() is not told which screen to close, so this one must be on top first.
    if (_adPending || IsLeaving() || Vx::View::Manager::TopController() != this) return;
    Vx::View::Manager::Close();
}

void StarterPackController::Describe(engine::Class<StarterPackController>& type) {
    type.Operation("Claim", &StarterPackController::Claim).Operation("Close", &StarterPackController::Close);
}

}  // namespace game
