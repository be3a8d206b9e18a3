#pragma once

#include "engine/core/component.h"
#include "engine/registry/registry.h"

namespace game {

/// The full-screen curtain that hides the game between the level-end interstitial, the full-screen native ad after
/// it and the level-end screen: a copy of the resource "Overlay Canvas", kept across scene loads, that removes
/// itself after 30 s of real time if nobody hides it. Main thread only.
class AdOverlayCurtain {
public:
    static constexpr const char* PrefabName = "Overlay Canvas";
    static constexpr float SafetyTimeoutSec = 30.0f;

    /// Once: a second Show while the curtain is up does nothing. A missing resource is a warning and no curtain.
    static void Show();
    static void Hide();
    static bool IsShowing();
};

/// The curtain's own deadline: once a frame, when the run's real time has reached it, the curtain goes.
class AdOverlayCurtainSafety : public engine::Component {
public:
    static void Describe(engine::Class<AdOverlayCurtainSafety>& type);

    /// The deadline `seconds` of real time from now.
    void Init(float seconds);

    float _deadline = 0.0f;  // seconds of the run's real time

protected:
    void OnUpdate() override;
};

}  // namespace game
