#pragma once
#include <memory>
#include <vector>

#include "platform/core/Bounds.hpp"
#include "platform/core/Component.hpp"

struct FixtureLink;
class PhysicsWorld;
class RigidBody;

// A shape of a scene object in the physics world. Only enabled colliders of
// active objects are in the world. A collider rides on the RigidBody of its
// own object, else on the nearest one up its parents, else on a static body of
// its own. The object's scale scales the shape (sizes by its absolute value,
// a negative scale mirrors the offset and polygon points); its rotation turns it.
class Collider : public Component {
public:
    bool isTrigger = false; // senses overlaps (OnTriggerEnter/Leave) instead of colliding
    Vector2 offset{};       // shape centre in the object's local units
    float friction = 0.4f;  // Coulomb coefficient, 0 = ice
    float bounciness = 0;   // restitution, 0..1

    Collider();
    ~Collider() override;

    // The shape's world-space box with the object placed as it is now.
    Bounds bounds() const;
    // The body this collider rides on; null while out of the world or on its own static body.
    RigidBody* attachedRigidbody() const;
    bool IsInWorld() const;

    // Changing these fields while in the world goes through the setters.
    void SetTrigger(bool trigger);
    void SetOffset(Vector2 newOffset);

    void Fields(FieldVisitor& v) override;
    // The shape enters the world here (queued if Box2D is mid-step)...
    void OnEnable() override;
    // ...and leaves it here, sending OnTriggerLeave for every zone it was in.
    void OnDisable() override;

    // The shape in object-local units, before offset and scale.
    struct Outline {
        enum class Kind { Box, Circle, Polygon };
        Kind kind = Kind::Box;
        Vector2 halfSize;                           // Box
        float radius = 0;                           // Circle
        const std::vector<Vector2>* points = nullptr; // Polygon, any winding
    };
    virtual Outline outline() const = 0;

    // For the physics module.
    FixtureLink& physicsLink() const { return *link_; }
    // The engine's physics world; null (with one warning) when it has none.
    PhysicsWorld* World();

protected:
    // Applies a change of the shape's fields while in the world.
    void Rebuild();

private:
    std::unique_ptr<FixtureLink> link_;
    PhysicsWorld* world_ = nullptr;
    bool warnedNoWorld_ = false;
};
