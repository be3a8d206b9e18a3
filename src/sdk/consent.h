#pragma once

#include <functional>
#include <optional>
#include <string>

// The calls the game makes to the two consent services: the ad network's consent-form service (consent information,
// the consent form, the privacy options form) and the mediation SDK's consent flow. Completions come later, on a
// worker thread of the service: a listener must hand what it wants to touch to the frame loop.

namespace sdk::consent {

/// What went wrong with a consent request.
struct FormError {
    int code = 0;
    std::string message;
};
/// None when the request succeeded.
using Completion = std::function<void(const std::optional<FormError>& error)>;

enum class PrivacyOptionsRequirementStatus { Unknown, Required, NotRequired };

/// Brings the stored consent information up to date (default request parameters).
void Update(Completion done);
/// Loads the consent form and shows it when the player still has to answer; completes when the form is closed, or at
/// once when none is needed.
void LoadAndShowConsentFormIfRequired(Completion done);
/// Loads the consent form without showing it.
void LoadForm(Completion done);
/// Shows the privacy options form, with no completion.
void ShowPrivacyOptionsForm();
/// Forgets the stored consent information.
void Reset();
/// Whether the player's region asks for a privacy options entry point; Unknown before the first update.
PrivacyOptionsRequirementStatus PrivacyOptionsRequirement();

}  // namespace sdk::consent

namespace sdk::mediation_consent {

enum class UserGeography { Unknown, Gdpr, Other };

/// The player's region as the mediation SDK's configuration reports it.
UserGeography ConsentFlowUserGeography();
/// "Unknown", "Gdpr" or "Other".
const char* GeographyName(UserGeography geography);
/// Shows the consent form to a player who already answered once; `done` gets an error message, none on success.
void ShowCmpForExistingUser(std::function<void(const std::optional<std::string>& error)> done);

}  // namespace sdk::mediation_consent
