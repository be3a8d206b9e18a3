/*
 * Shows or hides one object on request; an empty handle makes either call do nothing, and the
 * step's state is untouched.
 */
#include "stage/tutorial/toggle_object_tut.h"

#include "engine/registry/registry.h"

namespace game {

void ToggleObjectTut::Describe(engine::Class<ToggleObjectTut>& type) {
    type.Field("_go", &ToggleObjectTut::_go);
}

void ToggleObjectTut::Play() {
    if (engine::Object* shown = _go.Get()) shown->SetActive(true);
}

void ToggleObjectTut::Stop() {
    if (engine::Object* shown = _go.Get()) shown->SetActive(false);
}

}  // namespace game
