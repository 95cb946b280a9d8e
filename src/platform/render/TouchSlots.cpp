/*
 * Maps each finger that is down to a pointer id, with 0 meaning none.
 */
#include "platform/render/TouchSlots.hpp"

#include <set>

int TouchSlots::Acquire(int64_t finger)
{
    if (int id = Find(finger)) return id;
    std::set<int> used;
    for (const auto& [f, id] : slots_) used.insert(id);
    // With ids 1 and 3 taken the next finger gets 2. Counting from 1 keeps 0 free.
    int id = 1;
    while (used.count(id)) ++id;
    slots_[finger] = id;
    return id;
}

int TouchSlots::Find(int64_t finger) const
{
    auto it = slots_.find(finger);
    return it == slots_.end() ? 0 : it->second;
}

int TouchSlots::Release(int64_t finger)
{
    int id = Find(finger);
    slots_.erase(finger);
    return id;
}
