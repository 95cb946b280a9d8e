/*
 * Drives the hero in two loops that share `ground` and the animator's parameters. FixedUpdate
 * tests for ground, sets the running speed and refreshes the movement parameters; Update handles
 * key presses using the latest ground result, then has ShowState pick the animation. Start must
 * find the animator and body first; without a body there is no movement, and without an animator
 * nothing is shown.
 */
#include "motion/CharacterHero_Move.hpp"

#include <cmath>

#include "platform/core/SceneObject.hpp"
#include "platform/input/Input.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/render/Animator.hpp"

namespace QV {

void CharacterHero_Move::Fields(FieldVisitor& v)
{
    v("maxSpeed", maxSpeed);
    v("right", right);
    v("ground", ground);
    v("grCheck", grCheck);
    v("grRadius", grRadius);
    v("wtGround", wtGround);
    v("jForce", jForce);
    v("k", k);
}

void CharacterHero_Move::Start()
{
    anim = gameObject().GetComponent<Animator>();
    body_ = gameObject().GetComponent<RigidBody>();
}

void CharacterHero_Move::Update()
{
    if (ground && Input::GetKeyDown(Key::Up)) {
        // Cleared at once so that ShowState, later in this same update, can already show the jump.
        if (anim) anim->SetBool("Ground", false);
        if (body_) body_->AddForce({0, jForce});
    }
    // The game's A key already runs left, so the attack is on the shoot key.
    if (Input::GetKeyDown(Key::Shoot)) {
        // The first press, with k at 0, turns the attack on and sets k to 1; the next turns it off
        // again.
        if (anim) anim->SetBool("Attack", k == 0);
        k = k == 0 ? 1 : 0;
    }
    ShowState();
}

void CharacterHero_Move::FixedUpdate()
{
    if (!body_) return;
    const Vector2 at = grCheck ? grCheck->transform().position().xy() : transform().position().xy();
    ground = !Physics::OverlapCircle(at, grRadius, wtGround).empty();
    const float h = Input::Horizontal();
    const Vector2 v = body_->velocity();
    if (anim) {
        anim->SetBool("Ground", ground);
        anim->SetFloat("vSpeed", v.y);
        anim->SetFloat("Speed", std::fabs(h));
    }
    // The vertical speed is passed back unchanged, so running does not cancel a jump or a fall.
    body_->SetVelocity({h * maxSpeed, v.y});
    // With no input neither test holds, so the hero keeps facing the way it last ran.
    if ((h > 0 && !right) || (h < 0 && right)) Flip();
}

void CharacterHero_Move::Flip()
{
    right = !right;
    Vector3 s = transform().localScale();
    s.x = -s.x;
    transform().SetLocalScale(s);
}

// The animator has no transitions of its own, so the state follows the parameters here.
void CharacterHero_Move::ShowState()
{
    if (!anim) return;
    const char* state = kIdleState;
    // The order is the priority: attack hides jump, and jump hides running.
    if (anim->GetBool("Attack"))
        state = kAttackState;
    else if (!anim->GetBool("Ground"))
        state = kJumpState;
    else if (anim->GetFloat("Speed") > kRunningSpeed)
        state = kRunState;
    const int id = anim->StringToHash(state);
    // A negative id is not played, and a state already showing is not started again.
    if (id >= 0 && id != anim->currentState()) anim->Play(id);
}

} // namespace QV
