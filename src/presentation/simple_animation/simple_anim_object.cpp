/*
 * Passes one show or hide to the animation components of its object. Each public call that needs
 * the list goes through Collect first, so no setup call is required. The components then run side
 * by side, each with its own copy of the callback and its own timing.
 */
#include "presentation/simple_animation/simple_anim_object.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/object.h"

namespace game::Lumatra::SimpleAnimation {

void SimpleAnimObject::Collect() {
    // The list and the duration are taken once; components added or retimed later do not change
    // them.
    if (_checkInit) return;
    _checkInit = true;
    _timeDuration = 0.0f;
    for (SimpleAnimBase* anim : GetObject().GetComponents<SimpleAnimBase>()) {
        _simpleAnim.emplace_back(anim);
        // The longest, not the sum: shows of 0.3 and of 0.5 after a 0.2 delay give 0.7. Disabled
        // components count too.
        _timeDuration = std::max(_timeDuration, anim->TotalDuration());
    }
}

const std::vector<engine::Handle<SimpleAnimBase>>& SimpleAnimObject::Anims() {
    Collect();
    return _simpleAnim;
}

float SimpleAnimObject::TimeDuration() {
    Collect();
    return _timeDuration;
}

void SimpleAnimObject::Show(const Callback& onEndShow, bool immediately) {
    Collect();
    if (_simpleAnim.empty()) {
        engine::Log::Error(GetObject().Name() + " Show failed, there is no Simple Anim component");
        if (onEndShow) onEndShow();
    }
    // A snapshot: a callback may destroy components of this object.
    const std::vector<engine::Handle<SimpleAnimBase>> anims = _simpleAnim;
    // With components present but none enabled, the callback does not run.
    for (const auto& anim : anims)
        if (anim && anim->Enabled()) anim->Show(onEndShow, immediately);
    // Set once the shows have started, not ended; a callback run at once inside the loop still
    // sees the old value.
    _hasShown = true;
}

void SimpleAnimObject::Hide(const Callback& onEndHide, bool immediately) {
    Collect();
    if (_simpleAnim.empty()) {
        engine::Log::Error(GetObject().Name() + " Hide failed, there is no Simple Anim component");
        if (onEndHide) onEndHide();
    }
    const std::vector<engine::Handle<SimpleAnimBase>> anims = _simpleAnim;
    for (const auto& anim : anims)
        if (anim && anim->Enabled()) anim->Hide(onEndHide, immediately);
    _hasShown = false;
}

SimpleAnimBase* SimpleAnimObject::GetAnimBase() {
    Collect();
    // Skips components destroyed since they were collected, but not disabled ones.
    for (const auto& anim : _simpleAnim)
        if (anim) return anim.Get();
    engine::Log::Error("This SimpleAnimObject does not have any SimpleAnimBase component");
    return nullptr;
}

}  // namespace game::Lumatra::SimpleAnimation
