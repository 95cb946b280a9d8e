#pragma once
#include "platform/physics/Collider.hpp"

// A circle; a non-uniform scale uses its larger axis.
class CircleCollider final : public Collider {
    SNW_COMPONENT(CircleCollider)
public:
    float radius = 0.5f; // local units, before scale

    void SetRadius(float newRadius);

    void Fields(FieldVisitor& v) override;
    Outline outline() const override;
};
