/*
 * Lets a clip's events through by game state: the bus handler waits for a "Setup" that carries a
 * state and copies that state's values into `state`, which Play tests.
 */
#include "stage/environment/event_animation.h"

#include "engine/registry/registry.h"
#include "foundation/bus/services_dispatch.h"
#include "gameplay/level/gameplay_service.h"

namespace game {

void EventAnimation::Describe(engine::Class<EventAnimation>& type) {
    type.Field("callback", &EventAnimation::callback)
        .Operation("Play", &EventAnimation::Play)
        .Operation("PlayIgnoreState", &EventAnimation::PlayIgnoreState);
}

void EventAnimation::OnCreate() {
    _setup = ServicesDispatch::Add<GameplayService>([this](GameplayService& message) {
                 if (message.name != GameplayService::Setup || !message.state) return;
                 // A second "Setup" follows the new level's state alone.
                 _stateChanges =
                     message.state->Subscription([this](const E_GameState& value) { state = value; }).Scoped();
             }).Scoped();
}

// Both callbacks capture `this`, so neither subscription may outlive the component.
void EventAnimation::OnDestroy() {
    _stateChanges = {};
    _setup = {};
}

// Before the first "Setup" the state is Notset, so the call does nothing.
void EventAnimation::Play() {
    if (state == E_GameState::Playing) callback.Invoke();
}

void EventAnimation::PlayIgnoreState() {
    callback.Invoke();
}

}  // namespace game
