#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/registry/scene_event.h"
#include "gameplay/level/level_types.h"

namespace engine {
template <class T>
class Class;
}

namespace game {

/// Lets an animation clip's events reach scene-bound calls, but only while the level is being played: it follows the
/// level's game state from "Setup" on. Both subscriptions end with the object, so a state change after the level
/// unloads reaches nothing.
class EventAnimation : public engine::Component {
public:
    static void Describe(engine::Class<EventAnimation>& type);

    /// Raises `callback` while the state is Playing.
    void Play();
    /// Raises `callback` in any state.
    void PlayIgnoreState();

    engine::SceneEvent callback;
    E_GameState state = E_GameState::Notset;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    engine::Subscription _setup;
    engine::Subscription _stateChanges;
};

}  // namespace game
