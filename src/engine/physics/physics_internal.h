#pragma once

// Box2D lives behind this header, which only the physics sources include.

#include <box2d/box2d.h>

#include <glm/glm.hpp>
#include <utility>
#include <vector>

#include "engine/core/handle.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"

namespace engine {

inline b2Vec2 ToB2(glm::vec2 v) {
    return {v.x, v.y};
}
inline glm::vec2 FromB2(const b2Vec2& v) {
    return {v.x, v.y};
}
inline Collider* ColliderOf(b2Fixture* fixture) {
    // NOLINTNEXTLINE(performance-no-int-to-ptr): the physics library keeps user data as an integer
    return reinterpret_cast<Collider*>(fixture->GetUserData().pointer);
}

struct PhysicsWorld::Impl final : b2ContactListener, b2ContactFilter {
    Impl();

    // Box2D calls these inside Step, with the world locked: they only count and queue.
    void BeginContact(b2Contact* contact) override { Count(contact, +1); }
    void EndContact(b2Contact* contact) override { Count(contact, -1); }
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

    void Count(b2Contact* contact, int change);
    /// Hands queued enters and exits to both objects. Hooks may add or remove shapes, which queues more: those are
    /// delivered in the same call.
    void Deliver();
    void RefilterAll();

    struct TriggerEvent {
        Handle<Collider> a;
        Handle<Collider> b;
        bool enter;
    };

    b2World world;
    b2Body* marker = nullptr;  // an empty static body, moved to make Box2D look for new contacts
    PhysicsLayers layers;
    uint64_t filteredVersion = 0;
    std::vector<Body*> bodies;
    std::vector<Collider*> colliders;
    // Touching fixture pairs by collider pair: a collider of several fixtures enters once and leaves once. A flat
    // list, as there are few at a time, that keeps its storage: a trigger touched in play allocates nothing.
    struct Overlap {
        std::pair<const Collider*, const Collider*> pair;
        int fixtures = 0;
    };
    std::vector<Overlap> overlaps;
    std::vector<TriggerEvent> pending;
    bool delivering = false;
};

}  // namespace engine
