/*
 * Keeps the camera at its target's x plus a panned offset, then moves the backdrop and the
 * parallax strip to match. The order inside Update matters: KeepBackdrop reads the camera position
 * just written, and works out the strip afresh from it, so no error builds up over frames. Start
 * has to find the camera first, as bottomMin and the offsets of SetCameraPosition come from it.
 */
#include "camera/FollowTargetCastle.hpp"

#include <cmath>

#include "platform/core/Mathf.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace QV {

namespace {
constexpr float kPositionedOffsetShare = 0.5f; // of the half-width, for Left and Right
} // namespace

void FollowTargetCastle::Fields(FieldVisitor& v)
{
    v("target", target);
    v("background_1", background_1);
    v("paralax_a", paralax_a);
    v("paralax_b", paralax_b);
    v("paralax_c", paralax_c);
    v("paralax_d", paralax_d);
    v("paralaxFactor", paralaxFactor);
    v("horizontalOffset", horizontalOffset);
    v("currentOffset", currentOffset);
    v("cameraPanSpeed", cameraPanSpeed);
    v("bottomMin", bottomMin);
}

void FollowTargetCastle::Start()
{
    camera_ = Camera::main();
    if (camera_) bottomMin = camera_->halfHeight;
}

void FollowTargetCastle::Update()
{
    currentOffset = Mathf::MoveTowards(currentOffset, horizontalOffset, cameraPanSpeed * Time::deltaTime());
    if (target) {
        const float z = transform().position().z;
        transform().SetPosition({target->transform().position().x + currentOffset, bottomMin, z});
    }
    if (background_1) KeepBackdrop();
}

void FollowTargetCastle::KeepBackdrop()
{
    const Vector3 at = transform().position();
    const float halfHeight = camera_ ? camera_->halfHeight : bottomMin;
    background_1->transform().SetPosition({at.x, halfHeight, background_1->transform().position().z});
    if (!paralax_a || !paralax_b || paralaxFactor == 0) return;

    const float wa = TileWidth(paralax_a);
    const float wb = TileWidth(paralax_b);
    const float period = (wa + wb) * static_cast<float>(paralaxFactor);
    // The period is 0 when neither tile has a renderer and negative for a negative factor; the
    // division below needs it positive.
    if (period <= 0) return;
    const float F = static_cast<float>(paralaxFactor);
    // Within each stretch of `period` the strip drifts back by up to wa + wb,
    // then jumps forward by exactly that: invisible, as the tiles repeat.
    const float base = period * std::floor(at.x / period);
    // Two tiles 10 wide and factor 3 give a period of 60. At camera x 30, ax is 20; just below 60
    // it nears 40, and at 60 it becomes 60, a jump of wa + wb = 20.
    const float ax = base + (at.x - base) * (F - 1) / F;
    // With tiles 10 wide and ax = 20, c lands at 10, a at 20, b at 30 and d at 40. SetX skips c or
    // d when it is not set.
    SetX(paralax_a, ax);
    SetX(paralax_b, ax + wa - kTileOverlap);
    SetX(paralax_c, ax - wa + kTileOverlap);
    SetX(paralax_d, ax + wa - kTileOverlap + wb - kTileOverlap);
}

float FollowTargetCastle::TileWidth(const Ref<SceneObject>& tile)
{
    // Dereferences the tile without a check, so the caller must have tested it, as KeepBackdrop
    // does for a and b.
    const SpriteRenderer* r = tile->GetComponent<SpriteRenderer>();
    return r ? r->bounds().size().x : 0;
}

void FollowTargetCastle::SetX(const Ref<SceneObject>& tile, float x)
{
    if (!tile) return;
    const Vector3 p = tile->transform().position();
    tile->transform().SetPosition({x, p.y, p.z});
}

void FollowTargetCastle::SetCameraPosition(CameraPosition position)
{
    // Without a camera all three positions come out as no offset.
    const float halfWidth = camera_ ? camera_->halfWidth() : 0;
    switch (position) {
    case CameraPosition::Centered: horizontalOffset = 0; break;
    case CameraPosition::Left: horizontalOffset = kPositionedOffsetShare * halfWidth; break;
    case CameraPosition::Right: horizontalOffset = -kPositionedOffsetShare * halfWidth; break;
    }
}

} // namespace QV
