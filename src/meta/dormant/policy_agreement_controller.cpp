/*
 * Keeps the acceptance as an integer preference that OnAccept writes and HasAcceptedPolicy reads
 * back.
 */
#include "meta/dormant/policy_agreement_controller.h"

#include "analytics/firebase/firebase_manager.h"
#include "engine/core/run.h"
#include "engine/prefs/preferences.h"
#include "engine/registry/registry.h"

namespace game {

bool PolicyAgreementController::HasAcceptedPolicy() {
    const engine::Preferences* prefs = engine::Run::Current().Prefs();
    // Without a preference store, or with nothing saved, the answer is false; only the value 1
    // counts.
    return prefs && prefs->GetInt(PREF_HAS_ACCEPTED_POLICY, 0) == 1;
}

void PolicyAgreementController::OnAccept() {
    // Without a store nothing is kept, but the tap is still logged.
    if (engine::Preferences* prefs = engine::Run::Current().Prefs()) prefs->SetInt(PREF_HAS_ACCEPTED_POLICY, 1);
    FirebaseManager::LogEvent("Policy_Btn_Accept_Tap");
}

void PolicyAgreementController::Describe(engine::Class<PolicyAgreementController>& type) {
    type.Operation("OnAccept", &PolicyAgreementController::OnAccept);
}

}  // namespace game
