#pragma once

#include <glm/glm.hpp>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/physics/physics_layers.h"

namespace engine {

class Body;
class Collider;
class Object;

struct RayHit {
    Collider* collider = nullptr;
    glm::vec2 point{0.0f};
    glm::vec2 normal{0.0f};
    float distance = 0.0f;  // units from the ray's origin
};

/// The run's physics: a Box2D world stepped once a fixed step (after the fixed hooks), the layer table, and
/// queries. Trigger enter and exit go to the components of both objects after the step; a trigger removed by
/// disabling, deactivating or destroying raises its exits at once, while both objects still exist. Main thread only.
class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The current run's physics.
    static PhysicsWorld& Current();

    const PhysicsLayers& Layers() const;
    PhysicsLayers& Layers();
    /// Switches collisions between two layers off or on, for bodies that exist already as well.
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;

    /// One step of `seconds`: bodies take up positions set from outside, move, write their objects back, then
    /// trigger enters and exits are delivered.
    void Step(float seconds);

    static constexpr float kUnlimited = std::numeric_limits<float>::infinity();
    /// The nearest shape along the ray whose object's layer is in `layerMask`. A ray that starts inside a solid
    /// shape does not see it; one inside a tile wall sees the wall's far side.
    std::optional<RayHit> RayCast(glm::vec2 origin, glm::vec2 direction, float maxDistance = kUnlimited,
                                  uint32_t layerMask = kAllLayers, bool hitTriggers = true) const;
    /// Every shape along the ray, nearest first, one hit a collider.
    std::vector<RayHit> RayCastAll(glm::vec2 origin, glm::vec2 direction, float maxDistance = kUnlimited,
                                   uint32_t layerMask = kAllLayers, bool hitTriggers = true) const;
    /// Every collider with a part within `radius` of `center`, each once.
    std::vector<Collider*> OverlapCircle(glm::vec2 center, float radius, uint32_t layerMask = kAllLayers,
                                         bool hitTriggers = true) const;

    /// Colliders whose shapes exist now (enabled ones), for builders that read the walls.
    const std::vector<Collider*>& Colliders() const;

    struct Impl;
    Impl& GetImpl() { return *_impl; }

private:
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
