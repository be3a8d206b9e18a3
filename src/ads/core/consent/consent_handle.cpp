#include "ads/core/consent/consent_handle.h"

#include <utility>

#include "ads/core/ports/main_thread_poster.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/run.h"
#include "engine/ui/widgets/selectable.h"
#include "sdk/consent.h"

namespace game::TrevikGames::TrevikAds {

namespace {

struct ConsentState {
    std::shared_ptr<IPolicyFlow> flow;
    // The completions of the consent services arrive on their threads; what they do beyond the gate's flag is
    // handed to the frame loop through this (and dropped once the run ends).
    // Shared with the answers in flight, so it outlives them whatever order the run's statics end in.
    std::shared_ptr<MainThreadPoster> poster;
};
ConsentState& State() {
    return engine::PerRun<ConsentState>();
}
std::shared_ptr<MainThreadPoster> Poster() {
    ConsentState& state = State();
    if (!state.poster) state.poster = std::make_shared<MainThreadPoster>();
    return state.poster;
}

/// Calls `onShown(shown)` on the frame loop, never inline; a null callback is skipped.
void PostShown(ConsentShownCallback onShown, bool shown) {
    if (!onShown) return;
    Poster()->Post([onShown = std::move(onShown), shown] { onShown(shown); });
}

}  // namespace

// ---- AdmobPolicyFlow ----

void AdmobPolicyFlow::InitPolicyFlow() {
    std::shared_ptr<MainThreadPoster> poster = Poster();
    std::weak_ptr<AdmobPolicyFlow> weak = weak_from_this();
    sdk::consent::Update([poster, weak](const std::optional<sdk::consent::FormError>& error) {
        // The next request belongs to the frame loop; the poster outlives every answer of the run.
        poster->Post([weak, failed = error.has_value(), message = error ? error->message : std::string()] {
            if (auto self = weak.lock()) self->OnConsentInfoUpdated(failed, message);
        });
    });
}

void AdmobPolicyFlow::OnConsentInfoUpdated(bool failed, const std::string& message) {
    if (failed) {
        engine::Log::Error("Check Consent Info {}", message);
        SetCanRequestAds(true);
        return;
    }
    std::weak_ptr<AdmobPolicyFlow> weak = weak_from_this();
    sdk::consent::LoadAndShowConsentFormIfRequired([weak](const std::optional<sdk::consent::FormError>& error) {
        // The service's thread: only the gate's flag (atomic) and a log line.
        auto self = weak.lock();
        if (!self) return;
        if (error) {
            engine::Log::Error("Consent Gather Failed {}", error->message);
        } else {
            engine::Log::Info("On Consent Gathered");
        }
        self->SetCanRequestAds(true);
    });
}

void AdmobPolicyFlow::ShowConsentForm(ConsentShownCallback onShown) {
    std::shared_ptr<MainThreadPoster> poster = Poster();
    sdk::consent::LoadForm([poster, onShown = std::move(onShown)](const std::optional<sdk::consent::FormError>& error) {
        poster->Post([onShown, failed = error.has_value(), message = error ? error->message : std::string()] {
            if (failed) {
                engine::Log::Error("{}", message);
            } else {
                sdk::consent::ShowPrivacyOptionsForm();
            }
            if (onShown) onShown(!failed);
        });
    });
}

void AdmobPolicyFlow::ResetForm() {
    sdk::consent::Reset();
}

bool AdmobPolicyFlow::IsUserInGDPRGeography() {
    return sdk::consent::PrivacyOptionsRequirement() == sdk::consent::PrivacyOptionsRequirementStatus::Required;
}

// ---- MaxPolicyFlow ----

bool MaxPolicyFlow::IsUserInGDPRGeography() {
    const auto geography = sdk::mediation_consent::ConsentFlowUserGeography();
    engine::Log::Info("Check User GDPR Area: {}", sdk::mediation_consent::GeographyName(geography));
    return geography == sdk::mediation_consent::UserGeography::Gdpr;
}

void MaxPolicyFlow::ShowConsentForm(ConsentShownCallback onShown) {
    std::shared_ptr<MainThreadPoster> poster = Poster();
    sdk::mediation_consent::ShowCmpForExistingUser(
        [poster, onShown = std::move(onShown)](const std::optional<std::string>& error) {
            poster->Post([onShown, error] {
                if (error) {
                    engine::Log::Info("Consent form failed to Show with Error: {}", *error);
                } else {
                    engine::Log::Info("Consent Form Shown Success");
                }
                if (onShown) onShown(!error.has_value());
            });
        });
}

// ---- ConsentHandle ----

void ConsentHandle::Initialize() {
    Poster();  // made here, on the frame loop, before any answer can need it
    auto flow = std::make_shared<AdmobPolicyFlow>();
    State().flow = flow;
    flow->InitPolicyFlow();
}

std::shared_ptr<IPolicyFlow> ConsentHandle::Flow() {
    return State().flow;
}

bool ConsentHandle::InitConsentSuccess() {
    const auto& flow = State().flow;
    return flow && flow->CanRequestAds();
}

bool ConsentHandle::CanRequestAds() {
    return InitConsentSuccess();
}

void ConsentHandle::ShowConsentForm(ConsentShownCallback onShown) {
    const auto& flow = State().flow;
    if (!flow) return PostShown(std::move(onShown), false);
    flow->ShowConsentForm(std::move(onShown));
}

void ConsentHandle::ResetConsentFormValue() {
    if (const auto& flow = State().flow) flow->ResetForm();
}

bool ConsentHandle::IsUserInGDPRGeography() {
    const auto& flow = State().flow;
    return flow && flow->IsUserInGDPRGeography();
}

// ---- TrevikAdsConsentButton ----

void TrevikAdsConsentButton::Describe(engine::Class<TrevikAdsConsentButton>& type) {
    type.Operation("OnConsentTap", &TrevikAdsConsentButton::OnConsentTap);
}

void TrevikAdsConsentButton::OnStart() {
    if (!ConsentHandle::IsUserInGDPRGeography()) {
        GetObject().SetActive(false);
        return;
    }
    GetObject().SetActive(true);
    if (auto* button = GetObject().GetComponent<engine::Button>()) {
        // The button dies with this object, and the subscription with the button's event.
        _tap = button->clicked.Subscribe([self = engine::Handle<TrevikAdsConsentButton>(this)] {
            if (self) self->OnConsentTap();
        });
    }
}

void TrevikAdsConsentButton::OnConsentTap() {
    ConsentHandle::ShowConsentForm([](bool) {});
}

}  // namespace game::TrevikGames::TrevikAds
