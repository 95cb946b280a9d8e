#pragma once
#include "MotionTestWorld.hpp"
#include "motion/Controller2D.hpp"
#include "motion/Player.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/render/SpriteRenderer.hpp"

// The player as its template builds it (0.45 x 0.56 collider, feet at its
// position, a kinematic body so trigger zones see it), with the code's
// default tuning, standing at `feet`.
inline QV::Player& MakeTestPlayer(MotionTestWorld& world, Vector2 feet)
{
    Engine& engine = world.engine;
    engine.BeginConstruction();
    SceneObject& o = engine.CreateObject("Player");
    o.tag = "Player";
    o.SetLayer(Layers::NameToLayer("Player"));
    o.transform().SetPosition(feet);
    auto& box = o.AddComponent<BoxCollider>();
    box.size = {0.45f, 0.56f};
    box.offset = {0, 0.28f};
    o.AddComponent<RigidBody>().bodyType = RigidBody::BodyType::Kinematic;
    o.AddComponent<Controller2D>().collisionMask = LayerMask::Of({"Ground"});
    o.AddComponent<SpriteRenderer>().sortingLayer = "Player";
    QV::Player& p = o.AddComponent<QV::Player>();
    engine.EndConstruction(true);
    return p;
}
