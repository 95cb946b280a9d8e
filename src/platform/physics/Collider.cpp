/*
 * Connects a collider component to the physics scene: enabling adds it, disabling removes it, and
 * setters rebuild the shape while it is in the world. The world pointer is looked up on first need
 * and kept, and the link records whether the shape is in the world. Bounds are computed from the
 * transform and the subclass's outline, so they work outside the world too.
 */
#include "platform/physics/Collider.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Mathf.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/detail/FixtureLink.hpp"
#include "platform/physics/detail/PhysicsScene.hpp"

namespace {
// The object's placement in the world, applied to local points.
struct WorldPlacement {
    Vector2 origin;
    float c, s;
    Vector3 scale;
    explicit WorldPlacement(const Transform& t)
        : origin(t.position().xy()), c(std::cos(t.rotation() * Mathf::Deg2Rad)),
          s(std::sin(t.rotation() * Mathf::Deg2Rad)), scale(t.lossyScale())
    {
    }
    Vector2 operator()(Vector2 local) const
    {
        // Scale comes before rotation: with scale {2, 1} and a 90 degree turn, local {1, 0}
        // becomes {2, 0}, then {0, 2} from the origin.
        Vector2 v{local.x * scale.x, local.y * scale.y};
        return origin + Vector2{v.x * c - v.y * s, v.x * s + v.y * c};
    }
};

// The first point replaces the box instead of growing it, so the starting value doesn't count
// towards the result.
void Encapsulate(Bounds& b, bool& first, Vector2 p)
{
    if (first) b = {p, p};
    else b.Encapsulate({p, p});
    first = false;
}
} // namespace

Collider::Collider() : link_(std::make_unique<FixtureLink>()) {}

Collider::~Collider()
{
    // Destroyed without OnDisable (the engine's last sweep): leave quietly.
    if (!world_) return;
    if (link_->inWorld) world_->scene().RemoveCollider(*this, false);
    // Runs even when the shape has already left the world, so the scene is told about each
    // collider that ever found it.
    world_->scene().ForgetCollider(*this);
}

PhysicsWorld* Collider::World()
{
    if (!world_) world_ = engine().GetSystem<PhysicsWorld>();
    if (!world_ && !warnedNoWorld_) {
        warnedNoWorld_ = true;
        Log::Warning(std::string(TypeName()) + " on '" + gameObject().name +
                     "': the engine has no PhysicsWorld; the collider is not simulated");
    }
    return world_;
}

Bounds Collider::bounds() const
{
    WorldPlacement place(transform());
    Outline o = outline();
    // A polygon without points keeps this zero-size box at the offset.
    Bounds b{place(offset), place(offset)};
    bool first = true;
    switch (o.kind) {
    case Outline::Kind::Box:
        for (Vector2 corner : {Vector2{-1, -1}, Vector2{1, -1}, Vector2{1, 1}, Vector2{-1, 1}})
            Encapsulate(b, first, place(offset + Vector2{corner.x * o.halfSize.x, corner.y * o.halfSize.y}));
        break;
    case Outline::Kind::Circle: {
        // Radius 0.5 under scale {2, -3} gives 1.5, hence a box 3 units wide and high. Rotation
        // can't change it.
        float r = std::fabs(o.radius) * std::max(std::fabs(place.scale.x), std::fabs(place.scale.y));
        b = Bounds::FromCenter(place(offset), {2 * r, 2 * r});
        break;
    }
    case Outline::Kind::Polygon:
        for (Vector2 p : *o.points) Encapsulate(b, first, place(offset + p));
        break;
    }
    return b;
}

RigidBody* Collider::attachedRigidbody() const { return link_->inWorld ? link_->rigidBody : nullptr; }

bool Collider::IsInWorld() const { return link_->inWorld; }

void Collider::SetTrigger(bool trigger)
{
    if (isTrigger == trigger) return;
    isTrigger = trigger;
    Rebuild();
}

void Collider::SetOffset(Vector2 newOffset)
{
    offset = newOffset;
    Rebuild();
}

void Collider::Rebuild()
{
    // Outside the world nothing needs rebuilding.
    if (world_ && link_->inWorld) world_->scene().RebuildCollider(*this);
}

void Collider::Fields(FieldVisitor& v)
{
    v("isTrigger", isTrigger);
    v("offset", offset);
    v("friction", friction);
    v("bounciness", bounciness);
}

void Collider::OnEnable()
{
    if (PhysicsWorld* w = World()) w->scene().AddCollider(*this);
}

void Collider::OnDisable()
{
    // Uses the stored pointer, not World(), so disabling never triggers a lookup or the warning.
    if (world_) world_->scene().RemoveCollider(*this, true);
}
