/*
 * Turns collider shapes into Box2D fixtures and keeps them on the right body as components are
 * switched, moved or edited. Attach joins the nearest enabled Body, or makes a static Box2D body
 * when there is none; Detach undoes either, and Rebuild is one after the other. The shapes come
 * from EmitShapes, which feeds a FixtureBuilder that places them in the body's space. Body calls
 * the same Detach and Attach pair when it is enabled or disabled, so that its riders change over.
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/physics/body.h"
#include "engine/physics/physics_internal.h"
#include "engine/registry/registry.h"

namespace engine {
namespace {

float WorldAngle(const Object& object) {
    return object.WorldEuler().z;
}

/// The nearest Body on the object or above it that is switched on; a disabled one is passed over.
Body* FindHost(Object& object) {
    // IsNearestBody in body.cpp makes the same walk, and the two must agree: that one decides
    // which colliders a newly enabled Body pulls over, this one where they land.
    for (Object* at = &object; at; at = at->Parent())
        for (Body* body : at->GetComponents<Body>())
            if (body->Enabled()) return body;
    return nullptr;
}

/// Turns a collider's shapes into fixtures on a Box2D body, through the collider's world transform.
class FixtureBuilder final : public ShapeSink {
public:
    FixtureBuilder(const Collider& collider, b2Body& body, std::vector<b2Fixture*>& out)
        : _collider(collider), _body(body), _out(out) {
        const glm::vec3 scale = collider.GetObject().LossyScale();
        // A circle cannot become an ellipse, so the larger side counts: scale (2, -3) gives 3.
        _radiusScale = std::max(std::abs(scale.x), std::abs(scale.y));
        _def.friction = collider.Friction();
        _def.density = 1.0f;
        _def.isSensor = collider.IsTrigger();
        _def.userData.pointer = reinterpret_cast<uintptr_t>(&collider);
    }

    void Circle(glm::vec2 center, float radius) override {
        b2CircleShape shape;
        shape.m_p = Local(center);
        shape.m_radius = std::max(radius * _radiusScale, b2_linearSlop);
        Add(shape);
    }
    void Box(glm::vec2 center, glm::vec2 half) override {
        const b2Vec2 corners[4] = {
            Local(center + glm::vec2(-half.x, -half.y)), Local(center + glm::vec2(half.x, -half.y)),
            Local(center + glm::vec2(half.x, half.y)), Local(center + glm::vec2(-half.x, half.y))};
        // The cross product is the box's signed area, negative under a mirroring scale, hence the
        // abs. A box with a zero side has no area and gets no fixture.
        if (std::abs(b2Cross(corners[1] - corners[0], corners[3] - corners[0])) < b2_linearSlop * b2_linearSlop) return;
        b2PolygonShape shape;
        shape.Set(corners, 4);
        Add(shape);
    }
    void Loop(std::span<const glm::vec2> points) override {
        if (points.size() < 3) return;
        std::vector<b2Vec2> local;
        local.reserve(points.size());
        for (glm::vec2 point : points)
            local.push_back(Local(point));
        b2ChainShape shape;
        shape.CreateLoop(local.data(), static_cast<int32>(local.size()));
        Add(shape);
    }

private:
    // Goes from collider space through the world into the body's own frame: with an unturned body
    // at (10, 0), a point at world (12, 1) becomes (2, 1).
    b2Vec2 Local(glm::vec2 point) const { return b2MulT(_body.GetTransform(), ToB2(_collider.ToWorld(point))); }
    void Add(const b2Shape& shape) {
        _def.shape = &shape;
        _out.push_back(_body.CreateFixture(&_def));
    }

    const Collider& _collider;
    b2Body& _body;
    std::vector<b2Fixture*>& _out;
    b2FixtureDef _def;
    float _radiusScale = 1.0f;
};

}  // namespace

void Collider::Describe(Class<Collider>& type) {
    type.Field("_trigger", &Collider::_trigger)
        .Field("_offset", &Collider::_offset)
        .Field("_friction", &Collider::_friction);
}

void CircleCollider::Describe(Class<CircleCollider>& type) {
    type.Field("_radius", &CircleCollider::_radius);
}

void BoxCollider::Describe(Class<BoxCollider>& type) {
    type.Field("_size", &BoxCollider::_size);
}

glm::vec2 Collider::ToWorld(glm::vec2 local) const {
    return glm::vec2(GetObject().TransformPoint(glm::vec3(local + _offset, 0.0f)));
}

void Collider::SetTrigger(bool trigger) {
    // A rebuild ends the current contacts, so an unchanged value is left alone.
    if (_trigger == trigger) return;
    _trigger = trigger;
    Rebuild();
}

void Collider::SetOffset(glm::vec2 offset) {
    _offset = offset;
    Rebuild();
}

void Collider::SetFriction(float friction) {
    _friction = friction;
    for (b2Fixture* fixture : _fixtures)
        fixture->SetFriction(friction);
}

void Collider::Rebuild() {
    // While detached there is nothing to rebuild; the changed fields are read at the next Attach.
    if (!_registered) return;
    Detach();
    Attach();
}

void Collider::OnEnable() {
    Attach();
}

void Collider::OnDisable() {
    Detach();
}

// Expects a detached collider: a second call in a row would enter it in the host's list twice, or
// lose track of its own static body.
void Collider::Attach() {
    PhysicsWorld::Impl& impl = PhysicsWorld::Current().GetImpl();
    Object& object = GetObject();
    _layer = object.Layer();
    if (Body* host = FindHost(object)) {
        // A host that is not live yet (later in its object's list) builds us when it is enabled.
        _host = host;
        host->_colliders.push_back(this);
        if (host->_body) BuildFixtures(*host->_body);
    } else {
        b2BodyDef def;
        def.type = b2_staticBody;
        _ownPlacedAt = glm::vec2(object.WorldPosition());
        _ownPlacedAngle = WorldAngle(object);
        def.position = ToB2(_ownPlacedAt);
        def.angle = glm::radians(_ownPlacedAngle);
        _ownBody = impl.world.CreateBody(&def);
        BuildFixtures(*_ownBody);
    }
    if (!_registered) {
        _registered = true;
        impl.colliders.push_back(this);
    }
}

void Collider::Detach() {
    PhysicsWorld::Impl& impl = PhysicsWorld::Current().GetImpl();
    // With neither pointer set, as after Body::OnDisable has let its riders go, only the lists
    // below are tidied.
    if (_ownBody) {
        impl.world.DestroyBody(_ownBody);  // ends its contacts: exits are queued
        _ownBody = nullptr;
    } else if (_host) {
        if (_host->_body)
            for (b2Fixture* fixture : _fixtures)
                _host->_body->DestroyFixture(fixture);
        std::erase(_host->_colliders, this);
        _host = nullptr;
    }
    _fixtures.clear();
    if (_registered) {
        _registered = false;
        std::erase(impl.colliders, this);
    }
    impl.Deliver();  // leaving by removal is heard at once, while both objects still exist
}

void Collider::BuildFixtures(b2Body& body) {
    FixtureBuilder builder(*this, body, _fixtures);
    EmitShapes(builder);
}

void Collider::SyncOwnBody() {
    Object& object = GetObject();
    // Comes before the own-body test, because shapes riding on a Body need refiltering as well.
    if (object.Layer() != _layer) {
        _layer = object.Layer();
        for (b2Fixture* fixture : _fixtures)
            fixture->Refilter();
    }
    if (!_ownBody) return;
    const glm::vec2 at(object.WorldPosition());
    const float angle = WorldAngle(object);
    // The stored values are copies of what was last read, so an exact comparison recognises an
    // object that stood still and spares Box2D the move.
    if (at == _ownPlacedAt && angle == _ownPlacedAngle) return;
    _ownPlacedAt = at;
    _ownPlacedAngle = angle;
    _ownBody->SetTransform(ToB2(at), glm::radians(angle));
}

// The circle is given in world space, hence the identity transform, and is tested against the
// children of each fixture; a chain has one child per edge. With no fixtures, as when disabled,
// the answer is false.
bool Collider::TouchesCircle(glm::vec2 center, float radius) const {
    b2CircleShape circle;
    circle.m_p = ToB2(center);
    circle.m_radius = radius;
    b2Transform identity;
    identity.SetIdentity();
    for (const b2Fixture* fixture : _fixtures) {
        const b2Shape* shape = fixture->GetShape();
        for (int32 child = 0; child < shape->GetChildCount(); ++child)
            if (b2TestOverlap(&circle, 0, shape, child, identity, fixture->GetBody()->GetTransform())) return true;
    }
    return false;
}

void CircleCollider::SetRadius(float radius) {
    _radius = radius;
    Rebuild();
}

void CircleCollider::EmitShapes(ShapeSink& sink) const {
    sink.Circle({0.0f, 0.0f}, _radius);
}

void BoxCollider::SetSize(glm::vec2 size) {
    _size = size;
    Rebuild();
}

void BoxCollider::EmitShapes(ShapeSink& sink) const {
    // The sink takes half extents: size (2, 1) is passed as (1, 0.5).
    sink.Box({0.0f, 0.0f}, _size * 0.5f);
}

}  // namespace engine
