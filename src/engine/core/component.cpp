/*
 * Before a component is attached, switching it only stores the flag; afterwards the world is told
 * at once.
 */
#include "engine/core/component.h"

#include "engine/core/object.h"
#include "engine/core/world.h"

namespace engine {

Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    if (_object) _object->_world.RefreshComponent(*this);
}

bool Component::IsActiveAndEnabled() const {
    return _live;
}

}  // namespace engine
