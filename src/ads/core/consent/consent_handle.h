#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/registry/registry.h"

// The consent gate in front of the ad networks. Start-up waits until the flow says ads may be requested; the flow
// only gates the timing: every outcome of the consent services, failures included, opens the gate, and the
// player's answer itself is never read here (the networks read it from the consent service).

namespace game::TrevikGames::TrevikAds {

using ConsentShownCallback = std::function<void(bool)>;

class IPolicyFlow {
public:
    virtual ~IPolicyFlow() = default;
    /// Written by the consent service's completion on its own thread, polled by the frame loop: atomic.
    virtual bool CanRequestAds() const = 0;
    virtual void SetCanRequestAds(bool value) = 0;
    virtual void InitPolicyFlow() = 0;
    /// `onShown` (may be null) hears on the frame loop whether the form could be asked to show; it comes right
    /// after the request, not when the form closes.
    virtual void ShowConsentForm(ConsentShownCallback onShown) = 0;
    virtual void ResetForm() = 0;
    virtual bool IsUserInGDPRGeography() = 0;
};

/// Over the ad network's consent-form service: closed until the consent information is updated and, where the
/// player still has to answer, the consent form has closed.
class AdmobPolicyFlow final : public IPolicyFlow, public std::enable_shared_from_this<AdmobPolicyFlow> {
public:
    bool CanRequestAds() const override { return _canRequestAds.load(std::memory_order_acquire); }
    void SetCanRequestAds(bool value) override { _canRequestAds.store(value, std::memory_order_release); }
    void InitPolicyFlow() override;
    void ShowConsentForm(ConsentShownCallback onShown) override;
    void ResetForm() override;
    bool IsUserInGDPRGeography() override;

private:
    void OnConsentInfoUpdated(bool failed, const std::string& message);

    std::atomic<bool> _canRequestAds{false};
};

/// Over the mediation SDK's consent flow, which runs inside that SDK's own start: open from construction. Nothing
/// makes one; it is here for a build that starts only that network.
class MaxPolicyFlow final : public IPolicyFlow {
public:
    bool CanRequestAds() const override { return _canRequestAds.load(std::memory_order_acquire); }
    void SetCanRequestAds(bool value) override { _canRequestAds.store(value, std::memory_order_release); }
    void InitPolicyFlow() override {}
    void ShowConsentForm(ConsentShownCallback onShown) override;
    void ResetForm() override {}
    bool IsUserInGDPRGeography() override;

private:
    std::atomic<bool> _canRequestAds{true};
};

/// The static entry to the consent flow of the run. Before Initialize there is no flow: every question answers
/// false and ShowConsentForm calls back false (once, on the frame loop).
class ConsentHandle {
public:
    /// Makes the run's flow and starts the consent-information update. Called once, by the ads manager.
    static void Initialize();
    static bool InitConsentSuccess();
    static bool CanRequestAds();
    static void ShowConsentForm(ConsentShownCallback onShown);
    static void ResetConsentFormValue();
    static bool IsUserInGDPRGeography();
    /// The run's flow, or null.
    static std::shared_ptr<IPolicyFlow> Flow();
};

/// Offers the privacy options form to players whose region asks for it: at its first frame it hides its object
/// elsewhere, and on its object's button it opens the form.
class TrevikAdsConsentButton : public engine::Component {
public:
    static void Describe(engine::Class<TrevikAdsConsentButton>& type);
    void OnConsentTap();

protected:
    void OnStart() override;

private:
    engine::Subscription _tap;
};

}  // namespace game::TrevikGames::TrevikAds
