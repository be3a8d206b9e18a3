/*
 * Shows one of two panels, the offer or the end of the trial, and writes the player's answer to
 * the profile. Both Accept and Deny change User items first and then go through the private Close.
 */
#include "meta/offers/trial_skin_controller.h"

#include "engine/core/log.h"
#include "engine/registry/registry.h"
#include "foundation/constants/const.h"
#include "gameplay/profile/user.h"
#include "gameplay/skins/skin_info_so.h"
#include "presentation/screens/manager.h"

namespace game {

void Trial_SkinController::OnActive(const std::any& data) {
    // Only a bool holding true shows the offer; false, empty data or another type shows the
    // end-of-trial panel.
    const auto* offer = std::any_cast<bool>(&data);
    const bool trial = offer && *offer;
    if (engine::Object* panel = _trial.Get()) panel->SetActive(trial);
    if (engine::Object* panel = _endTrial.Get()) panel->SetActive(!trial);
}

void Trial_SkinController::Accept() {
    if (IsLeaving()) return;
    User::SetItem(Const::AcceptSatanTrial, 1);
    User::SetItem(Const::SatanTrialTicker, 2);
    // A skin missing from the catalogue only skips the equipping: the trial still counts as
    // accepted and its ticker still stands at 2.
    if (std::shared_ptr<SkinInfo_SO> santa = SkinInfo_SO::FindInfoByName(SkinInfo_SO::SantaSkin)) {
        User::SetItem(SkinInfo_SO::EquipSkinKey, santa->SkinId());
    } else {
        engine::Log::Warning("[Trial_Skin] The skin \"{}\" is not in the catalogue", SkinInfo_SO::SantaSkin);
    }
    User::Save();
    Close();
}

void Trial_SkinController::Deny() {
    if (IsLeaving()) return;
    // A displayed level of 4 adds the item, 3 does not.
    if (User::StageDisplay() > 3) User::AddItem(Const::Collect_Xmas, 1);  // saved by the next save
    Close();
}

void Trial_SkinController::Close() {
    // Manager::Close() takes no target, so the check keeps it from closing another screen.
    if (Vx::View::Manager::TopController() == this) Vx::View::Manager::Close();
}

void Trial_SkinController::Describe(engine::Class<Trial_SkinController>& type) {
    type.Field("_trial", &Trial_SkinController::_trial)
        .Field("_endTrial", &Trial_SkinController::_endTrial)
        .Operation("Accept", &Trial_SkinController::Accept)
        .Operation("Deny", &Trial_SkinController::Deny);
}

}  // namespace game
