#pragma once

#include "engine/core/component.h"
#include "engine/registry/scene_event.h"

namespace engine {
template <class T>
class Class;
}

namespace game {

/// Passes the contacts of this object's trigger to scene-bound calls: `TriggerEnter` when another body comes in,
/// `TriggerExit` when it leaves. An event with no calls is skipped.
class ColliderEvents : public engine::Component {
public:
    static void Describe(engine::Class<ColliderEvents>& type);

    engine::SceneEvent TriggerEnter;
    engine::SceneEvent TriggerExit;

protected:
    void OnTriggerEnter(engine::Object& other) override;
    void OnTriggerExit(engine::Object& other) override;
};

}  // namespace game
