/*
 * Gives the physics tests a running engine with a physics world, short helpers for building
 * objects, and a component that records callbacks. Helpers build on one another: a zone is a box
 * turned into a trigger, and a box is a named object with a collider. Objects belong to the
 * engine, so the helpers hand out references. Time passes only when a test asks for steps, which
 * lets it check what is visible before the first one.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Behaviour.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Time.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/CircleCollider.hpp"
#include "platform/physics/Collision.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/PolygonCollider.hpp"
#include "platform/physics/RigidBody.hpp"
#include "support/LogCapture.hpp"

// Writes down the physics callbacks its object hears, by the other object's name.
class Recorder final : public Behaviour {
    SNW_COMPONENT(Recorder)
public:
    struct Contact {
        std::string other;
        std::string own;
        Vector2 relativeVelocity;
        Vector2 normal;
        std::vector<Vector2> points;
    };
    std::vector<Contact> contacts;
    std::vector<std::string> entered;
    std::vector<std::string> left;

    void OnContactBegin(const Collision& c) override
    {
        // The names cross over: the collision's collider is stored as the other object and its
        // otherCollider as our own. Names are kept as strings, so they can be read after the
        // objects are gone.
        contacts.push_back({c.collider->gameObject().name, c.otherCollider->gameObject().name, c.relativeVelocity,
                            c.normal, c.contacts});
    }
    void OnTriggerEnter(Collider& other) override { entered.push_back(other.gameObject().name); }
    void OnTriggerLeave(Collider& other) override { left.push_back(other.gameObject().name); }
};

// An engine with a physics world; objects are built in code.
class PhysicsTest : public ::testing::Test {
protected:
    using BodyType = RigidBody::BodyType;

    // Must stay above world, which is initialised from it.
    Engine engine;
    PhysicsWorld& world = engine.AddSystem<PhysicsWorld>();

    SceneObject& Object(const std::string& name, Vector2 position, SceneObject* parent = nullptr)
    {
        SceneObject& o = engine.CreateObject(name, parent);
        o.transform().SetLocalPosition(position);
        return o;
    }
    // Size is the full width and height: a box of width 1 at x = 3 spans 2.5 to 3.5.
    BoxCollider& Box(const std::string& name, Vector2 position, Vector2 size, const char* layer = "Default")
    {
        SceneObject& o = Object(name, position);
        o.SetLayer(Layers::NameToLayer(layer));
        auto& box = o.AddComponent<BoxCollider>();
        box.SetSize(size);
        return box;
    }
    BoxCollider& Zone(const std::string& name, Vector2 position, Vector2 size)
    {
        BoxCollider& box = Box(name, position, size);
        box.SetTrigger(true);
        return box;
    }
    RigidBody& Body(SceneObject& o, BodyType type, float gravityScale = 1)
    {
        // The body is added first and configured after, so on an active object the type changes on
        // a live body.
        auto& rb = o.AddComponent<RigidBody>();
        rb.gravityScale = gravityScale;
        rb.SetBodyType(type);
        return rb;
    }
    // A static ground whose top is at y = 0.
    BoxCollider& Ground(const char* layer = "Ground") { return Box("Ground", {0, -0.5f}, {20, 1}, layer); }
    // Physics steps, one frame each.
    void Steps(int n)
    {
        // Passing exactly the fixed step keeps frames and physics steps in line; 50 of them make
        // one second.
        for (int i = 0; i < n; ++i) engine.Frame(Time::kFixedDeltaTime);
    }
    static Vector2 Pos(const Component& c) { return c.transform().position().xy(); }
};

// The value is evaluated once, so a call can be passed in. The do-while makes the macro a single
// statement, usable after an if without braces.
#define EXPECT_VEC_NEAR(actual, ex, ey, tol) \
    do {                                    \
        Vector2 v_ = (actual);              \
        EXPECT_NEAR(v_.x, (ex), (tol));     \
        EXPECT_NEAR(v_.y, (ey), (tol));     \
    } while (0)
