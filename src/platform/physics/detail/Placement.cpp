/*
 * Works out where a transform sits relative to an ancestor by climbing to it and composing local
 * offsets and angles on the way back.
 */
#include "platform/physics/detail/Placement.hpp"

#include <cmath>

#include "platform/core/Mathf.hpp"
#include "platform/core/Transform.hpp"

namespace {
Vector2 Rotate(Vector2 v, float radians)
{
    if (radians == 0) return v;
    float c = std::cos(radians), s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Position and angle of t in the frame of `owner`, composed the way Transform does.
Placement Pose(const Transform& t, const Transform& owner)
{
    if (&t == &owner || !t.parent()) return {};
    Placement up = Pose(*t.parent(), owner);
    // Local offsets are stretched by the parent's world scale: x = 2 under scale 3 lies 6 away.
    Vector3 ps = t.parent()->lossyScale();
    Vector3 lp = t.localPosition();
    up.position += Rotate({lp.x * ps.x, lp.y * ps.y}, up.angle);
    up.angle += t.localRotation() * Mathf::Deg2Rad;
    return up;
}
} // namespace

Placement Placement::Relative(const Transform& t, const Transform& bodyOwner)
{
    Placement p = Pose(t, bodyOwner);
    Vector3 s = t.lossyScale();
    p.scale = {s.x, s.y};
    return p;
}

Vector2 Placement::Apply(Vector2 local) const
{
    // Scale, then turn, then shift: (1, 0) with scale 2, a quarter turn and position (5, 0) lands
    // on (5, 2).
    return position + Rotate({local.x * scale.x, local.y * scale.y}, angle);
}
