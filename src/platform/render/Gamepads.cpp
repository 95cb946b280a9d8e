/*
 * Turns SDL controller input into PlatformEvents appended to the caller's list. Added opens a
 * controller and stores it under its instance id; Removed, Button and Axis look that id up and
 * ignore one they do not find. Presses and releases pass through the shared KeyHolders, and a key
 * event is sent only when it reports a change, so a key held by two controls gives one KeyDown and
 * one KeyUp. The KeyHolders is held by reference and must outlive this object, whose destructor
 * still uses it.
 */
#include "platform/render/Gamepads.hpp"

#include <SDL.h>

#include <map>

#include "platform/core/Log.hpp"
#include "platform/input/KeyBindings.hpp"
#include "platform/render/StickAxis.hpp"

namespace {
constexpr float StickFullTilt = 32767.f; // SDL's axis range
constexpr uint32_t AxisControlBase = 1000; // control codes for stick directions, clear of button codes

struct Pad {
    SDL_GameController* controller = nullptr;
    StickAxis x, y;
};

// A jumps in play and confirms in menus, so by default it holds both keys.
std::vector<Key> KeysForButton(int button)
{
    // SDL gives null for a button it does not know, which here means no keys.
    const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(button));
    if (!name) return {};
    return KeyBindings::Current().ActionsFor(KeyBindings::Device::Gamepad, name);
}

uint32_t Device(int instanceId) { return static_cast<uint32_t>(instanceId) + 1; } // 0 is the keyboard

void Emit(std::vector<PlatformEvent>& out, PlatformEvent::Type type, Key key = Key::None)
{
    PlatformEvent e;
    e.type = type;
    e.key = key;
    out.push_back(e);
}
} // namespace

struct Gamepads::State {
    std::map<int, Pad> pads; // by instance id
};

Gamepads::Gamepads(KeyHolders& keys) : state_(std::make_unique<State>()), keys_(keys) {}

// Defined where State is complete, as the unique_ptr needs in order to delete it.
Gamepads::~Gamepads() { CloseAll(); }

void Gamepads::Added(int deviceIndex, std::vector<PlatformEvent>& out)
{
    if (!SDL_IsGameController(deviceIndex)) return;
    // The instance id is available before opening, so a repeated announcement is caught first. SDL
    // counts opens, and a second one would need a second close.
    int instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (state_->pads.count(instance)) return; // SDL may announce a pad twice at start-up
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        Log::Warning(std::string("cannot open game controller: ") + SDL_GetError());
        return;
    }
    state_->pads[instance].controller = controller;
    const char* name = SDL_GameControllerName(controller);
    Log::Info(std::string("game controller connected: ") + (name ? name : "unnamed"));
    Emit(out, PlatformEvent::Type::GamepadAdded);
}

void Gamepads::Removed(int instanceId, std::vector<PlatformEvent>& out)
{
    auto it = state_->pads.find(instanceId);
    if (it == state_->pads.end()) return;
    SDL_GameControllerClose(it->second.controller);
    state_->pads.erase(it);
    // Keys the pad held would otherwise stay down forever.
    for (Key k : keys_.ReleaseDevice(Device(instanceId))) Emit(out, PlatformEvent::Type::KeyUp, k);
    Emit(out, PlatformEvent::Type::GamepadRemoved);
}

void Gamepads::Button(int instanceId, int button, bool down, std::vector<PlatformEvent>& out)
{
    if (!state_->pads.count(instanceId)) return;
    const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(button));
    // While a binding is being chosen, a press is reported by its SDL name and holds no key.
    // Releases still go on to the code below, so a button held since before can let go of its key.
    if (down && name && KeyBindings::Current().listening()) {
        PlatformEvent e;
        e.type = PlatformEvent::Type::ControlDown;
        e.control = name;
        e.gamepad = true;
        out.push_back(e);
        return;
    }
    for (Key k : KeysForButton(button)) {
        uint32_t control = static_cast<uint32_t>(button);
        if (down ? keys_.Press(k, Device(instanceId), control) : keys_.Release(k, Device(instanceId), control))
            Emit(out, down ? PlatformEvent::Type::KeyDown : PlatformEvent::Type::KeyUp, k);
    }
}

void Gamepads::Axis(int instanceId, int axis, int value, std::vector<PlatformEvent>& out)
{
    auto it = state_->pads.find(instanceId);
    if (it == state_->pads.end()) return;
    bool horizontal = axis == SDL_CONTROLLER_AXIS_LEFTX;
    if (!horizontal && axis != SDL_CONTROLLER_AXIS_LEFTY) return;
    StickAxis& stick = horizontal ? it->second.x : it->second.y;
    // SDL's range is lopsided: 32767 becomes 1, while -32768 lands slightly past -1.
    StickAxis::Change change = stick.Update(static_cast<float>(value) / StickFullTilt);
    // SDL's stick y grows downward, like the screen.
    auto keyFor = [horizontal](StickAxis::Direction d) {
        if (d == StickAxis::Direction::None) return Key::None;
        bool negative = d == StickAxis::Direction::Negative;
        if (horizontal) return negative ? Key::Left : Key::Right;
        return negative ? Key::Up : Key::Down;
    };
    // Each axis gets two codes, negative then positive. SDL numbers left x 0 and left y 1, so
    // left, right, up and down are 1000 to 1003.
    uint32_t base = AxisControlBase + static_cast<uint32_t>(axis) * 2;
    uint32_t device = Device(instanceId);
    auto control = [base](StickAxis::Direction d) { return base + (d == StickAxis::Direction::Positive ? 1 : 0); };
    // The release goes first, so a stick thrown from left to right within one update sends KeyUp
    // for Left before KeyDown for Right.
    if (Key k = keyFor(change.released); k != Key::None && keys_.Release(k, device, control(change.released)))
        Emit(out, PlatformEvent::Type::KeyUp, k);
    if (Key k = keyFor(change.pressed); k != Key::None && keys_.Press(k, device, control(change.pressed)))
        Emit(out, PlatformEvent::Type::KeyDown, k);
}

// There is no event list here, so the keys let go are dropped from KeyHolders without any KeyUp
// event. The map ends empty, and a second call, such as the destructor's after an explicit one,
// does nothing.
void Gamepads::CloseAll()
{
    for (auto& [id, pad] : state_->pads) {
        keys_.ReleaseDevice(Device(id));
        SDL_GameControllerClose(pad.controller);
    }
    state_->pads.clear();
}
