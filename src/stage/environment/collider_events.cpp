/*
 * Hands the engine's trigger callbacks on to scene-bound events; the other body is dropped, so
 * bound calls are not told who came or went.
 */
#include "stage/environment/collider_events.h"

#include "engine/registry/registry.h"

namespace game {

void ColliderEvents::Describe(engine::Class<ColliderEvents>& type) {
    type.Field("TriggerEnter", &ColliderEvents::TriggerEnter).Field("TriggerExit", &ColliderEvents::TriggerExit);
}

void ColliderEvents::OnTriggerEnter(engine::Object&) {
    if (!TriggerEnter.Empty()) TriggerEnter.Invoke();
}

void ColliderEvents::OnTriggerExit(engine::Object&) {
    if (!TriggerExit.Empty()) TriggerExit.Invoke();
}

}  // namespace game
