#pragma once
#include "platform/core/Behaviour.hpp"
#include "platform/core/LayerMask.hpp"
#include "platform/core/Ref.hpp"

class Animator;
class RigidBody;

namespace QV {

// A small physics-driven hero for a scene of its own: the smoothed
// horizontal axis sets its running speed, the jump key pushes it up when it
// stands on ground, the shoot key toggles its attack pose. Its animator's
// parameters "Ground", "vSpeed", "Speed" and "Attack" follow, and the state
// shown is picked from them.
class CharacterHero_Move final : public Behaviour {
    SNW_COMPONENT(CharacterHero_Move)
public:
    float maxSpeed = 10;         // units/s at full input
    bool right = true;           // facing right
    Ref<Animator> anim;
    bool ground = false;         // standing on ground
    Ref<SceneObject> grCheck;    // centre of the ground test circle
    float grRadius = 0.2f;       // units
    LayerMask wtGround;          // what counts as ground
    float jForce = 700;          // N of upward force for one physics step
    int k = 0;                   // attack toggle, 0 or 1

    // The animator states shown for the parameters.
    static constexpr const char* kIdleState = "hero_idle";
    static constexpr const char* kRunState = "hero_run";
    static constexpr const char* kJumpState = "hero_jump";
    static constexpr const char* kAttackState = "hero_attack";
    static constexpr float kRunningSpeed = 0.01f; // |axis| above this shows running

    void Fields(FieldVisitor& v) override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    void Flip();
    void ShowState();

    Ref<RigidBody> body_;
};

} // namespace QV
