/*
 * Keeps the run's list of handles to enabled animated components and steps each live one with the
 * frame's scaled and unscaled time.
 */
#include "engine/animation/animation_driver.h"

#include <algorithm>

#include "engine/core/hook_guard.h"
#include "engine/core/run.h"

namespace engine {

void AnimatedComponent::OnEnable() {
    PerRun<AnimationDriver>().Add(*this);
}

// A component may be disabled when no run is current or the run holds no driver; there is then no
// list to leave.
void AnimatedComponent::OnDisable() {
    if (Run* run = Run::TryCurrent())
        if (auto* driver = run->Statics().Find<AnimationDriver>()) driver->Remove(*this);
}

void AnimationDriver::Add(AnimatedComponent& component) {
    const Handle<AnimatedComponent> handle(component);
    if (std::find(_components.begin(), _components.end(), handle) == _components.end()) _components.push_back(handle);
}

void AnimationDriver::Remove(AnimatedComponent& component) {
    const AnimatedComponent* target = &component;
    // Handles whose component is gone are dropped in the same pass.
    std::erase_if(_components, [target](const Handle<AnimatedComponent>& handle) {
        AnimatedComponent* held = handle.Get();
        return !held || held == target;
    });
}

void AnimationDriver::Step(const Clock& clock) {
    // A snapshot: a step may enable or disable other animated components.
    _stepping.assign(_components.begin(), _components.end());
    for (const auto& handle : _stepping) {
        AnimatedComponent* component = handle.Get();
        // An earlier component in this same pass may have destroyed or disabled this one after the
        // snapshot was taken.
        if (!component || !component->IsActiveAndEnabled()) continue;
        detail::Guarded("An animation step", [&] { component->Animate(clock.DeltaTime(), clock.UnscaledDeltaTime()); });
    }
    std::erase_if(_components, [](const Handle<AnimatedComponent>& handle) { return !handle; });
    _stepping.clear();
}

}  // namespace engine
