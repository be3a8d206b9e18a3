#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "presentation/simple_animation/simple_anim_base.h"

namespace game::Lumatra::SimpleAnimation {

/// Runs every animation component on its object together. The components are collected on first use. Each
/// enabled one gets the show or hide, so the callback runs once per enabled component, each time that component's
/// own animation ends; with no components at all it is logged and runs at once.
class SimpleAnimObject : public engine::Component {
public:
    using Callback = std::function<void()>;

    void Show(const Callback& onEndShow, bool immediately);
    void Hide(const Callback& onEndHide, bool immediately);
    /// The first animation component, or null (logged).
    SimpleAnimBase* GetAnimBase();

    /// The longest show among the components, delays included (seconds).
    float TimeDuration();
    bool HasShown() const { return _hasShown; }
    const std::vector<engine::Handle<SimpleAnimBase>>& Anims();

private:
    void Collect();

    std::vector<engine::Handle<SimpleAnimBase>> _simpleAnim;
    bool _checkInit = false;
    float _timeDuration = 0.0f;
    bool _hasShown = false;
};

}  // namespace game::Lumatra::SimpleAnimation
