/*
 * Puts a checked front on PhysicsScene, which holds the Box2D world, the contact filter and the
 * query grid. Vectors are converted to and from Box2D's type here. A changed setting is also
 * carried to what already exists, by waking bodies or refiltering layers. A query first rejects
 * input that can hit nothing, then lets the scene catch up with moved objects, and only then
 * searches the grid.
 */
#include "platform/physics/PhysicsWorld.hpp"

#include <cmath>

#include "platform/core/Log.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/physics/detail/B2Convert.hpp"
#include "platform/physics/detail/PhysicsScene.hpp"
#include "platform/physics/detail/WorldQuery.hpp"

namespace {
// A usable ray length, or -1 for a ray that cannot hit anything.
float RayLength(Vector2 origin, float distance)
{
    // NaN has to be caught before the clamp: std::max(NaN, 0.f) returns NaN, which would then pass
    // the callers' length < 0 test.
    if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || std::isnan(distance)) return -1;
    // A distance of -5 becomes 0 and is still cast; infinity is cut to kLongestRay.
    return std::min(std::max(distance, 0.f), Physics::kLongestRay);
}
} // namespace

PhysicsWorld::PhysicsWorld() : scene_(std::make_unique<PhysicsScene>(b2Vec2(0, kDefaultGravity))) {}

// This runs before scene_ is destroyed, so the scene still exists during Forget.
PhysicsWorld::~PhysicsWorld() { Physics::Forget(*this); }

Vector2 PhysicsWorld::gravity() const { return ToVector2(scene_->world().GetGravity()); }

void PhysicsWorld::SetGravity(Vector2 g)
{
    scene_->world().SetGravity(ToB2(g));
    // Box2D applies no gravity to sleeping bodies, so one at rest would ignore the new value until
    // something woke it.
    for (b2Body* b = scene_->world().GetBodyList(); b; b = b->GetNext()) b->SetAwake(true);
}

void PhysicsWorld::SetLayerCollision(int layerA, int layerB, bool collide)
{
    if (!scene_->filter().SetLayersCollide(layerA, layerB, collide)) {
        Log::Warning("SetLayerCollision: no layer " + std::to_string(layerA) + " or " + std::to_string(layerB));
        return;
    }
    // Box2D does not ask the filter again about a contact it already let through unless told to,
    // so the changed matrix alone would miss existing contacts.
    scene_->RefilterLayers(layerA, layerB);
}

bool PhysicsWorld::GetLayerCollision(int layerA, int layerB) const { return scene_->filter().LayersCollide(layerA, layerB); }

void PhysicsWorld::IgnoreCollision(Collider& a, Collider& b, bool ignore)
{
    // Both remember this world so that their destruction clears the pair.
    a.World();
    b.World();
    scene_->IgnoreCollision(a, b, ignore);
}

bool PhysicsWorld::IsIgnoring(const Collider& a, const Collider& b) const { return scene_->filter().IsIgnored(a, b); }

RaycastHit PhysicsWorld::Raycast(Vector2 origin, Vector2 direction, float distance, LayerMask mask)
{
    Vector2 dir = direction.Normalized();
    float length = RayLength(origin, distance);
    if (mask.bits == 0 || length < 0 || dir == Vector2{}) return {};
    scene_->CatchUp();
    return WorldQuery::Raycast(scene_->grid(), origin, dir, length, mask);
}

void PhysicsWorld::RaycastAll(Vector2 origin, Vector2 direction, float distance, LayerMask mask,
                              std::vector<RaycastHit>& out)
{
    // Cleared before the checks, so a rejected ray leaves no hits from an earlier call.
    out.clear();
    Vector2 dir = direction.Normalized();
    float length = RayLength(origin, distance);
    if (mask.bits == 0 || length < 0 || dir == Vector2{}) return;
    scene_->CatchUp();
    WorldQuery::RaycastAll(scene_->grid(), origin, dir, length, mask, out);
}

std::vector<Collider*> PhysicsWorld::OverlapArea(Vector2 a, Vector2 b, LayerMask mask)
{
    std::vector<Collider*> out;
    if (mask.bits == 0) return out;
    scene_->CatchUp();
    // Any two opposite corners will do: a = (4, 1) and b = (2, 3) give (2, 1), (4, 1), (4, 3), (2,
    // 3), so corners[0] and corners[2] are the bounds.
    b2Vec2 corners[4] = {{std::min(a.x, b.x), std::min(a.y, b.y)},
                         {std::max(a.x, b.x), std::min(a.y, b.y)},
                         {std::max(a.x, b.x), std::max(a.y, b.y)},
                         {std::min(a.x, b.x), std::max(a.y, b.y)}};
    b2DistanceProxy box;
    // The proxy keeps a pointer to the corners, not a copy, so the array must outlive the Overlap
    // call.
    box.Set(corners, 4, 0);
    b2AABB aabb;
    aabb.lowerBound = corners[0];
    aabb.upperBound = corners[2];
    b2Transform identity;
    identity.SetIdentity();
    WorldQuery::Overlap(scene_->grid(), box, identity, aabb, mask, out);
    return out;
}

std::vector<Collider*> PhysicsWorld::OverlapCircle(Vector2 centre, float radius, LayerMask mask)
{
    std::vector<Collider*> out;
    // The negated test also refuses a NaN radius; a radius of 0 passes and tests a single point.
    if (mask.bits == 0 || !(radius >= 0)) return out;
    scene_->CatchUp();
    b2Vec2 c = ToB2(centre);
    b2DistanceProxy circle;
    circle.Set(&c, 1, radius);
    b2AABB aabb;
    aabb.lowerBound = ToB2(centre - Vector2{radius, radius});
    aabb.upperBound = ToB2(centre + Vector2{radius, radius});
    b2Transform identity;
    identity.SetIdentity();
    WorldQuery::Overlap(scene_->grid(), circle, identity, aabb, mask, out);
    return out;
}

void PhysicsWorld::FixedStep(float dt) { scene_->Step(dt); }

void PhysicsWorld::OnObjectMoved(SceneObject& obj) { scene_->MarkMoved(obj); }

void PhysicsWorld::OnLayerChanged(SceneObject& obj) { scene_->LayerChanged(obj); }
