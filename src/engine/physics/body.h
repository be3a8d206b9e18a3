#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "engine/core/component.h"

class b2Body;

namespace engine {

class Collider;
template <class T>
class Class;

/// A rigid body in the top-down world: no gravity and no turning. Dynamic bodies are moved by their velocity and
/// pushed out of walls; kinematic ones move as told and push dynamic ones aside; static ones stay. Kinematic and
/// static bodies never meet each other, static triggers included: movers that must touch triggers need Dynamic.
/// After each physics step the body writes its position to its object (z untouched); a position set on the object
/// from outside is taken up at the next step, as a teleport.
class Body : public Component {
public:
    enum class Type { Dynamic, Kinematic, Static };

    explicit Body(Type type = Type::Dynamic) : _type(type) {}
    static void Describe(engine::Class<Body>& type);

    Type GetType() const { return _type; }
    void SetType(Type type);

    /// Units per second. Kept while the body is disabled and applied when it is enabled.
    glm::vec2 Velocity() const;
    void SetVelocity(glm::vec2 velocity);
    /// Slows the body by this fraction of its speed a second when nothing drives it.
    void SetLinearDamping(float damping);

    /// Where the body is now (the object's position once the next step has adopted it).
    glm::vec2 Position() const;
    /// Moves the body to `target` during the next step, sweeping through what lies between (walls stop it).
    void MovePosition(glm::vec2 target);
    /// Puts the body and its object at `position` at once. Triggers it now overlaps raise enter after the next
    /// step; those it left raise exit.
    void Teleport(glm::vec2 position);

    /// The positions after the last two steps, for drawing between them: mix(previous, current, Clock::FixedAlpha()).
    glm::vec2 PreviousStepPosition() const { return _previous; }
    glm::vec2 CurrentStepPosition() const { return _current; }
    glm::vec2 DrawnPosition(float alpha) const { return glm::mix(_previous, _current, alpha); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Collider;
    friend class PhysicsWorld;
    void BeforeStep(float seconds);
    void AfterStep();

    Type _type;
    glm::vec2 _velocity{0.0f};  // held while there is no Box2D body
    float _damping = 0.0f;
    b2Body* _body = nullptr;
    std::vector<Collider*> _colliders;  // those whose fixtures sit on this body or wait for it
    glm::vec2 _written{0.0f};           // the object's position as we last left it
    glm::vec2 _previous{0.0f};
    glm::vec2 _current{0.0f};
    std::optional<glm::vec2> _moveTarget;
    bool _registered = false;
};

}  // namespace engine
