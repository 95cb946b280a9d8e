#pragma once
#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <unordered_map>
#include <utility>

class Collider;

// Decides which solid fixtures may touch: the layer matrix and the pairs
// IgnoreCollision named. Trigger fixtures make Box2D contacts whatever their
// layers, which TriggerTracker reads as candidates; they never reach the game.
class ContactFilter final : public b2ContactFilter {
public:
    static constexpr int kLayers = 32;

    ContactFilter();

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

    bool LayersCollide(int a, int b) const;
    // False for a layer out of range.
    bool SetLayersCollide(int a, int b, bool collide);

    // Both colliders must have world ids.
    bool IsIgnored(const Collider& a, const Collider& b) const;
    void SetIgnored(Collider& a, Collider& b, bool ignore);
    // Drops every pair naming c (it is going away).
    void Forget(Collider& c);

private:
    std::array<uint32_t, kLayers> rows_; // bit j of row i: layers i and j collide
    std::unordered_map<uint64_t, std::pair<Collider*, Collider*>> ignored_;
};
