#pragma once
#include "camera/CameraPosition.hpp"
#include "platform/core/Behaviour.hpp"
#include "platform/core/Ref.hpp"

class BoxCollider;
class Camera;

namespace QV {

// The level camera: follows its target to the right, never scrolls back to
// the left (except down to backtrackMin while scrollHorizontally is on),
// stops at cameraMax, keeps its height unless forceBottomMin is set, and pans
// toward a wanted horizontal offset. Two edge colliders just outside the
// screen act as walls for the player. On the object tagged "MainCamera".
class FollowTarget final : public Behaviour {
    SNW_COMPONENT(FollowTarget)
public:
    Ref<SceneObject> target;      // none freezes the camera for good
    Ref<SceneObject> cameraMin;   // the view never shows left of its x at level start
    Ref<SceneObject> cameraMax;   // the view never shows right of its x
    Ref<SceneObject> backtrackMin; // left limit while backtracking is allowed
    Ref<BoxCollider> LeftCollider;
    Ref<BoxCollider> RightCollider;
    float horizontalOffset = 0; // units: wanted camera offset from the target
    float currentOffset = 0;    // units: offset in use, moving toward horizontalOffset
    float cameraPanSpeed = 5;   // units/s
    bool scrollVertically = false;
    bool scrollHorizontally = false;  // backtracking to backtrackMin is allowed
    Ref<SceneObject> forceBottomMin;  // lowest point of vertical scrolling
    float bottomMin = 0;    // units: the camera's height, its half-height
    float minCameraX = 0;   // units: lowest camera x allowed next frame
    Ref<Camera> mainCamera;
    float leftBoundary = 0;  // units: lowest camera x from the markers
    float rightBoundary = 0; // units: highest camera x from the markers
    float cameraWidth = 0;   // units: half the visible width

    void Fields(FieldVisitor& v) override;

    // First frame: finds the camera, puts the edge colliders on the screen edges.
    void Start() override;
    // After all updates, so the target's move of this frame is seen.
    void LateUpdate() override;

    void SetCameraPosition(CameraPosition position);
    // Re-reads the markers; also lets the camera move left again to leftBoundary.
    void ComputeBoundaries();

    // The FollowTarget on the main camera's object, or null.
    static FollowTarget* OfMainCamera();

    static constexpr const char* kMissingCollidersWarning =
        "Colliders not set on camera. OK for replay scene but not otherwise";

private:
    void PlaceEdgeColliders(float halfWidth);
    void Pan(float dt);
    float FollowY() const;
};

} // namespace QV
