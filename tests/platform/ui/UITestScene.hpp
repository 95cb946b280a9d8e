/*
 * Gives UI tests a small running scene and a way to play input into it. The constructor adds the
 * systems, a canvas and a MessageLog; Box hangs rects under the canvas or a given parent. The
 * pointer and key helpers only queue events, and Frame runs the engine, which handles them and
 * brings any resulting messages to the receiver, where tests read them from got.
 */
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Behaviour.hpp"
#include "platform/core/Engine.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/IUIMessageReceiver.hpp"
#include "platform/ui/UIRect.hpp"
#include "platform/ui/UISystem.hpp"
#include "support/LogCapture.hpp"

// Records every message a button or hold area sends it.
class MessageLog final : public Behaviour, public IUIMessageReceiver {
    SNW_COMPONENT(MessageLog)
public:
    std::vector<std::pair<std::string, std::string>> got;
    std::vector<std::string> known{"Press", "Hold", "Go"};
    size_t seenByUpdate = 0; // messages that had arrived when this frame's Update ran
    void Update() override { seenByUpdate = got.size(); }
    // Returning false for a name not in known tells the sender that nobody took the message; such
    // a message is not recorded in got.
    bool OnUIMessage(const std::string& name, const std::string& argument) override
    {
        for (auto& k : known)
            if (k == name) {
                got.emplace_back(name, argument);
                return true;
            }
        return false;
    }
};

// An engine with Input and the UISystem, a canvas, and helpers to place
// elements by pixel boxes and to feed pointer events a frame at a time.
class UITestScene {
public:
    UITestScene()
    {
        input = &engine.AddSystem<Input>();
        ui = &engine.AddSystem<UISystem>();
        canvas = &engine.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        receiver = &engine.CreateObject("Receiver").AddComponent<MessageLog>();
    }

    // x and y count from the parent's top-left corner, so a child at (0, 0) of a box at (200, 0)
    // starts at x 200.
    SceneObject& Box(const std::string& name, float x, float y, float w, float h, SceneObject* parent = nullptr)
    {
        SceneObject& o = engine.CreateObject(name, parent ? parent : canvas);
        o.AddComponent<UIRect>().SetTopLeft({x, y}, {w, h});
        return o;
    }

    void Pointer(InputEvent::Type type, int id, float x, float y)
    {
        InputEvent e;
        e.type = type;
        e.pointerId = id;
        e.position = {x, y};
        e.device = InputDevice::Touch;
        input->Queue(e);
    }
    void Down(int id, float x, float y) { Pointer(InputEvent::Type::PointerDown, id, x, y); }
    void Move(int id, float x, float y) { Pointer(InputEvent::Type::PointerMove, id, x, y); }
    void Up(int id, float x, float y) { Pointer(InputEvent::Type::PointerUp, id, x, y); }
    void Press(::Key k, bool down = true)
    {
        InputEvent e;
        e.type = down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
        e.key = k;
        input->Queue(e);
    }
    // The release is still queued on return and is handled by the next Frame. In two taps in a
    // row, the second tap's frame sees the first key go up before its own goes down.
    void Tap(::Key k)
    {
        Press(k, true);
        Frame();
        Press(k, false);
    }
    void Frame() { engine.Frame(kFrame); }

    static constexpr float kFrame = 1 / 60.f;

    // Declared before engine so that it is built first and destroyed last, and also catches what
    // the engine logs while starting up and shutting down.
    LogCapture logCapture;
    Engine engine;
    Input* input = nullptr;
    UISystem* ui = nullptr;
    SceneObject* canvas = nullptr;
    MessageLog* receiver = nullptr;
};
