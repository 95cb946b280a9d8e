/*
 * Keeps a set of (control, key) pairs, where a key counts as down while at least one pair names
 * it.
 */
#include "platform/render/KeyHolders.hpp"

#include <algorithm>

bool KeyHolders::Press(Key key, uint32_t device, uint32_t control)
{
    if (key == Key::None) return false;
    // Read before the insert, which would make it true every time.
    bool wasDown = IsDown(key);
    held_.insert({Source(device, control), key});
    return !wasDown;
}

bool KeyHolders::Release(Key key, uint32_t device, uint32_t control)
{
    // A release without a matching press changes nothing.
    if (held_.erase({Source(device, control), key}) == 0) return false;
    return !IsDown(key);
}

std::vector<Key> KeyHolders::ReleaseDevice(uint32_t device)
{
    std::vector<Key> candidates;
    for (auto it = held_.begin(); it != held_.end();) {
        if (uint32_t(it->first >> 32) == device) {
            candidates.push_back(it->second);
            it = held_.erase(it);
        } else {
            ++it;
        }
    }
    std::vector<Key> released;
    // Checked after all the device's pairs are gone; two buttons holding one key still report it
    // once.
    for (Key k : candidates)
        if (!IsDown(k) && std::find(released.begin(), released.end(), k) == released.end()) released.push_back(k);
    return released;
}

bool KeyHolders::IsDown(Key key) const
{
    return std::any_of(held_.begin(), held_.end(), [key](const Holder& h) { return h.second == key; });
}
