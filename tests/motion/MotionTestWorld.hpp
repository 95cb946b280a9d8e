#pragma once
#include <string>
#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/core/LayerMask.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/input/Input.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/PhysicsWorld.hpp"

// A small world built in code: an engine with physics and input, and boxes
// placed by their centre.
class MotionTestWorld {
public:
    static constexpr float kDt = 1.f / 60.f; // s, the headless frame

    MotionTestWorld() { Log::SetEcho(false); }
    ~MotionTestWorld() { Log::SetEcho(true); }

    SceneObject& AddBox(const std::string& tag, Vector2 centre, Vector2 size, const char* layer = "Ground")
    {
        SceneObject& o = engine.CreateObject(tag);
        o.tag = tag;
        o.SetLayer(Layers::NameToLayer(layer));
        o.transform().SetPosition(centre);
        o.AddComponent<BoxCollider>().SetSize(size);
        return o;
    }
    // A box given by its left, bottom, right and top edges.
    SceneObject& AddSpan(const std::string& tag, float left, float bottom, float right, float top)
    {
        return AddBox(tag, {(left + right) / 2, (bottom + top) / 2}, {right - left, top - bottom});
    }

    void Frames(int n = 1)
    {
        for (int i = 0; i < n; ++i) engine.Frame(kDt);
    }
    void Press(Key k) { input.Queue(KeyEvent(InputEvent::Type::KeyDown, k)); }
    void Release(Key k) { input.Queue(KeyEvent(InputEvent::Type::KeyUp, k)); }

    static InputEvent KeyEvent(InputEvent::Type type, Key k)
    {
        InputEvent e;
        e.type = type;
        e.key = k;
        return e;
    }

    Engine engine;
    PhysicsWorld& physics = engine.AddSystem<PhysicsWorld>();
    Input& input = engine.AddSystem<Input>();
};
