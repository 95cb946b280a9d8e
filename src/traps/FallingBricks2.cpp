/*
 * Plays one timed sequence: the bricks fall one by one, the rockets follow, and the object then
 * destroys itself. Run removes only the collider, because the sequence still needs this object's
 * lists and origins until its end.
 */
#include "traps/FallingBricks2.hpp"

#include <algorithm>

#include "motion/Player.hpp"
#include "objects/BrickController.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/physics/BoxCollider.hpp"

namespace QV {

void FallingBricks2::Fields(FieldVisitor& v)
{
    AmbitTriggerController::Fields(v);
    v("bricks", bricks);
    v("rockets", rockets);
    v("killBrickIndex", killBrickIndex);
    v("origin", origin);
    v("dt", dt);
    v("rocketDt", rocketDt);
    v("player", player);
    v("maxOriginKillBrick", maxOriginKillBrick);
    v("rocketOrigin", rocketOrigin);
    v("coll", coll);
}

void FallingBricks2::OnCreate()
{
    AmbitTriggerController::OnCreate();
    coll = gameObject().GetComponent<BoxCollider>();
    for (auto& rocket : rockets)
        if (rocket) rocket->SetActive(false);
}

void FallingBricks2::Run()
{
    StartSequence("MakeFall", MakeFall());
    // Gone at once, so the zone cannot be entered again.
    if (coll) engine().Destroy(*coll);
}

Vector3 FallingBricks2::DropPoint(int index) const
{
    Vector3 at = origin ? origin->transform().position() : transform().position();
    // A segment template cannot name the scene's player: then the one who
    // walked in is the target.
    const SceneObject* target = player ? &player->gameObject() : collidingEntity.get();
    if (index == killBrickIndex && target) {
        // Without a marker the limit is the drop point's own x, so aiming can only move the brick
        // left of it.
        const float maxX = maxOriginKillBrick ? maxOriginKillBrick->transform().position().x : at.x;
        // Only x follows the target; the height stays the origin's. A target at x = 12 with the
        // limit at 10 gets the brick at 10.
        at.x = std::min(target->transform().position().x, maxX);
    }
    return at;
}

Sequence FallingBricks2::MakeFall()
{
    for (int i = 0; i < static_cast<int>(bricks.size()); ++i) {
        if (BrickController* brick = bricks[i].get()) {
            brick->MakeFall();
            // Worked out at the moment of the drop, so the aimed brick uses where the target is by
            // then: index 6 with `dt` 1 falls about 6 s after the start.
            brick->transform().SetPosition(DropPoint(i));
        }
        // An empty entry still takes its turn, which keeps the later bricks on time.
        co_await Wait(dt);
    }
    for (auto& rocket : rockets) {
        if (rocket) {
            if (rocketOrigin) rocket->transform().SetPosition(rocketOrigin->transform().position());
            rocket->SetActive(true);
        }
        co_await Wait(rocketDt);
    }
    engine().Destroy(gameObject());
}

} // namespace QV
