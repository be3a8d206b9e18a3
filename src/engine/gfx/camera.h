#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/rect.h"
#include "engine/registry/registry.h"

namespace engine {

class RenderTarget;

enum class CameraKind : uint8_t {
    Base,     // clears (if asked) and draws; cameras of this kind draw in order of depth
    Overlay,  // drawn only as part of a base camera's stack, on top of it, never clearing colour
};

/// An orthographic camera looking down the z axis at its object's position (its z rotation turns the view).
/// Size is half the visible height in world units; the width follows the target's aspect.
class Camera : public Component {
public:
    static void Describe(Class<Camera>& type);

    float OrthographicSize() const { return _size; }
    void SetOrthographicSize(float halfHeight) { _size = halfHeight; }
    Color ClearColor() const { return _clearColor; }
    void SetClearColor(Color color) { _clearColor = color; }
    bool ClearsColor() const { return _clears; }
    void SetClearsColor(bool clears) { _clears = clears; }
    float Depth() const { return _depth; }
    void SetDepth(float depth) { _depth = depth; }
    CameraKind Kind() const { return _kind; }
    void SetKind(CameraKind kind) { _kind = kind; }
    /// Bit n set: objects on layer n are drawn.
    uint32_t CullingMask() const { return _cullingMask; }
    void SetCullingMask(uint32_t mask) { _cullingMask = mask; }

    /// Overlay cameras drawn after this base camera, in this order.
    void AddOverlay(Camera& overlay);
    void RemoveOverlay(Camera& overlay);
    const std::vector<Handle<Camera>>& Overlays() const { return _overlays; }

    /// Draw into this target instead of the screen (null: the screen).
    void SetTarget(std::shared_ptr<RenderTarget> target) { _target = std::move(target); }
    const std::shared_ptr<RenderTarget>& Target() const { return _target; }

    /// Size in pixels of what this camera draws into (the target, else the screen).
    glm::ivec2 PixelSize() const;
    float Aspect() const;
    glm::mat4 ViewProjection() const;
    /// What the camera sees, in world units.
    Rect WorldRect() const;
    float PixelsPerUnit() const;
    /// Screen pixels (origin top-left, y down) to world units on the z = 0 plane, and back.
    glm::vec2 ScreenToWorld(glm::vec2 pixels) const;
    glm::vec2 WorldToScreen(glm::vec3 world) const;

    /// The enabled base camera of lowest depth drawing to the screen, or null.
    static Camera* Main();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float _size = 5.0f;
    Color _clearColor = Color::FromHex(0x141028ff);
    bool _clears = true;
    float _depth = 0.0f;
    CameraKind _kind = CameraKind::Base;
    uint32_t _cullingMask = ~0u;
    std::vector<Handle<Camera>> _overlays;
    std::shared_ptr<RenderTarget> _target;
};

}  // namespace engine
