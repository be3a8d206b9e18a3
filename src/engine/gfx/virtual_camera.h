#pragma once

#include <glm/glm.hpp>
#include <optional>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/rect.h"
#include "engine/registry/registry.h"

namespace engine {

class Camera;

/// A camera position to be in: follows a target object with damping, kept inside optional bounds. The live virtual
/// camera of highest priority drives the real camera through a CameraBrain; the game's camera rig moves or
/// retargets virtual cameras rather than the camera itself.
class VirtualCamera : public Component {
public:
    static void Describe(Class<VirtualCamera>& type);

    void Follow(Handle<Object> target) { _target = target; }
    Handle<Object> Target() const { return _target; }
    /// Seconds for the gap to the target to shrink to about a third (exponential); 0 snaps.
    void SetDamping(float seconds) { _damping = seconds; }
    void SetOffset(glm::vec2 offset) { _offset = offset; }
    /// World rectangle the view stays inside (when it is smaller than the view, the view centres on it).
    void SetBounds(std::optional<Rect> bounds) { _bounds = bounds; }
    void SetOrthographicSize(float halfHeight) { _size = halfHeight; }
    float OrthographicSize() const { return _size; }
    int Priority() const { return _priority; }
    void SetPriority(int priority) { _priority = priority; }

    /// Moves the virtual camera's object towards its target over `seconds`; `aspect` is the real camera's.
    void Step(float seconds, float aspect);
    /// Jumps to the target at once (a level start or a teleport).
    void Snap(float aspect) { Step(0.0f, aspect), _snapped = true; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    glm::vec2 Clamp(glm::vec2 centre, float aspect) const;

    Handle<Object> _target;
    float _damping = 0.15f;
    glm::vec2 _offset{0.0f};
    std::optional<Rect> _bounds;
    float _size = 5.0f;
    int _priority = 10;
    bool _snapped = false;
};

/// On the real camera's object: after the late-update hooks (in its own late update) it takes the position and size
/// of the live virtual camera of highest priority.
class CameraBrain : public Component {
public:
    VirtualCamera* Live() const;

protected:
    void OnLateUpdate() override;
};

}  // namespace engine
