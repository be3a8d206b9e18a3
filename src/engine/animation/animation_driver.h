#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {

class Clock;

/// A component that animates in frame step 5, after the update hooks, routines, tasks and tweens. It is stepped
/// while active and enabled; a subclass that overrides OnEnable or OnDisable calls these first.
class AnimatedComponent : public Component {
public:
    /// Seconds since the last frame, scaled and unscaled.
    virtual void Animate(float deltaTime, float unscaledDeltaTime) = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

/// The run's list of animated components, stepped once a frame in the order they were enabled.
class AnimationDriver {
public:
    void Add(AnimatedComponent& component);
    void Remove(AnimatedComponent& component);
    void Step(const Clock& clock);
    size_t Count() const { return _components.size(); }

private:
    std::vector<Handle<AnimatedComponent>> _components;
    std::vector<Handle<AnimatedComponent>> _stepping;  // reused: the components as they were when the step began
};

}  // namespace engine
