#pragma once
#include <string>

#include "platform/core/Behaviour.hpp"
#include "platform/core/Ref.hpp"
#include "triggers/IFireChain.hpp"

namespace QV {

// A chain of fireballs turning clockwise about its own position, the first
// ball at the pivot. Its trigger box spans the chain and kills the player.
// The chain is built from `fireball` on its first frame when it has no
// balls yet, and again by Generate() (an on/off block changes it so).
class FireChainController final : public Behaviour, public IFireChain {
    SNW_COMPONENT(FireChainController)
public:
    int chainSize = 4;      // balls
    float speed = 10;       // degrees per second, clockwise
    float padding = 0.05f;  // units between balls (none between the first two)
    float ballSize = 0.3f;  // units
    std::string fireball;   // template of one ball
    Ref<SceneObject> root;  // what turns: its own object

    void Fields(FieldVisitor& v) override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;

    void SetChainSize(int links) override { chainSize = links; }
    void SetSpeed(float degreesPerSecond) override { speed = degreesPerSecond; }
    void Generate() override;
    // Local x of ball i.
    float BallX(int i) const;
};

} // namespace QV
