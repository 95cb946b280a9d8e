/*
 * Gives the collider base a box outline in half extents, so size {1, 1} yields {0.5, 0.5}.
 */
#include "platform/physics/BoxCollider.hpp"

void BoxCollider::SetSize(Vector2 newSize)
{
    size = newSize;
    Rebuild();
}

void BoxCollider::Fields(FieldVisitor& v)
{
    Collider::Fields(v);
    v("size", size);
}

Collider::Outline BoxCollider::outline() const
{
    Outline o;
    o.kind = Outline::Kind::Box;
    o.halfSize = size * 0.5f;
    return o;
}
