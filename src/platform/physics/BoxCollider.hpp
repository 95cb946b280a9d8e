#pragma once
#include "platform/physics/Collider.hpp"

// An axis-aligned box in the object's local frame.
class BoxCollider final : public Collider {
    SNW_COMPONENT(BoxCollider)
public:
    Vector2 size{1, 1}; // local units, before scale

    // Rebuilds the shape in the world.
    void SetSize(Vector2 newSize);

    void Fields(FieldVisitor& v) override;
    Outline outline() const override;
};
