/*
 * Gives the collider base a circle outline; SetRadius stores the value first because Rebuild takes
 * no arguments.
 */
#include "platform/physics/CircleCollider.hpp"

void CircleCollider::SetRadius(float newRadius)
{
    radius = newRadius;
    Rebuild();
}

void CircleCollider::Fields(FieldVisitor& v)
{
    Collider::Fields(v);
    v("radius", radius);
}

Collider::Outline CircleCollider::outline() const
{
    Outline o;
    o.kind = Outline::Kind::Circle;
    o.radius = radius;
    return o;
}
