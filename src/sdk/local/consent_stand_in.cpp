// The local stand-in for the consent services. Every request completes after the script's delay, from the worker
// thread (or by the run's clock), with success, an error, or never; the player's region is the script's.
#include <atomic>
#include <memory>
#include <optional>
#include <utility>

#include "engine/core/run.h"
#include "sdk/consent.h"
#include "sdk/local/answer_queue.h"
#include "sdk/local/stand_ins.h"

namespace sdk {
namespace {

std::optional<consent::FormError> ErrorOf(const ConsentScript& script) {
    return consent::FormError{1, script.errorMessage};
}

/// Completes `done` as `outcome` says, later.
void Answer(Outcome outcome, consent::Completion done) {
    StandIns& standIns = StandIns::Current();
    if (outcome == Outcome::Silent || !done) return;
    std::optional<consent::FormError> error;
    if (outcome == Outcome::Fail) error = ErrorOf(standIns.consent);
    standIns.Answers().Later(standIns.timing, standIns.consent.answerSeconds,
                             [done = std::move(done), error = std::move(error)] { done(error); });
}

// Written by the update's answer (any thread), read by the game: the stand-in's own stored state.
// Answers in flight share it, so it outlives them whatever order the run's statics end in.
struct ConsentState {
    std::atomic<bool> updated{false};
};
struct ConsentStateHolder {
    std::shared_ptr<ConsentState> state = std::make_shared<ConsentState>();
};
const std::shared_ptr<ConsentState>& State() {
    return engine::PerRun<ConsentStateHolder>().state;
}

}  // namespace

namespace consent {

void Update(Completion done) {
    StandIns& standIns = StandIns::Current();
    const Outcome outcome = standIns.consent.update;
    std::shared_ptr<ConsentState> state = State();
    Answer(outcome, [state = std::move(state), outcome, done = std::move(done)](const std::optional<FormError>& error) {
        if (outcome == Outcome::Ok) state->updated.store(true);
        done(error);
    });
}

void LoadAndShowConsentFormIfRequired(Completion done) {
    Answer(StandIns::Current().consent.gather, std::move(done));
}

void LoadForm(Completion done) {
    Answer(StandIns::Current().consent.formLoad, std::move(done));
}

void ShowPrivacyOptionsForm() {
    ++StandIns::Current().consent.privacyFormsShown;
}

void Reset() {
    ++StandIns::Current().consent.resets;
    State()->updated.store(false);
}

PrivacyOptionsRequirementStatus PrivacyOptionsRequirement() {
    if (!State()->updated.load()) return PrivacyOptionsRequirementStatus::Unknown;
    return StandIns::Current().consent.privacyOptionsRequired ? PrivacyOptionsRequirementStatus::Required
                                                              : PrivacyOptionsRequirementStatus::NotRequired;
}

}  // namespace consent

namespace mediation_consent {

UserGeography ConsentFlowUserGeography() {
    return StandIns::Current().consent.privacyOptionsRequired ? UserGeography::Gdpr : UserGeography::Other;
}

const char* GeographyName(UserGeography geography) {
    switch (geography) {
        case UserGeography::Gdpr:
            return "Gdpr";
        case UserGeography::Other:
            return "Other";
        case UserGeography::Unknown:
            break;
    }
    return "Unknown";
}

void ShowCmpForExistingUser(std::function<void(const std::optional<std::string>& error)> done) {
    if (!done) return;
    Answer(StandIns::Current().consent.existingUserForm,
           [done = std::move(done)](const std::optional<consent::FormError>& error) {
               done(error ? std::optional<std::string>(error->message) : std::nullopt);
           });
}

}  // namespace mediation_consent
}  // namespace sdk
