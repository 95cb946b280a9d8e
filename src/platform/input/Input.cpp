/*
 * Turns queued events into the key and pointer state of one frame, which the static queries read
 * from the current instance. Queue and QueueReplay only append; BeginFrame clears the last frame's
 * edges, applies the queue in arrival order and then eases the axis. It therefore has to run
 * before the frame's queries. Without an instance the queries give neutral answers.
 */
#include "platform/input/Input.hpp"

#include <cmath>

#include "platform/core/Mathf.hpp"
#include "platform/core/Time.hpp"

namespace {
Input* gCurrent = nullptr;
// Lets the event queries return a reference even when there is no current Input.
const std::vector<InputEvent> kNoEvents;
size_t Index(Key k) { return static_cast<size_t>(k); }
} // namespace

// Instances nest: each remembers the one before it by plain pointer, so they must be destroyed in
// reverse order of creation.
Input::Input() : previous_(gCurrent) { gCurrent = this; }
Input::~Input()
{
    if (gCurrent == this) gCurrent = previous_;
}

Input* Input::Current() { return gCurrent; }

namespace {
bool IsMovementKey(const InputEvent& e)
{
    const bool keyEvent = e.type == InputEvent::Type::KeyDown || e.type == InputEvent::Type::KeyUp;
    return keyEvent && (e.key == Key::Left || e.key == Key::Right || e.key == Key::Up || e.key == Key::Down ||
                        e.key == Key::Shoot);
}
} // namespace

void Input::Queue(const InputEvent& e)
{
    // Filtered on entry, so a movement key queued before the switch is still applied.
    if (replayOnly_ && IsMovementKey(e)) return;
    queued_.push_back(e);
}

void Input::QueueReplay(const InputEvent& e) { queued_.push_back(e); }

void Input::SetReplayOnly(bool on)
{
    if (replayOnly_ && !on) {
        for (size_t k = 0; k < held_.size(); ++k)
            if (held_[k]) {
                InputEvent release;
                release.type = InputEvent::Type::KeyUp;
                release.key = static_cast<Key>(k);
                // Pushed directly, because replayOnly_ is still set here and Queue would drop the
                // movement keys. The releases take effect in the next BeginFrame, as ordinary
                // key-up edges.
                queued_.push_back(release);
            }
    }
    replayOnly_ = on;
}

void Input::BeginFrame()
{
    down_.fill(false);
    up_.fill(false);
    pointers_.clear();
    controls_.clear();
    focusLost_ = false;
    for (const InputEvent& e : queued_) Apply(e);
    queued_.clear();

    float raw = HorizontalRaw();
    // On reversal the old lean is dropped first: from 0.6 with Left now held, easing starts at 0
    // rather than working down from 0.6.
    if (raw != 0 && Mathf::Sign(raw) != Mathf::Sign(axis_) && axis_ != 0) axis_ = 0;
    // At an unscaled delta of 0.02 s the axis moves at most 0.06, so 0 to 1 takes a third of a
    // second.
    axis_ = Mathf::MoveTowards(axis_, raw, kAxisSensitivity * Time::unscaledDeltaTime());
}

void Input::Swallow()
{
    // Works on what BeginFrame has just set, so it must come after it and before the readers it
    // should hide presses from. Key-up edges stay visible.
    down_.fill(false);
    pointers_.clear();
}

void Input::Apply(const InputEvent& e)
{
    switch (e.type) {
    case InputEvent::Type::KeyDown:
        // Repeated downs of a held key give no new edge. A press and release within one frame sets
        // both edges and leaves held_ false, so GetKeyDown sees a tap that GetKey misses.
        if (!held_[Index(e.key)]) down_[Index(e.key)] = true;
        held_[Index(e.key)] = true;
        lastDevice_ = e.device;
        break;
    case InputEvent::Type::KeyUp:
        // A key already released by a focus loss gives no second edge when its real key-up
        // arrives.
        if (held_[Index(e.key)]) up_[Index(e.key)] = true;
        held_[Index(e.key)] = false;
        break;
    case InputEvent::Type::PointerDown:
        // Mouse presses count as touch too; moves and releases leave the last device alone.
        lastDevice_ = InputDevice::Touch;
        pointers_.push_back(e);
        break;
    case InputEvent::Type::PointerUp:
    case InputEvent::Type::PointerMove:
        pointers_.push_back(e);
        break;
    case InputEvent::Type::ControlDown:
        controls_.push_back(e);
        lastDevice_ = e.device;
        break;
    case InputEvent::Type::FocusLost:
    case InputEvent::Type::GamepadRemoved:
        // Keys held when focus goes would otherwise stay held forever.
        for (size_t i = 0; i < held_.size(); ++i) {
            if (held_[i]) up_[i] = true;
            held_[i] = false;
        }
        // Losing a gamepad releases the keys in either case, but is reported only when the gamepad
        // was the last device used.
        if (e.type == InputEvent::Type::FocusLost || lastDevice_ == InputDevice::Gamepad) focusLost_ = true;
        break;
    }
}

bool Input::GetKey(Key k) { return gCurrent && gCurrent->held_[Index(k)]; }
bool Input::GetKeyDown(Key k) { return gCurrent && gCurrent->down_[Index(k)]; }
bool Input::GetKeyUp(Key k) { return gCurrent && gCurrent->up_[Index(k)]; }

float Input::HorizontalRaw()
{
    if (!gCurrent) return 0;
    // Left wins when both are held, as it does for the on-screen buttons.
    if (GetKey(Key::Left)) return -1;
    if (GetKey(Key::Right)) return 1;
    return 0;
}

float Input::Horizontal() { return gCurrent ? gCurrent->axis_ : 0; }
InputDevice Input::LastDevice() { return gCurrent ? gCurrent->lastDevice_ : InputDevice::Keyboard; }
const std::vector<InputEvent>& Input::ControlEvents() { return gCurrent ? gCurrent->controls_ : kNoEvents; }
const std::vector<InputEvent>& Input::PointerEvents() { return gCurrent ? gCurrent->pointers_ : kNoEvents; }
bool Input::FocusLostThisFrame() { return gCurrent && gCurrent->focusLost_; }
