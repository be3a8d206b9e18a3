#pragma once

#include <glm/glm.hpp>
#include <span>
#include <vector>

#include "engine/core/component.h"

class b2Body;
class b2Fixture;

namespace engine {

class Body;
template <class T>
class Class;

/// Receives a collider's shapes in the collider object's own space (before its scale and rotation).
class ShapeSink {
public:
    virtual ~ShapeSink() = default;
    virtual void Circle(glm::vec2 center, float radius) = 0;
    virtual void Box(glm::vec2 center, glm::vec2 halfSize) = 0;
    /// A closed outline with the solid on its left; the edges are one surface, so nothing catches on its joints.
    virtual void Loop(std::span<const glm::vec2> points) = 0;
};

/// A shape that collides or, as a trigger, reports what enters and leaves it. It joins the nearest enabled Body on
/// its object or a parent; without one it is a static shape that follows its object when something moves it.
/// The object's scale and the offset are read when the shape is built; Rebuild() takes changes made since.
class Collider : public Component {
public:
    static void Describe(engine::Class<Collider>& type);

    bool IsTrigger() const { return _trigger; }
    void SetTrigger(bool trigger);
    glm::vec2 Offset() const { return _offset; }
    void SetOffset(glm::vec2 offset);
    /// 0 by default: a mover pressed into a wall keeps the whole of its speed along it.
    float Friction() const { return _friction; }
    void SetFriction(float friction);

    /// The body it moves with, or null for a static shape of its own.
    Body* AttachedBody() const { return _host; }
    /// Whether any part of the shape lies within `radius` of `center` (world units).
    virtual bool TouchesCircle(glm::vec2 center, float radius) const;
    /// The shapes that fill space, for the navigation builder: by default what collides.
    virtual void EmitSolids(ShapeSink& sink) const { EmitShapes(sink); }
    /// World position of a point given in the collider's space (offset and scale applied).
    glm::vec2 ToWorld(glm::vec2 local) const;

    /// Builds the shape again from the current fields and transform.
    void Rebuild();

protected:
    void OnEnable() override;
    void OnDisable() override;
    virtual void EmitShapes(ShapeSink& sink) const = 0;

private:
    friend class Body;
    friend class PhysicsWorld;
    void Attach();
    void Detach();
    void BuildFixtures(b2Body& body);
    void SyncOwnBody();

    bool _trigger = false;
    glm::vec2 _offset{0.0f};
    float _friction = 0.0f;
    int _layer = 0;                     // the object's layer when last filtered
    Body* _host = nullptr;              // a Body that holds our fixtures (or will, once it is enabled)
    b2Body* _ownBody = nullptr;         // our static body when no Body holds us
    glm::vec2 _ownPlacedAt{0.0f};       // where the object stood when our static body was last placed
    float _ownPlacedAngle = 0.0f;       // degrees
    std::vector<b2Fixture*> _fixtures;  // owned by the Box2D body they are on
    bool _registered = false;
};

/// A circle, `radius` units across its half, scaled by the larger of the object's x and y scale.
class CircleCollider : public Collider {
public:
    explicit CircleCollider(float radius = 0.5f) : _radius(radius) {}
    static void Describe(engine::Class<CircleCollider>& type);
    float Radius() const { return _radius; }
    void SetRadius(float radius);

protected:
    void EmitShapes(ShapeSink& sink) const override;

private:
    float _radius;
};

/// An axis-aligned box in its object's space, `size` units wide and high.
class BoxCollider : public Collider {
public:
    explicit BoxCollider(glm::vec2 size = {1.0f, 1.0f}) : _size(size) {}
    static void Describe(engine::Class<BoxCollider>& type);
    glm::vec2 Size() const { return _size; }
    void SetSize(glm::vec2 size);

protected:
    void EmitShapes(ShapeSink& sink) const override;

private:
    glm::vec2 _size;
};

}  // namespace engine
