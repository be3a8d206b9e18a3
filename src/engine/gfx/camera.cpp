/*
 * Registers enabled cameras with the renderer and does the arithmetic between world units, clip
 * space and pixels. ViewProjection is the centre of it: WorldRect and both point conversions go
 * through it or its inverse, so they follow the object's position and z turn. Nothing is cached,
 * so each call sees the current size, target and transform.
 */
#include "engine/gfx/camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/object.h"
#include "engine/gfx/renderer.h"
#include "engine/gfx/texture.h"

namespace engine {

void Camera::Describe(Class<Camera>& type) {
    type.Field("_size", &Camera::_size)
        .Field("_clearColor", &Camera::_clearColor)
        .Field("_clears", &Camera::_clears)
        .Field("_depth", &Camera::_depth)
        .Field("_kind", &Camera::_kind)
        .Field("_cullingMask", &Camera::_cullingMask);
}

void Camera::OnEnable() {
    Renderer::Current().AddCamera(*this);
}

void Camera::OnDisable() {
    Renderer::Current().RemoveCamera(*this);
}

void Camera::AddOverlay(Camera& overlay) {
    // Removed first, so a camera is listed once; adding it again moves it to the end, on top of
    // the others.
    RemoveOverlay(overlay);
    _overlays.emplace_back(overlay);
}

void Camera::RemoveOverlay(Camera& overlay) {
    // Handles whose camera is gone are dropped in the same pass.
    std::erase_if(_overlays, [&](const Handle<Camera>& h) { return !h || h.Get() == &overlay; });
}

glm::ivec2 Camera::PixelSize() const {
    if (_target) return {_target->Width(), _target->Height()};
    return Renderer::Current().ScreenSize();
}

float Camera::Aspect() const {
    const glm::ivec2 size = PixelSize();
    return size.y > 0 ? static_cast<float>(size.x) / static_cast<float>(size.y) : 1.0f;
}

glm::mat4 Camera::ViewProjection() const {
    const float halfHeight = _size;
    const float halfWidth = _size * Aspect();
    // Deep near and far planes: z only orders nothing here (drawing order comes from sorting), so never clip by it.
    const glm::mat4 projection = glm::ortho(-halfWidth, halfWidth, -halfHeight, halfHeight, -10000.0f, 10000.0f);
    const Object& object = GetObject();
    const glm::vec3 position = object.WorldPosition();
    const float turn = glm::radians(object.WorldEuler().z);
    // The translation is multiplied in second and so reaches a point first: the world shifts to
    // put the camera at the origin, then turns about it. The other order would turn the world
    // about its own origin.
    glm::mat4 view = glm::rotate(glm::mat4(1.0f), -turn, glm::vec3(0, 0, 1));
    view = glm::translate(view, glm::vec3(-position.x, -position.y, 0.0f));
    return projection * view;
}

Rect Camera::WorldRect() const {
    const glm::mat4 inverse = glm::inverse(ViewProjection());
    glm::vec2 lo(1e30f), hi(-1e30f);
    // For a turned camera this is the upright box around the four corners, larger than the area
    // really seen.
    for (const glm::vec2 corner : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)}) {
        const glm::vec4 world = inverse * glm::vec4(corner, 0.0f, 1.0f);
        lo = glm::min(lo, glm::vec2(world));
        hi = glm::max(hi, glm::vec2(world));
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

float Camera::PixelsPerUnit() const {
    return static_cast<float>(PixelSize().y) / (2.0f * _size);
}

glm::vec2 Camera::ScreenToWorld(glm::vec2 pixels) const {
    const glm::vec2 size = PixelSize();
    // The y axis flips, as pixels count downwards. On an 800x600 screen pixel (600, 150) becomes
    // (0.5, 0.5); with size 5 and an unturned camera at the origin that is about (3.33, 2.5) in
    // the world.
    const glm::vec4 ndc(pixels.x / size.x * 2.0f - 1.0f, 1.0f - pixels.y / size.y * 2.0f, 0.0f, 1.0f);
    return glm::vec2(glm::inverse(ViewProjection()) * ndc);
}

glm::vec2 Camera::WorldToScreen(glm::vec3 world) const {
    const glm::vec2 size = PixelSize();
    const glm::vec4 clip = ViewProjection() * glm::vec4(world, 1.0f);
    return {(clip.x + 1.0f) * 0.5f * size.x, (1.0f - clip.y) * 0.5f * size.y};
}

Camera* Camera::Main() {
    Camera* best = nullptr;
    // The comparison is strict, so among equal depths the camera listed first by the renderer
    // wins.
    for (Camera* camera : Renderer::Current().Cameras())
        if (camera->Kind() == CameraKind::Base && !camera->Target() && camera->IsActiveAndEnabled() &&
            (!best || camera->Depth() < best->Depth()))
            best = camera;
    return best;
}

}  // namespace engine
