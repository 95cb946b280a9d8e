#pragma once
#include <box2d/box2d.h>

#include <vector>

#include "platform/physics/detail/Placement.hpp"

class Collider;

// Turns a collider's outline into fixtures on a body.
class ShapeBuilder {
public:
    static constexpr float kDensity = 1;         // kg per square unit of solid shapes; RigidBody.mass rescales
    static constexpr float kMinHalfSize = 0.001f; // units; thinner boxes and circles have no area

    // Adds the fixtures to `body`, placed by `where`; false when the outline
    // has no usable area (nothing or only part of it is added).
    static bool Build(Collider& c, b2Body& body, const Placement& where, std::vector<b2Fixture*>& out);

private:
    static bool AddBox(Collider& c, b2Body& body, const Placement& where, const b2FixtureDef& def,
                       std::vector<b2Fixture*>& out);
    static bool AddCircle(Collider& c, b2Body& body, const Placement& where, const b2FixtureDef& def,
                          std::vector<b2Fixture*>& out);
    static bool AddPolygon(Collider& c, b2Body& body, const Placement& where, const b2FixtureDef& def,
                           std::vector<b2Fixture*>& out);
};
