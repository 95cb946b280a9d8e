/*
 * Forwards static physics calls to the current engine's world. Each call goes through World(),
 * which caches the last world found, and without one falls back to an empty result, zero gravity,
 * false or no action.
 */
#include "platform/physics/Physics.hpp"

#include "platform/core/Engine.hpp"
#include "platform/physics/PhysicsWorld.hpp"

namespace {
// The last world looked up, with its engine; cleared when that world goes.
struct Cache {
    const Engine* engine = nullptr;
    PhysicsWorld* world = nullptr;
};
Cache gCache;
} // namespace

PhysicsWorld* Physics::World()
{
    if (!Engine::HasCurrent()) return nullptr;
    Engine& e = Engine::Current();
    // Both parts are needed: the engine must match, as another may have become current, and the
    // world must be set.
    if (gCache.engine == &e && gCache.world) return gCache.world;
    PhysicsWorld* w = e.GetSystem<PhysicsWorld>();
    // A failed lookup isn't cached, so a world added to the engine later is still found.
    if (w) gCache = {&e, w};
    return w;
}

void Physics::Forget(const PhysicsWorld& world)
{
    // Without this the cache would keep a dangling pointer. Comparing first keeps the entry when a
    // different world goes.
    if (gCache.world == &world) gCache = {};
}

RaycastHit Physics::Raycast(Vector2 origin, Vector2 direction, float distance, LayerMask mask)
{
    PhysicsWorld* w = World();
    return w ? w->Raycast(origin, direction, distance, mask) : RaycastHit{};
}

void Physics::RaycastAll(Vector2 origin, Vector2 direction, float distance, LayerMask mask,
                         std::vector<RaycastHit>& out)
{
    // Cleared before the lookup, so without a world the caller doesn't see hits from an earlier
    // ray.
    out.clear();
    if (PhysicsWorld* w = World()) w->RaycastAll(origin, direction, distance, mask, out);
}

std::vector<Collider*> Physics::OverlapArea(Vector2 a, Vector2 b, LayerMask mask)
{
    PhysicsWorld* w = World();
    return w ? w->OverlapArea(a, b, mask) : std::vector<Collider*>{};
}

std::vector<Collider*> Physics::OverlapCircle(Vector2 centre, float radius, LayerMask mask)
{
    PhysicsWorld* w = World();
    return w ? w->OverlapCircle(centre, radius, mask) : std::vector<Collider*>{};
}

void Physics::IgnoreCollision(Collider& a, Collider& b, bool ignore)
{
    if (PhysicsWorld* w = World()) w->IgnoreCollision(a, b, ignore);
}

bool Physics::GetIgnoreCollision(const Collider& a, const Collider& b)
{
    PhysicsWorld* w = World();
    return w && w->IsIgnoring(a, b);
}

void Physics::SetGravity(Vector2 g)
{
    if (PhysicsWorld* w = World()) w->SetGravity(g);
}

Vector2 Physics::gravity()
{
    PhysicsWorld* w = World();
    return w ? w->gravity() : Vector2{};
}

void Physics::SetLayerCollision(int layerA, int layerB, bool collide)
{
    if (PhysicsWorld* w = World()) w->SetLayerCollision(layerA, layerB, collide);
}

bool Physics::GetLayerCollision(int layerA, int layerB)
{
    PhysicsWorld* w = World();
    return w && w->GetLayerCollision(layerA, layerB);
}
