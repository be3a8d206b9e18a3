#include "engine/physics/body.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_internal.h"
#include "engine/registry/registry.h"

namespace engine {
namespace {
b2BodyType ToB2(Body::Type type) {
    switch (type) {
        case Body::Type::Dynamic:
            return b2_dynamicBody;
        case Body::Type::Kinematic:
            return b2_kinematicBody;
        case Body::Type::Static:
            break;
    }
    return b2_staticBody;
}

/// Whether `body` is the Body that `collider` moves with: the nearest enabled one on its object or above.
bool IsNearestBody(const Collider& collider, const Body& body) {
    for (Object* at = &collider.GetObject(); at; at = at->Parent())
        for (Body* candidate : at->GetComponents<Body>())
            if (candidate->Enabled()) return candidate == &body;
    return false;
}
}  // namespace

void Body::Describe(Class<Body>& type) {
    type.Field("_type", &Body::_type).Field("_velocity", &Body::_velocity).Field("_damping", &Body::_damping);
}

void Body::SetType(Type type) {
    _type = type;
    if (_body) _body->SetType(ToB2(type));
}

glm::vec2 Body::Velocity() const {
    return _body ? FromB2(_body->GetLinearVelocity()) : _velocity;
}

void Body::SetVelocity(glm::vec2 velocity) {
    _velocity = velocity;
    if (_body) _body->SetLinearVelocity(engine::ToB2(velocity));
}

void Body::SetLinearDamping(float damping) {
    _damping = damping;
    if (_body) _body->SetLinearDamping(damping);
}

glm::vec2 Body::Position() const {
    return _body ? FromB2(_body->GetPosition()) : glm::vec2(GetObject().WorldPosition());
}

void Body::MovePosition(glm::vec2 target) {
    _moveTarget = target;
}

void Body::Teleport(glm::vec2 position) {
    Object& object = GetObject();
    object.SetWorldPosition(glm::vec3(position, object.WorldPosition().z));
    _written = glm::vec2(object.WorldPosition());
    _previous = _current = _written;
    _moveTarget.reset();
    if (_body) _body->SetTransform(engine::ToB2(_written), _body->GetAngle());
}

void Body::OnEnable() {
    PhysicsWorld::Impl& impl = PhysicsWorld::Current().GetImpl();
    Object& object = GetObject();
    _written = _previous = _current = glm::vec2(object.WorldPosition());
    b2BodyDef def;
    def.type = ToB2(_type);
    def.position = engine::ToB2(_written);
    def.angle = glm::radians(object.WorldEuler().z);
    def.fixedRotation = true;  // top-down: bodies slide, they do not spin
    def.linearVelocity = engine::ToB2(_velocity);
    def.linearDamping = _damping;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    _body = impl.world.CreateBody(&def);
    if (!_registered) {
        _registered = true;
        impl.bodies.push_back(this);
    }
    // Shapes below us that stood alone (or waited for us) move onto this body.
    for (Collider* collider : object.GetComponentsInChildren<Collider>())
        if (collider->IsActiveAndEnabled() && IsNearestBody(*collider, *this)) {
            collider->Detach();
            collider->Attach();
        }
}

void Body::OnDisable() {
    PhysicsWorld::Impl& impl = PhysicsWorld::Current().GetImpl();
    _velocity = Velocity();
    std::vector<Collider*> riders = std::move(_colliders);
    _colliders.clear();
    for (Collider* collider : riders) {
        collider->_fixtures.clear();  // they go with the body
        collider->_host = nullptr;
    }
    if (_body) impl.world.DestroyBody(_body);
    _body = nullptr;
    if (_registered) {
        _registered = false;
        std::erase(impl.bodies, this);
    }
    // Only this component was switched off or destroyed: its shapes stay in the world as static ones. When the
    // object itself goes, their own disable hooks follow.
    const bool shapesStay = GetObject().ActiveInHierarchy();
    for (Collider* collider : riders)
        if (shapesStay && collider->IsActiveAndEnabled()) {
            collider->Detach();
            collider->Attach();
        }
    impl.Deliver();
}

void Body::BeforeStep(float seconds) {
    Object& object = GetObject();
    const glm::vec2 at(object.WorldPosition());
    if (at != _written) {
        // Moved from outside (a tween, a script, a parent): taken up as a teleport.
        _body->SetTransform(engine::ToB2(at), _body->GetAngle());
        _written = _previous = _current = at;
    }
    if (_moveTarget && seconds > 0.0f) {
        _velocity = Velocity();
        _body->SetLinearVelocity(engine::ToB2((*_moveTarget - at) / seconds));
    }
}

void Body::AfterStep() {
    if (_moveTarget) {
        _moveTarget.reset();
        _body->SetLinearVelocity(engine::ToB2(_velocity));
    }
    _previous = _current;
    _current = FromB2(_body->GetPosition());
    if (_type == Type::Static) return;
    Object& object = GetObject();
    object.SetWorldPosition(glm::vec3(_current, object.WorldPosition().z));
    _written = glm::vec2(object.WorldPosition());
}

}  // namespace engine
