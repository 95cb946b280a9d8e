#pragma once
#include <cstdint>
#include <map>

// Gives each finger on the screen a small pointer id, 1..n, reusing the
// lowest free one: the system's finger ids are large and never repeat.
class TouchSlots {
public:
    int Acquire(int64_t finger); // the finger's id; a finger already down keeps its id
    int Find(int64_t finger) const; // 0 when the finger is not down
    int Release(int64_t finger); // the id it had, 0 when it was not down
    void Clear() { slots_.clear(); }

private:
    std::map<int64_t, int> slots_;
};
