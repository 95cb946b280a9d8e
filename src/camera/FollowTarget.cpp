/*
 * Moves the camera after its target within horizontal limits. Start finds the camera, places the
 * edge colliders and derives the limits; each LateUpdate then pans the offset, clamps the target's
 * x and writes the position. minCameraX carries state between frames: without backtracking it is
 * the x just reached, which makes scrolling one-way, and ComputeBoundaries resets it to the left
 * limit. SetCameraPosition sets only the wanted offset, which Pan approaches over later frames.
 */
#include "camera/FollowTarget.hpp"

#include <algorithm>
#include <limits>

#include "platform/core/Log.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/render/Camera.hpp"

namespace QV {
namespace {
// Stands for an open side: the clamp in LateUpdate then leaves x as it is.
constexpr float kNoLimit = std::numeric_limits<float>::max();
constexpr float kPositionedOffsetShare = 0.5f; // of the half-width, for Left and Right
} // namespace

void FollowTarget::Fields(FieldVisitor& v)
{
    v("target", target);
    v("cameraMin", cameraMin);
    v("cameraMax", cameraMax);
    v("backtrackMin", backtrackMin);
    v("LeftCollider", LeftCollider);
    v("RightCollider", RightCollider);
    v("horizontalOffset", horizontalOffset);
    v("currentOffset", currentOffset);
    v("cameraPanSpeed", cameraPanSpeed);
    v("scrollVertically", scrollVertically);
    v("scrollHorizontally", scrollHorizontally);
    v("forceBottomMin", forceBottomMin);
    v("bottomMin", bottomMin);
    v("minCameraX", minCameraX);
    v("mainCamera", mainCamera);
    v("leftBoundary", leftBoundary);
    v("rightBoundary", rightBoundary);
    v("cameraWidth", cameraWidth);
}

FollowTarget* FollowTarget::OfMainCamera()
{
    Camera* camera = Camera::main();
    return camera ? camera->gameObject().GetComponent<FollowTarget>() : nullptr;
}

void FollowTarget::Start()
{
    mainCamera = Camera::main();
    if (!mainCamera) return;
    bottomMin = mainCamera->halfHeight;
    PlaceEdgeColliders(mainCamera->halfWidth());
    if (!cameraMin || !cameraMax)
        Log::Warning("FollowTarget on '" + gameObject().name + "': cameraMin or cameraMax is not set; that side is open");
    ComputeBoundaries();
}

void FollowTarget::PlaceEdgeColliders(float halfWidth)
{
    if (!LeftCollider || !RightCollider) {
        Log::Warning(kMissingCollidersWarning);
        return;
    }
    Vector2 left = LeftCollider->offset;
    Vector2 right = RightCollider->offset;
    // Each box moves out by half its own width, so that its inner face lies on the screen edge: at
    // scale 1, halfWidth 8 and boxes 1 wide give offsets of -8.5 and 8.5.
    LeftCollider->SetOffset({-0.5f * LeftCollider->bounds().size().x - halfWidth, left.y});
    RightCollider->SetOffset({halfWidth + 0.5f * RightCollider->bounds().size().x, right.y});
}

void FollowTarget::ComputeBoundaries()
{
    if (!mainCamera) return;
    cameraWidth = mainCamera->halfWidth();
    // The markers bound the view, not its centre, hence the half-width: markers at 0 and 100 with
    // a half-width of 8 let the camera range from 8 to 92.
    leftBoundary = cameraMin ? cameraMin->transform().position().x + cameraWidth : -kNoLimit;
    rightBoundary = cameraMax ? cameraMax->transform().position().x - cameraWidth : kNoLimit;
    minCameraX = leftBoundary;
}

void FollowTarget::SetCameraPosition(CameraPosition position)
{
    float halfWidth = mainCamera ? mainCamera->halfWidth() : cameraWidth;
    switch (position) {
    case CameraPosition::Centered: horizontalOffset = 0; break;
    // A positive offset puts the camera right of the target, so the target shows left of centre; a
    // half-width of 8 gives 4 units.
    case CameraPosition::Left: horizontalOffset = kPositionedOffsetShare * halfWidth; break;
    case CameraPosition::Right: horizontalOffset = -kPositionedOffsetShare * halfWidth; break;
    }
}

void FollowTarget::Pan(float dt)
{
    float step = cameraPanSpeed * dt;
    // The min and max make the last step land exactly on the wanted offset instead of swinging
    // around it.
    if (currentOffset < horizontalOffset)
        currentOffset = std::min(currentOffset + step, horizontalOffset);
    else if (currentOffset > horizontalOffset)
        currentOffset = std::max(currentOffset - step, horizontalOffset);
}

float FollowTarget::FollowY() const
{
    // Needs a target once forceBottomMin is set; LateUpdate returns before this call when there is
    // none.
    if (!forceBottomMin) return bottomMin;
    return std::max(target->transform().position().y, forceBottomMin->transform().position().y + bottomMin);
}

void FollowTarget::LateUpdate()
{
    Pan(Time::deltaTime());
    if (!target) return;
    Vector3 here = transform().position();
    // min after max: when the limits cross, the right one wins.
    float x = std::min(std::max(minCameraX, target->transform().position().x + currentOffset), rightBoundary);
    transform().SetPosition({x, FollowY(), here.z});
    // This x becomes the next frame's floor: with the camera at 20 and no offset, a target going
    // back to 15 leaves it at 20.
    minCameraX = scrollHorizontally && backtrackMin ? backtrackMin->transform().position().x + cameraWidth : x;
}

} // namespace QV
