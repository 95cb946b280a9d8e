#pragma once
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "platform/input/Key.hpp"

// Several physical controls share one game key (arrow left, A, d-pad, stick).
// A key goes down when its first control is pressed and up when its last is
// released, so game code sees one clean press however many are held.
class KeyHolders {
public:
    // device: 0 keyboard, otherwise a gamepad; control: a code unique on that device.
    // Both return true when the key's state changed.
    bool Press(Key key, uint32_t device, uint32_t control);
    bool Release(Key key, uint32_t device, uint32_t control);
    // Lets go of everything a device held (it was unplugged); returns the keys that went up.
    std::vector<Key> ReleaseDevice(uint32_t device);
    bool IsDown(Key key) const;
    void Clear() { held_.clear(); }

private:
    using Holder = std::pair<uint64_t, Key>; // (device << 32 | control, key)
    static uint64_t Source(uint32_t device, uint32_t control) { return (uint64_t(device) << 32) | control; }

    std::set<Holder> held_;
};
