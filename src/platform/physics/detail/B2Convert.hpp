#pragma once
#include <box2d/box2d.h>

#include <cstdint>

#include "platform/core/Vector2.hpp"

class Collider;

inline b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
inline Vector2 ToVector2(const b2Vec2& v) { return {v.x, v.y}; }

// Every fixture's user data is the collider that made it.
inline Collider* ColliderOf(const b2Fixture& f)
{
    // Box2D 2.4 offers no const GetUserData.
    return reinterpret_cast<Collider*>(const_cast<b2Fixture&>(f).GetUserData().pointer);
}
inline uintptr_t UserDataOf(const Collider& c) { return reinterpret_cast<uintptr_t>(&c); }

// Order-free key of two colliders' world ids; the lower id sits in the high half.
inline uint64_t PairKey(uint32_t a, uint32_t b)
{
    return a < b ? (uint64_t(a) << 32) | b : (uint64_t(b) << 32) | a;
}
