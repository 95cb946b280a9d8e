#pragma once
#include "platform/core/Bounds.hpp"
#include "platform/core/Colour.hpp"
#include "platform/core/Component.hpp"

// The orthographic camera. Its object's position is the centre of the view;
// the view is 2 × halfHeight tall and halfHeight × 2 × aspect wide.
class Camera final : public Component {
    SNW_COMPONENT(Camera)
public:
    float halfHeight = 270.f / 2.f / (16.f / 0.6f); // world units: 270 logical pixels
    float aspect = 480.f / 270.f;
    Colour background = Colour::FromRGBA(0x6b8cffff);

    void Fields(FieldVisitor& v) override;

    Bounds ViewBounds() const;
    float halfWidth() const { return halfHeight * aspect; }

    // The camera of the object tagged "MainCamera", else the first camera; may be null.
    static Camera* main();
};
