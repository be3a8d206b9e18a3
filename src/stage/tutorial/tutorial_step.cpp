/*
 * Ties a hint's state to the step that follows it: OnCreate subscribes to the state, and when the
 * state becomes Complete the step named in `_nextStep` is looked up and played. Completing does
 * not call Save(), so recording the hint as seen is a separate call.
 */
#include "stage/tutorial/tutorial_step.h"

#include "engine/core/log.h"
#include "engine/registry/registry.h"
#include "gameplay/profile/user.h"

namespace game {

void TutorialStep::Describe(engine::Class<TutorialStep>& type) {
    DescribeBase(type);
    type.Field("_nextStep", &TutorialStep::_nextStep);
}

bool TutorialStep::HasSeenTut() const {
    return User::OwnItem(Name);
}

void TutorialStep::Save() {
    User::AddItem(Name, 1);
    User::Save();
}

void TutorialStep::OnCreate() {
    OstraContainer::OnCreate();
    // Assigned before subscribing, so the subscription is made on the property that State() hands
    // out.
    _state = ReactProperty<E_State>(E_State::Notset);
    _chain = _state
                 .Subscription([this](const E_State& state) {
                     if (state != E_State::Complete || _nextStep.empty()) return;
                     if (TutorialStep* next = Find(_nextStep)) {
                         next->Play();
                         return;
                     }
                     engine::Log::Warning("Tutorial step {} has no next step {}", Name, _nextStep);
                 })
                 .Scoped();
}

}  // namespace game
