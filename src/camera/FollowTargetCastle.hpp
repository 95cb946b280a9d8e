#pragma once
#include "camera/CameraPosition.hpp"
#include "platform/core/Behaviour.hpp"
#include "platform/core/Ref.hpp"

class Camera;
class SpriteRenderer;

namespace QV {

// A follow camera without limits, for castle scenes: follows its target's
// x at a fixed height, keeps a backdrop under the view and lays a strip of
// four parallax tiles (c, a, b, d from left to right) that scrolls at a
// fraction of the camera's speed. On the camera's object.
class FollowTargetCastle final : public Behaviour {
    SNW_COMPONENT(FollowTargetCastle)
public:
    Ref<SceneObject> target;
    Ref<SceneObject> background_1; // kept under the camera; without it the strip stays
    Ref<SceneObject> paralax_a, paralax_b, paralax_c, paralax_d;
    int paralaxFactor = 3;       // the strip moves (factor - 1) / factor of the camera's motion
    float horizontalOffset = 0;  // units: wanted offset from the target
    float currentOffset = 0;     // units: offset in use
    float cameraPanSpeed = 5;    // units/s
    float bottomMin = 0;         // units: the camera's height, its half-height

    // How far each tile overlaps the one before it: not at all. Frames are
    // drawn at whole pixels and the tiles are whole pixels wide, so edge to
    // edge they meet exactly; an overlap of a fraction of a pixel rounds to a
    // one-pixel jog in the pattern at some camera positions.
    static constexpr float kTileOverlap = 0; // units

    void Fields(FieldVisitor& v) override;
    void Start() override;
    void Update() override;

    void SetCameraPosition(CameraPosition position);

private:
    void KeepBackdrop();
    // Tile width in world units: its renderer's bounds (sprite or tiled size, scaled).
    static float TileWidth(const Ref<SceneObject>& tile);
    static void SetX(const Ref<SceneObject>& tile, float x);

    Ref<Camera> camera_;
};

} // namespace QV
