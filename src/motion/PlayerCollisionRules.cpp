/*
 * Decides by tag what a touched object does to the player and whether it blocks. PreStep answers
 * while the move is still running: false drops the hit, so whatever must happen to a passable
 * object happens right there. Hits it keeps arrive at Report after the move, which is why bricks
 * and boxes appear in both stages. Contact is a separate entry for physics bodies. The rules keep
 * no state of their own: they write the player's velocity and pole flags, and reach the other
 * object through an interface that may be absent.
 */
#include "motion/PlayerCollisionRules.hpp"

#include <cmath>

#include "motion/IBlock.hpp"
#include "motion/IBomb.hpp"
#include "motion/IBox.hpp"
#include "motion/IBrick.hpp"
#include "motion/IBridge.hpp"
#include "motion/IDialogBlock.hpp"
#include "motion/IEnemy.hpp"
#include "motion/IFallingGround.hpp"
#include "motion/IFlagPole.hpp"
#include "motion/IFloatingCoin.hpp"
#include "motion/IGrabby.hpp"
#include "motion/ISwitchBlock.hpp"
#include "motion/IWhiteNoteBlock.hpp"
#include "motion/Player.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Tags.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Collision.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/physics/RaycastHit.hpp"
#include "platform/render/Animator.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace QV {

// --- pre-step: asked inside the move, before the hit counts ------------------

bool PlayerCollisionRules::PreStep(const RaycastHit& hit)
{
    if (!hit.collider) return true;
    SceneObject& other = hit.collider->gameObject();
    // A side hit has normal.y 0 and still blocks, as does landing with 1; only a head hit with -1
    // passes.
    if (other.CompareTag(Tags::Platform)) return hit.normal.y >= 0; // one way: passable from below
    if (other.CompareTag(Tags::BouncyGround)) {
        player_.PlaySfx(player_.bounceSoundClip, Player::kBouncyGroundVolume, Player::kAnyInstances);
        // The speed is assigned, not added, so several rays meeting the ground in one move still
        // give 7 units/s. Returning false keeps the hit out of Report.
        player_.velocity.y = Player::kBouncyGroundVelocity;
        return false;
    }
    if (other.CompareTag(Tags::MainCamera)) return !player_.hitFlagPoleBlock; // walk off past the screen edge
    if (other.CompareTag(Tags::BigGoomba)) {
        BounceOffBigEnemy(other);
        return false;
    }
    // The helper answers "broke", the opposite of "blocks", hence the negation. A brick that stays
    // whole is solid and gets its HitByPlayer call from Report.
    if (other.CompareTag(Tags::Brick)) return !ExplodeIfBreaksOnTouch(other);
    if (other.CompareTag(Tags::Bow)) {
        // A bow lying at the end of a level: taking it "finishes" the game, as a joke.
        // Several rays of one move meet it; it is taken once.
        if (other.IsDestroying()) return false;
        player_.engine().Destroy(other);
        Log::Info("FakeFinishGame");
        return false;
    }
    if (other.CompareTag(Tags::RocketGoomba)) {
        // The enemy must be told here, because the false below means Report never sees this hit.
        if (IEnemy* enemy = other.GetComponent<IEnemy>()) enemy->CollisionWithPlayer(player_, hit);
        return false;
    }
    if (other.CompareTag(Tags::Rocket)) return false; // its trigger does the killing
    if (other.CompareTag(Tags::Bridge)) {
        // The piece's sensor sits on a child of the piece.
        IBridge* bridge = other.GetComponentInParent<IBridge>();
        // The bridge decides for itself and needs the exact collider, since the tagged sensor is a
        // child object. Without an IBridge parent it is plain solid ground.
        return !bridge || bridge->CollisionWithPlayer(player_, *hit.collider);
    }
    if (other.CompareTag(Tags::Box)) return BoxBlocks(other, hit);
    return PreStepPickupsAndGrabber(other, hit);
}

// The cases are tested in order and the first match wins. A box without an IBox component is
// solid. A box that can't be touched reacts only to the head; from the side or above it falls
// through to the later tests.
bool PlayerCollisionRules::BoxBlocks(SceneObject& boxObject, const RaycastHit& hit)
{
    IBox* box = boxObject.GetComponent<IBox>();
    if (!box) return true;
    if (box->IsCantTouch() && hit.normal.y < 0) {
        box->HitFromBottom(); // it jumps out of reach; the head passes
        return false;
    }
    // Solid only to a rising head under player control: a hit from below with normal.y -1 blocks
    // and is later reported to the box, while landing on it with 1, or any hit during a scripted
    // motion, passes.
    if (box->IsInvisibox()) return hit.normal.y < 0 && !player_.ignoreInput;
    // Empty boxes would stop the scripted rise to the clouds, so they let the player through
    // during it.
    if (box->IsEmpty() && player_.goingToClouds) return false;
    return true;
}

// Last stage of PreStep. The tagged objects are handled here because a passed ray brings no later
// report, and whatever matches nothing is solid.
bool PlayerCollisionRules::PreStepPickupsAndGrabber(SceneObject& other, const RaycastHit& hit)
{
    if (other.CompareTag(Tags::Coin)) {
        if (IFloatingCoin* coin = other.GetComponent<IFloatingCoin>()) return coin->CollisionWithPlayerPreStep(player_);
        return false;
    }
    if (other.CompareTag(Tags::Grabby)) {
        if (IGrabby* grabby = other.GetComponent<IGrabby>()) grabby->CollisionWithPlayer(player_, hit);
        return false;
    }
    if (other.CompareTag(Tags::WhiteNoteBlock)) {
        // The note block reacts only when landed on, yet lets the ray pass from every side.
        if (hit.normal.y > 0)
            if (IWhiteNoteBlock* note = other.GetComponent<IWhiteNoteBlock>()) note->CollisionWithPlayer(player_);
        return false;
    }
    // Found by component instead of tag, so it is asked only after all the tag tests have failed.
    if (ISwitchBlock* block = other.GetComponent<ISwitchBlock>()) return block->HitByPlayerPreStep(hit);
    return true;
}

bool PlayerCollisionRules::ExplodeIfBreaksOnTouch(SceneObject& brick)
{
    IBrick* b = brick.GetComponent<IBrick>();
    if (!b || !b->BreaksOnTouch()) return false;
    b->Explode();
    return true;
}

void PlayerCollisionRules::BounceOffBigEnemy(const SceneObject& enemy)
{
    // Only the vertical part of the direction is used. A player 3 units right of and 4 above the
    // enemy gives (0.6, 0.8), so velocity.y becomes 8 while velocity.x is -10; a player below the
    // enemy's centre is pushed down.
    Vector2 away = (player_.transform().position().xy() - enemy.transform().position().xy()).Normalized();
    player_.velocity.x = Player::kBigEnemyKnockX;
    player_.velocity.y = Player::kBigEnemyKnockSpeed * away.y;
    player_.PlaySfx(player_.bounceSoundClip, Player::kFullVolume, Player::kBigEnemyBounceInstances);
}

// --- report: each kept hit, after the move ------------------------------------

void PlayerCollisionRules::Report(const RaycastHit& hit)
{
    if (!hit.collider) return;
    SceneObject& other = hit.collider->gameObject();
    if (other.CompareTag(Tags::FlagPole)) {
        // One move can report several hits on the pole; the flag set by the first capture keeps
        // the rest from restarting it.
        if (!player_.goingDownFlagPole) CaptureFlagPole(hit);
    } else if (other.CompareTag(Tags::DialogBlock)) {
        TouchDialogBlock(other, hit);
    } else if (other.CompareTag(Tags::Spikes)) {
        player_.Die();
    } else {
        ReportToLevelObject(other, hit);
    }
}

void PlayerCollisionRules::ReportToLevelObject(SceneObject& other, const RaycastHit& hit)
{
    if (other.CompareTag(Tags::Brick)) {
        if (IBrick* brick = other.GetComponent<IBrick>()) brick->HitByPlayer(hit);
    } else if (other.CompareTag(Tags::Enemy)) {
        if (IEnemy* enemy = other.GetComponent<IEnemy>()) enemy->CollisionWithPlayer(player_, hit);
    } else if (other.CompareTag(Tags::FallingGround)) {
        IFallingGround* ground = other.GetComponent<IFallingGround>();
        // Touching the side or underside does not start the fall, only standing on top does.
        if (ground && ground->FallsWhenTouched() && hit.normal.y > 0) ground->StartFalling(player_);
    } else if (other.CompareTag(Tags::Block)) {
        // During the slide blocks and boxes are not told of hits, so the scripted descent cannot
        // set them off. Bricks and enemies still are.
        if (player_.goingDownFlagPole) return;
        if (IBlock* block = other.GetComponent<IBlock>()) block->CollisionWithPlayer(player_, hit);
    } else if (other.CompareTag(Tags::Box)) {
        if (player_.goingDownFlagPole) return;
        if (IBox* box = other.GetComponent<IBox>()) box->HitByPlayer(hit);
    }
}

void PlayerCollisionRules::TouchDialogBlock(SceneObject& block, const RaycastHit& hit)
{
    IDialogBlock* dialog = block.GetComponent<IDialogBlock>();
    if (!dialog) return;
    // Spikes kill from whichever side the block is touched; the harmless kind opens its dialog
    // only when bumped from below.
    if (dialog->IsSpiked()) {
        dialog->ShowSpikes();
        player_.Die();
    } else if (hit.normal.y < 0) {
        dialog->ShowDialogBox(false);
    }
}

void PlayerCollisionRules::CaptureFlagPole(const RaycastHit& hit)
{
    SceneObject& pole = hit.collider->gameObject();
    Transform& t = player_.transform();
    // Height is kept and only x is snapped: a pole at x 50 puts the player at 49.7.
    t.SetPosition({pole.transform().position().x - Player::kPoleOffsetX, t.position().y, 0});
    if (player_.spriteRenderer()) player_.spriteRenderer()->flipX = false;
    player_.ignoreInput = true;
    player_.goingDownFlagPole = true;
    // While this is false PreStep keeps the screen edge solid; it opens once the flag is down.
    player_.hitFlagPoleBlock = false;
    player_.velocity.y = 0;
    if (player_.animator()) player_.animator()->Play(player_.FALL); // currentAnim stays
    if (IFlagPole* flagPole = pole.GetComponent<IFlagPole>()) flagPole->LowerFlag(player_);
    // Only the collider goes, not the pole object, so later moves no longer hit it while the flag
    // can still be lowered.
    player_.engine().Destroy(*hit.collider);
}

// --- contacts: physics bodies the rays do not see -----------------------------

void PlayerCollisionRules::Contact(const Collision& contact)
{
    if (!contact.collider) return;
    SceneObject& other = contact.collider->gameObject();
    if (other.CompareTag(Tags::Brick)) {
        if (IBrick* brick = other.GetComponent<IBrick>()) brick->CollidesWithPlayer(*contact.otherCollider);
    } else if (other.CompareTag(Tags::Rocket) || other.CompareTag(Tags::Piano) || other.CompareTag(Tags::Laser) ||
        other.CompareTag(Tags::Spikes)) {
        player_.Die();
    } else if (other.CompareTag(Tags::Wreckingball)) {
        // Only a swinging ball kills; one hanging still is just in the way.
        if (std::fabs(contact.relativeVelocity.x) <= Player::kWreckingBallKillSpeed) return;
        // The test uses sideways speed in either direction: 10 exactly spares the player, -10.5
        // kills. Ignoring this pair of colliders afterwards lets the ball swing on through the
        // body.
        Physics::IgnoreCollision(*contact.collider, *contact.otherCollider);
        player_.Die();
    } else if (other.CompareTag(Tags::Bomb)) {
        // Death does not depend on the bomb: it comes first and happens even if no IBomb component
        // is found.
        player_.Die();
        if (IBomb* bomb = other.GetComponent<IBomb>()) bomb->Explode();
    }
}

} // namespace QV
