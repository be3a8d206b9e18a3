/*
 * Moves a virtual camera towards its target and copies the result to the real camera. Enabled
 * virtual cameras are listed with the current Renderer; in its late update CameraBrain picks one,
 * steps it and only then reads its position, so the real camera gets this frame's move. The brain
 * steps no camera but the one it picked.
 */
#include "engine/gfx/virtual_camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/renderer.h"
#include "engine/time/clock.h"

namespace engine {

void VirtualCamera::Describe(Class<VirtualCamera>& type) {
    type.Field("_target", &VirtualCamera::_target)
        .Field("_damping", &VirtualCamera::_damping)
        .Field("_offset", &VirtualCamera::_offset)
        .Field("_size", &VirtualCamera::_size)
        .Field("_priority", &VirtualCamera::_priority);
}

void VirtualCamera::OnEnable() {
    Renderer::Current().AddVirtualCamera(*this);
    // Makes the first Step after enabling jump straight to the goal, whatever the damping.
    _snapped = false;
}

void VirtualCamera::OnDisable() {
    Renderer::Current().RemoveVirtualCamera(*this);
}

glm::vec2 VirtualCamera::Clamp(glm::vec2 centre, float aspect) const {
    if (!_bounds) return centre;
    const glm::vec2 half(_size * aspect, _size);
    const glm::vec2 lo = _bounds->Min() + half;
    const glm::vec2 hi = _bounds->Max() - half;
    // Each axis is settled alone. With _size = 5 and aspect 2 the view is 20 wide; in bounds from
    // x = 0 to 16, lo is 10 and hi is 6, so x becomes 8. std::clamp must not be called with lo
    // above hi.
    for (int axis = 0; axis < 2; ++axis)
        centre[axis] = lo[axis] > hi[axis] ? _bounds->Center()[axis] : std::clamp(centre[axis], lo[axis], hi[axis]);
    return centre;
}

void VirtualCamera::Step(float seconds, float aspect) {
    Object& self = GetObject();
    const glm::vec3 at = self.WorldPosition();
    // Without a target the goal is the camera's own position, which is still held inside the
    // bounds.
    glm::vec2 goal(at);
    if (Object* target = _target.Get()) goal = glm::vec2(target->WorldPosition()) + _offset;
    goal = Clamp(goal, aspect);
    glm::vec2 next = goal;
    if (_snapped && _damping > 0.0f) {
        // Frame-rate independent: the gap shrinks by e each `_damping` seconds.
        const float keep = std::exp(-seconds / _damping);
        next = goal + (glm::vec2(at) - goal) * keep;
    }
    _snapped = true;
    self.SetWorldPosition({next, at.z});
}

VirtualCamera* CameraBrain::Live() const {
    VirtualCamera* best = nullptr;
    // The strict comparison lets the earlier camera in the list win a tie.
    for (VirtualCamera* camera : Renderer::Current().VirtualCameras())
        if (camera->IsActiveAndEnabled() && (!best || camera->Priority() > best->Priority())) best = camera;
    return best;
}

void CameraBrain::OnLateUpdate() {
    Camera* camera = GetObject().GetComponent<Camera>();
    VirtualCamera* live = Live();
    if (!camera || !live) return;
    live->Step(Time::DeltaTime(), camera->Aspect());
    const glm::vec3 from = live->GetObject().WorldPosition();
    const glm::vec3 at = GetObject().WorldPosition();
    GetObject().SetWorldPosition({from.x, from.y, at.z});
    camera->SetOrthographicSize(live->OrthographicSize());
}

}  // namespace engine
