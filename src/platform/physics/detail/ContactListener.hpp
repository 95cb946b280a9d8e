#pragma once
#include <box2d/box2d.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/Ref.hpp"
#include "platform/core/Vector2.hpp"

class Collider;

// Records, during Box2D's step, each pair of solid colliders that begins
// touching; the events are delivered after the step. A collider made of
// several fixtures begins touching once.
class ContactListener final : public b2ContactListener {
public:
    struct Event {
        Ref<Collider> a;
        Ref<Collider> b;
        Vector2 normal;    // from a toward b
        Vector2 velocityA; // units/s, before the impact
        Vector2 velocityB;
        std::vector<Vector2> points;
    };

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    // Hands over the events recorded so far.
    void TakeEvents(std::vector<Event>& out);

private:
    std::unordered_map<uint64_t, int> touching_; // pair key -> touching fixture pairs
    std::vector<Event> events_;
};
