#pragma once

#include <string>

#include "presentation/scenes_manager/controller.h"

namespace engine {
template <class T>
class Class;
}

namespace game {

/// The privacy-policy agreement, scene "PolicyAgreement", a screen of the second screen framework that the game
/// does not open yet. Its accept button stores the agreement for good; the back key does nothing, so the player
/// cannot slip past it.
class PolicyAgreementController : public Lumatra::ScenesManager::Controller {
public:
    static constexpr const char* POLICYAGREEMENT_SCENE_NAME = "PolicyAgreement";
    static constexpr const char* PREF_HAS_ACCEPTED_POLICY = "HasAcceptedPolicy";  // stored int, 1 once accepted

    static void Describe(engine::Class<PolicyAgreementController>& type);

    /// The player has accepted, in this launch or an earlier one.
    static bool HasAcceptedPolicy();

    std::string SceneName() const override { return POLICYAGREEMENT_SCENE_NAME; }
    void OnKeyBack() override {}
    /// The accept button: stores the agreement and reports "Policy_Btn_Accept_Tap".
    void OnAccept();
};

}  // namespace game
