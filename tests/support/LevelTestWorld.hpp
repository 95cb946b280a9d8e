#pragma once
#include <stdexcept>
#include <string>

#include "app/ComponentCatalog.hpp"
#include "motion/Player.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/LayerMask.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/input/Input.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/render/Camera.hpp"
#include "support/LogCapture.hpp"

// A level built in code from the game's own templates: an engine with physics
// and input, the main camera (a screen is 18 units wide), ground pieces, and
// the player, walkers, bricks and blocks made from assets/templates.
class LevelTestWorld {
public:
    static constexpr float kDt = 1.f / 60.f; // s, the headless frame

    LevelTestWorld()
    {
        ComponentCatalog::RegisterAll();
        SceneObject& cam = engine.CreateObject("Main Camera");
        cam.tag = "MainCamera";
        camera = &cam.AddComponent<Camera>();
    }

    // A solid piece tagged `tag` given by its left, bottom, right and top edges.
    SceneObject& Span(float left, float bottom, float right, float top, const std::string& tag = "Ground")
    {
        SceneObject& o = engine.CreateObject(tag);
        o.tag = tag;
        o.SetLayer(Layers::NameToLayer("Ground"));
        o.transform().SetPosition({(left + right) / 2, (bottom + top) / 2});
        o.AddComponent<BoxCollider>().SetSize({right - left, top - bottom});
        return o;
    }
    SceneObject& Make(const std::string& templateName, Vector2 at)
    {
        SceneObject* o = engine.Instantiate(templateName, at);
        if (!o) {
            const auto errors = log.Texts(Log::Level::Error);
            throw std::runtime_error("no template " + templateName + ": " + (errors.empty() ? "" : errors.back()));
        }
        return *o;
    }
    template <class T>
    T& Make(const std::string& templateName, Vector2 at)
    {
        return *Make(templateName, at).GetComponent<T>();
    }
    // A zone of type T made in code: a trigger box at `at` whose fields
    // `setUp` fills before it wakes.
    template <class T, class SetUp>
    T& Zone(Vector2 at, Vector2 size, SetUp setUp)
    {
        engine.BeginConstruction();
        SceneObject& obj = engine.CreateObject("Zone");
        obj.SetLayer(Layers::NameToLayer("Ignore Raycast"));
        obj.transform().SetPosition(at);
        auto& box = obj.AddComponent<BoxCollider>();
        box.isTrigger = true;
        box.size = size;
        T& zone = obj.AddComponent<T>();
        setUp(zone);
        engine.EndConstruction(true);
        return zone;
    }
    // The player from its template, named "Player" as the walkers look for it.
    QV::Player& MakePlayer(Vector2 feet) { return Make<QV::Player>("Player", feet); }

    void Frames(int n = 1)
    {
        for (int i = 0; i < n; ++i) engine.Frame(kDt);
    }
    void Seconds(float s) { Frames(static_cast<int>(s / kDt + 0.5f)); }
    void Press(Key k) { Queue(InputEvent::Type::KeyDown, k); }
    void Release(Key k) { Queue(InputEvent::Type::KeyUp, k); }

    int CountActive(const std::string& name) const
    {
        int n = 0;
        for (auto& o : engine.objects())
            if (o->name == name && o->activeInHierarchy() && !o->IsDestroying()) ++n;
        return n;
    }
    int CountAll(const std::string& name) const
    {
        int n = 0;
        for (auto& o : engine.objects())
            if (o->name == name && !o->IsDestroying()) ++n;
        return n;
    }

    LogCapture log;
    Engine engine;
    PhysicsWorld& physics = engine.AddSystem<PhysicsWorld>();
    Input& input = engine.AddSystem<Input>();
    Camera* camera = nullptr;

private:
    void Queue(InputEvent::Type type, Key k)
    {
        InputEvent e;
        e.type = type;
        e.key = k;
        input.Queue(e);
    }
};
