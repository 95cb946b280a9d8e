#pragma once
#include <vector>

#include "platform/core/Ref.hpp"
#include "triggers/AmbitTriggerController.hpp"

class BoxCollider;

namespace QV {

class BrickController;
class Player;

// Drops its bricks one by one from `origin`, the brick at `killBrickIndex`
// aimed at the player's head, then releases its rockets; fires once.
class FallingBricks2 final : public AmbitTriggerController {
    SNW_COMPONENT(FallingBricks2)
public:
    std::vector<Ref<BrickController>> bricks;
    std::vector<Ref<SceneObject>> rockets;
    int killBrickIndex = 6;
    Ref<SceneObject> origin;             // where each brick is put before it falls
    float dt = 1;                        // s after each brick
    float rocketDt = 0.4f;               // s after each rocket
    Ref<Player> player;                  // unset: whoever entered the zone
    Ref<SceneObject> maxOriginKillBrick; // rightmost x for the aimed brick
    Ref<SceneObject> rocketOrigin;
    Ref<BoxCollider> coll;

    void Fields(FieldVisitor& v) override;
    void OnCreate() override;
    void Run() override;

private:
    Sequence MakeFall();
    Vector3 DropPoint(int index) const;
};

} // namespace QV
