#pragma once
#include <functional>
#include <string>

#include "motion/ICollisionType.hpp"
#include "platform/core/Engine.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "support/LogCapture.hpp"

namespace zonetest {

// Reports a collision kind, as the player and the enemies do.
class KindReporter final : public Behaviour, public ::ICollisionType {
    SNW_COMPONENT(KindReporter)
public:
    ::CollisionType kind = ::CollisionType::Player;
    ::CollisionType CollisionType() const override { return kind; }
};

// An engine with physics and helpers to place zones and movers.
class ZoneWorld {
public:
    static constexpr float kFrame = 1.f / 60.f; // s

    Engine engine;
    PhysicsWorld& physics = engine.AddSystem<PhysicsWorld>();
    LogCapture log;

    // An object with a collider; `kind` adds a KindReporter.
    SceneObject& Mover(Vector2 at, const ::CollisionType* kind, const std::string& name = "Mover")
    {
        SceneObject& obj = engine.CreateObject(name);
        obj.transform().SetPosition(at);
        obj.AddComponent<BoxCollider>().SetSize({0.5f, 0.5f});
        if (kind) obj.AddComponent<KindReporter>().kind = *kind;
        return obj;
    }
    SceneObject& Mover(Vector2 at, ::CollisionType kind, const std::string& name = "Mover")
    {
        return Mover(at, &kind, name);
    }

    // A zone with a 1 × 1 trigger box, its fields set before it is created.
    template <class T>
    T& Zone(Vector2 at, const std::function<void(T&)>& setup = {}, const std::string& name = "Zone")
    {
        engine.BeginConstruction();
        SceneObject& obj = engine.CreateObject(name);
        obj.transform().SetPosition(at);
        auto& box = obj.AddComponent<BoxCollider>();
        box.isTrigger = true;
        box.size = {1, 1};
        T& zone = obj.AddComponent<T>();
        if (setup) setup(zone);
        engine.EndConstruction(true);
        return zone;
    }

    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) engine.Frame(kFrame);
    }
    void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }

    int CountNamed(const std::string& name) const
    {
        int n = 0;
        for (auto& o : engine.objects())
            if (o->name == name && !o->IsDestroying()) ++n;
        return n;
    }
};

} // namespace zonetest
