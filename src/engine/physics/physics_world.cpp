#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/run.h"
#include "engine/physics/body.h"
#include "engine/physics/physics_internal.h"
#include "engine/physics/tile_wall_collider.h"

namespace engine {
namespace {
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr float kLongestRay = 1e5f;  // units; an "unlimited" ray stops here

bool InMask(uint32_t mask, const Collider& collider) {
    const int layer = collider.GetObject().Layer();
    return layer >= 0 && layer < 32 && ((mask >> layer) & 1u);
}

class RayCollector final : public b2RayCastCallback {
public:
    RayCollector(uint32_t mask, bool triggers, bool all) : _mask(mask), _triggers(triggers), _all(all) {}

    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        Collider* collider = ColliderOf(fixture);
        if (!InMask(_mask, *collider) || (fixture->IsSensor() && !_triggers)) return -1.0f;  // look through it
        hits.push_back({collider, FromB2(point), FromB2(normal), fraction});
        return _all ? 1.0f : fraction;  // the first hit clips the ray so that only nearer ones follow
    }

    std::vector<RayHit> hits;  // distance holds the fraction until the caller scales it

private:
    uint32_t _mask;
    bool _triggers;
    bool _all;
};

class OverlapCollector final : public b2QueryCallback {
public:
    OverlapCollector(uint32_t mask, bool triggers) : _mask(mask), _triggers(triggers) {}
    bool ReportFixture(b2Fixture* fixture) override {
        Collider* collider = ColliderOf(fixture);
        if (InMask(_mask, *collider) && (_triggers || !fixture->IsSensor()) &&
            std::find(found.begin(), found.end(), collider) == found.end())
            found.push_back(collider);
        return true;
    }
    std::vector<Collider*> found;

private:
    uint32_t _mask;
    bool _triggers;
};
}  // namespace

PhysicsWorld::Impl::Impl() : world(b2Vec2(0.0f, 0.0f)) {
    world.SetContactListener(this);
    world.SetContactFilter(this);
    // A sleeping body would not notice a static trigger carried onto it by its object.
    world.SetAllowSleeping(false);
    b2BodyDef def;
    marker = world.CreateBody(&def);
    // Room for more triggers touching at once than a stage holds, so that the first touches in play do not grow them.
    overlaps.reserve(64);
    pending.reserve(64);
}

bool PhysicsWorld::Impl::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    return layers.Collides(ColliderOf(a)->GetObject().Layer(), ColliderOf(b)->GetObject().Layer());
}

void PhysicsWorld::Impl::Count(b2Contact* contact, int change) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    if (!fa->IsSensor() && !fb->IsSensor()) return;  // solid contacts raise nothing
    const Collider* a = ColliderOf(fa);
    const Collider* b = ColliderOf(fb);
    if (a == b) return;
    const auto key = std::less<const Collider*>()(a, b) ? std::make_pair(a, b) : std::make_pair(b, a);
    const auto it = std::find_if(overlaps.begin(), overlaps.end(), [&](const Overlap& o) { return o.pair == key; });
    if (change > 0) {
        if (it != overlaps.end()) {
            ++it->fixtures;
            return;
        }
        overlaps.push_back({key, 1});
        pending.push_back({const_cast<Collider*>(a), const_cast<Collider*>(b), true});
        return;
    }
    if (it == overlaps.end()) return;
    if (--it->fixtures == 0) {
        *it = overlaps.back();
        overlaps.pop_back();
        pending.push_back({const_cast<Collider*>(a), const_cast<Collider*>(b), false});
    }
}

void PhysicsWorld::Impl::Deliver() {
    if (pending.empty()) return;
    World& objects = Run::Current().GetWorld();
    while (!pending.empty()) {
        std::vector<TriggerEvent> batch = std::move(pending);
        pending.clear();
        for (const TriggerEvent& event : batch) {
            Collider* a = event.a.Get();
            Collider* b = event.b.Get();
            if (!a || !b) continue;
            Object& objectA = a->GetObject();
            Object& objectB = b->GetObject();
            const Handle<Object> keepA(objectA), keepB(objectB);
            // A deactivated or dying object hears nothing, but its partner still hears it leave.
            if (objectA.ActiveInHierarchy()) objects.SendTrigger(objectA, objectB, event.enter);
            if (keepA.Get() && keepB.Get() && objectB.ActiveInHierarchy())
                objects.SendTrigger(objectB, objectA, event.enter);
        }
        // The storage goes back for the next events (a hook may have raised some already: they are delivered next).
        batch.clear();
        if (pending.empty()) pending.swap(batch);
    }
}

void PhysicsWorld::Impl::RefilterAll() {
    for (b2Body* body = world.GetBodyList(); body; body = body->GetNext())
        for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext())
            fixture->Refilter();
    filteredVersion = layers.Version();
    // Refiltered pairs are only looked for when Box2D knows to look for new contacts at the next step, which
    // moving a body tells it: without this, a pair allowed again would touch a step late.
    marker->SetTransform(marker->GetPosition(), 0.0f);
}

PhysicsWorld::PhysicsWorld() : _impl(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Current() {
    return Run::Current().GetPhysics();
}

const PhysicsLayers& PhysicsWorld::Layers() const {
    return _impl->layers;
}
PhysicsLayers& PhysicsWorld::Layers() {
    return _impl->layers;
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    _impl->layers.SetIgnore(a, b, ignore);
    _impl->RefilterAll();
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    return !_impl->layers.Collides(a, b);
}

const std::vector<Collider*>& PhysicsWorld::Colliders() const {
    return _impl->colliders;
}

void PhysicsWorld::Step(float seconds) {
    Impl& impl = *_impl;
    if (impl.layers.Version() != impl.filteredVersion) impl.RefilterAll();  // the table changed behind our back
    for (Collider* collider : impl.colliders)
        collider->SyncOwnBody();
    for (Body* body : impl.bodies)
        body->BeforeStep(seconds);
    impl.world.Step(seconds, kVelocityIterations, kPositionIterations);
    for (Body* body : impl.bodies)
        body->AfterStep();
    impl.Deliver();
}

std::optional<RayHit> PhysicsWorld::RayCast(glm::vec2 origin, glm::vec2 direction, float maxDistance,
                                            uint32_t layerMask, bool hitTriggers) const {
    const float length = glm::length(direction);
    const float reach = std::min(maxDistance, kLongestRay);
    if (length < 1e-6f || !(reach > 0.0f)) return std::nullopt;
    RayCollector collector(layerMask, hitTriggers, false);
    _impl->world.RayCast(&collector, ToB2(origin), ToB2(origin + direction / length * reach));
    if (collector.hits.empty()) return std::nullopt;
    RayHit nearest = *std::min_element(collector.hits.begin(), collector.hits.end(),
                                       [](const RayHit& a, const RayHit& b) { return a.distance < b.distance; });
    nearest.distance *= reach;
    return nearest;
}

std::vector<RayHit> PhysicsWorld::RayCastAll(glm::vec2 origin, glm::vec2 direction, float maxDistance,
                                             uint32_t layerMask, bool hitTriggers) const {
    const float length = glm::length(direction);
    const float reach = std::min(maxDistance, kLongestRay);
    if (length < 1e-6f || !(reach > 0.0f)) return {};
    const glm::vec2 end = origin + direction / length * reach;
    RayCollector collector(layerMask, hitTriggers, true);
    _impl->world.RayCast(&collector, ToB2(origin), ToB2(end));
    std::vector<RayHit>& hits = collector.hits;
    for (RayHit& hit : hits)
        hit.distance *= reach;
    std::sort(hits.begin(), hits.end(), [](const RayHit& a, const RayHit& b) { return a.distance < b.distance; });
    // One hit a collider: its nearest.
    std::vector<RayHit> unique;
    for (const RayHit& hit : hits)
        if (std::none_of(unique.begin(), unique.end(),
                         [&](const RayHit& kept) { return kept.collider == hit.collider; }))
            unique.push_back(hit);
    return unique;
}

std::vector<Collider*> PhysicsWorld::OverlapCircle(glm::vec2 center, float radius, uint32_t layerMask,
                                                   bool hitTriggers) const {
    OverlapCollector collector(layerMask, hitTriggers);
    b2AABB box;
    box.lowerBound = ToB2(center - glm::vec2(radius));
    box.upperBound = ToB2(center + glm::vec2(radius));
    _impl->world.QueryAABB(&collector, box);
    // Tile walls are outlines to Box2D: a circle deep inside a thick wall meets none of their edges.
    for (Collider* collider : _impl->colliders)
        if (dynamic_cast<TileWallCollider*>(collider) && InMask(layerMask, *collider) &&
            (hitTriggers || !collider->IsTrigger()) &&
            std::find(collector.found.begin(), collector.found.end(), collider) == collector.found.end())
            collector.found.push_back(collider);
    std::erase_if(collector.found, [&](const Collider* collider) { return !collider->TouchesCircle(center, radius); });
    return std::move(collector.found);
}

}  // namespace engine
