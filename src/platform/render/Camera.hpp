#pragma once
#include "platform/core/Bounds.hpp"
#include "platform/core/Colour.hpp"
#include "platform/core/Component.hpp"
#include "platform/render/RenderMetrics.hpp"

// The orthographic camera. Its object's position is the centre of the view;
// the view is 2 × halfHeight tall and halfHeight × 2 × aspect wide.
class Camera final : public Component {
    SNW_COMPONENT(Camera)
public:
    float halfHeight = RenderMetrics::LogicalHeight / 2.f / RenderMetrics::PixelsPerUnit; // world units
    float aspect = static_cast<float>(RenderMetrics::LogicalWidth) / RenderMetrics::LogicalHeight;
    Colour background = Colour::FromRGBA(0x6b8cffff);
    // Multiplies everything this camera shows but where a Light shines;
    // white: a lit world.
    Colour darkness = Colour::White();

    void Fields(FieldVisitor& v) override;

    Bounds ViewBounds() const;
    float halfWidth() const { return halfHeight * aspect; }

    ~Camera() override;
    void OnEnable() override;
    void OnDisable() override;

    // The camera of the object tagged "MainCamera", else the first camera; may
    // be null. Found again only after a camera came or went (enemies ask
    // every frame); a tag changed on a live camera is seen at the next change.
    static Camera* main();

private:
    // Bumped whenever a camera is enabled, disabled or destroyed.
    static void CamerasChanged();
};
