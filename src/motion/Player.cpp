/*
 * Turns input, scripted states and collisions into the player's motion. Start finds the parts,
 * works out the jump speeds and may move the player to a checkpoint. Each frame Update chooses the
 * super or the normal path, and the normal one hands over to ScriptedUpdate while ignoreInput is
 * set. These paths change `velocity` and give it to Controller2D::Move, whose collision flags are
 * read on the next frame. Hits go to collisionRules_, except that the super form handles its own
 * ray hits. The helpers at the end reach the HUD, game state and music, and do nothing when those
 * are absent.
 */
#include "motion/Player.hpp"

#include <cmath>

#include "game/GameOptions.hpp"
#include "audio/BGMController.hpp"
#include "audio/SFXPlayer.hpp"
#include "camera/FollowTarget.hpp"
#include "game/GameState.hpp"
#include "game/LevelAnalytics.hpp"
#include "import/Record.hpp"
#include "motion/Controller2D.hpp"
#include "motion/IBreakable.hpp"
#include "motion/ICheckpoint.hpp"
#include "motion/ICollectibleArrow.hpp"
#include "motion/SmoothDamp.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/LayerMask.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Mathf.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/Input.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/render/Animator.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "ui/UIGameSceneController.hpp"

namespace QV {

namespace {
constexpr const char* kDeadLayer = "Trigger";
} // namespace

void Player::Fields(FieldVisitor& v)
{
    v("minJumpHeight", minJumpHeight);
    v("timeToJumpApex", timeToJumpApex);
    v("moveSpeed", moveSpeed);
    v("airSpeed", airSpeed);
    v("airHandling", airHandling);
    v("notGroundedThisFrame", notGroundedThisFrame);
    v("bounceOfEnemy", bounceOfEnemy);
    v("canGoDownPipe", canGoDownPipe);
    v("canGoUpPipe", canGoUpPipe);
    v("pipe", pipe);
    v("_arrows", _arrows);
    v("collisionType", collisionType);
    v("StillCanJump", StillCanJump);
    v("StillCanJumpDT", StillCanJumpDT);
    v("slideDownPoleVelocity", slideDownPoleVelocity);
    v("previousCollisionBellow", previousCollisionBellow);
    v("superSprite", superSprite);
    v("gravity", gravity);
    // Start computes this and minJumpVelocity anew from gravity, timeToJumpApex and minJumpHeight,
    // so change those to tune the jump.
    v("maxJumpVelocity", maxJumpVelocity);
    v("minJumpVelocity", minJumpVelocity);
    v("velocity", velocity);
    v("smoothDampVX", smoothDampVX);
    v("ignoreInput", ignoreInput);
    v("goingToClouds", goingToClouds);
    v("dontCallMoveOnController", dontCallMoveOnController);
    v("isDead", isDead);
    v("goingDownFlagPole", goingDownFlagPole);
    v("hitFlagPoleBlock", hitFlagPoleBlock);
    v("currentAnim", currentAnim);
    v("isSuper", isSuper);
    v("deathSoundClip", deathSoundClip);
    v("jumpSoundClip", jumpSoundClip);
    v("bounceSoundClip", bounceSoundClip);
    v("checkpoint", checkpoint);
}

// --- first frame -----------------------------------------------------------

void Player::Start()
{
    LookUpParts();
    ComputeJumpVelocities();
    RestartFromCheckpoint();
}

// Must run before the first AnimatorPlay and before currentAnim is compared with SUPER, since the
// state ids are settled here.
void Player::LookUpParts()
{
    animator_ = gameObject().GetComponent<Animator>();
    JUMP = StateId("player_jump", JUMP);
    RUN = StateId("player_run", RUN);
    FALL = StateId("player_fall", FALL);
    IDLE = StateId("player_idle", IDLE);
    DIE = StateId("player_die", DIE);
    SUPER = StateId("player_super", SUPER);
    controller_ = gameObject().GetComponent<Controller2D>();
    spriteRenderer_ = gameObject().GetComponent<SpriteRenderer>();
    followScript_ = FollowTarget::OfMainCamera();
    view_ = Camera::main();
    // Without a controller Update returns at once, so this error is the only sign of why the
    // player stands still.
    if (!controller_) {
        Log::Error("Player \"" + gameObject().name + "\" has no Controller2D: it cannot move");
        return;
    }
    controller_->onControllerCollidedEvent.Add([this](const RaycastHit& hit) { collisionRules_.Report(hit); }, this);
}

// A missing animator or an unknown state keeps the id the member already had, so the comparisons
// with currentAnim still have a value to work with.
int Player::StateId(const char* stateName, int idIfMissing) const
{
    int id = animator_ ? animator_->StringToHash(stateName) : -1;
    if (id >= 0) return id;
    Log::Warning("Player \"" + gameObject().name + "\": animator has no state \"" + stateName + "\"");
    return idIfMissing;
}

void Player::ComputeJumpVelocities()
{
    // The speed that gravity uses up in timeToJumpApex. With gravity -50 and 0.4 s it is 20, which
    // rises 20 * 20 / (2 * 50) = 4 units.
    maxJumpVelocity = std::fabs(gravity) * timeToJumpApex;
    // The speed that just reaches minJumpHeight: gravity -50 and a height of 1 give sqrt(100) =
    // 10.
    minJumpVelocity = std::sqrt(2 * std::fabs(gravity) * minJumpHeight);
}

void Player::RestartFromCheckpoint()
{
    std::optional<int> id = TakeCheckpointRestart();
    if (!id) return;
    // If no checkpoint has the saved id, the one already in the `checkpoint` field is used.
    if (SceneObject* match = FindCheckpoint(*id)) checkpoint = match;
    if (!checkpoint) return;
    transform().SetPosition(checkpoint->transform().position());
    // Gone, so the checkpoint cannot fire a second time.
    engine().Destroy(*checkpoint);
}

// --- every frame -----------------------------------------------------------

void Player::Update()
{
    if (!controller_) return;
    if (currentAnim == SUPER)
        SuperUpdate();
    else
        NormalUpdate();
}

// The fixed depth counts only where the camera does not scroll vertically, since such a level may
// reach below it. The second test, a margin under the view's lower edge, holds for both kinds of
// level.
bool Player::FellOutOfLevel() const
{
    const float y = transform().position().y;
    const bool scrollsVertically = followScript_ && followScript_->scrollVertically;
    if (y < kFallDeathY && !scrollsVertically) return true;
    return view_ && y < view_->transform().position().y - view_->halfHeight - kFallBelowView;
}

void Player::NormalUpdate()
{
    // Die sets ignoreInput, so a fall goes on into ScriptedUpdate in this same frame. On later
    // frames Die returns early because isDead is set.
    if (FellOutOfLevel()) Die();
    if (ignoreInput) {
        ScriptedUpdate();
        return;
    }
    // The flags of the previous move.
    const CollisionInfo was = controller_->collisions;
    // Left wins when both directions are held.
    const float a = InputState(InputDirection::LEFT) ? -1.f : (InputState(InputDirection::RIGHT) ? 1.f : 0.f);
    // A wall stopped the last move, so smoothing starts again from zero instead of from speed the
    // player no longer has.
    if (was.left || was.right) velocity.x = 0;

    velocity.x = SmoothHorizontal(a * RunSpeed(a, was.below), was.below);

    // The exact comparison with 0 works because SmoothHorizontal snaps to its target.
    if (was.below) AnimatorPlay(velocity.x == 0 ? IDLE : RUN);
    FaceInput(a);
    if (velocity.y < 0 && !was.below) AnimatorPlay(FALL);
    if (velocity.y > 0 && !was.below) AnimatorPlay(JUMP);
    StartLedgeGraceIfWalkedOff(was.below);
    const bool jumpPressed = InputState(InputDirection::UP);
    // A press counts on the ground or during the short grace after walking off a ledge. Any other
    // press goes to the buffer.
    if (jumpPressed && (was.below || StillCanJump))
        Jump();
    else
        TakeBufferedJump(jumpPressed, was.below);
    // The flag is good for one frame: holding jump at that moment turns the bounce into a full
    // jump.
    if (bounceOfEnemy) {
        bounceOfEnemy = false;
        if (RawInputUp()) velocity.y = maxJumpVelocity;
    }
    // Letting go early shortens the jump. With a minimum of 10, a release at 16 drops to 10, while
    // a release at 8 changes nothing. It follows the jump code, so a press and release in one
    // frame gives the short hop.
    if (JumpReleased() && velocity.y > minJumpVelocity) velocity.y = minJumpVelocity;
    TryPipeTravel();

    // Stores the flag from before this frame's move. Next frame it is therefore one move older
    // than `was`, which is how walking off a ledge is noticed.
    previousCollisionBellow = was.below;
    const float dt = Time::deltaTime();
    velocity.y += gravity * dt;
    // Move takes a displacement, not a speed, hence the factor dt.
    controller_->Move(velocity * dt, {a, 0}, false);
    ApplyLanding();
}

// Also keeps airHandling up to date, so it is more than a lookup. Moving right at 5 and pressing
// left in the air sets the flag, and airSpeed then applies in both directions until a frame that
// starts on the ground.
float Player::RunSpeed(float a, bool below)
{
    if (below) {
        airHandling = false;
        return moveSpeed;
    }
    // Turning around in the air costs speed until the next landing.
    if (!airHandling && ((a > 0 && velocity.x < 0) || (a < 0 && velocity.x > 0))) airHandling = true;
    return airHandling ? airSpeed : moveSpeed;
}

float Player::SmoothHorizontal(float target, bool below)
{
    // sign(0) is +1: starting left from a standstill counts as a turn, right does not.
    float limit = kRunLimit;
    // Picks one of three limits. At speed 4 with target 6 the run limit stays; with target -6 it
    // is the ground turn limit on the ground and the stop-or-air-turn limit in the air; with
    // target 0 it is the latter everywhere.
    if (target == 0 || Mathf::Sign(velocity.x) != Mathf::Sign(target))
        limit = below && target != 0 ? kGroundTurnLimit : kStopOrAirTurnLimit;
    float vx = SmoothDamp(velocity.x, target, smoothDampVX, kSmoothTime, limit, Time::deltaTime());
    // Smoothing closes in on the target by ever smaller steps, so the last bit is cut off.
    // NormalUpdate needs a true 0 to show the idle animation.
    if (std::fabs(vx - target) < kSpeedSnap) vx = target;
    return vx;
}

void Player::FaceInput(float a)
{
    // No input keeps the last facing.
    if (!spriteRenderer_ || a == 0) return;
    spriteRenderer_->flipX = a < 0;
}

void Player::StartLedgeGraceIfWalkedOff(bool below)
{
    // Walked off: on the ground before the last move, in the air and falling after it.
    if (!previousCollisionBellow || below || velocity.y >= 0) return;
    StillCanJump = true;
    StartSequence("ResetStillCanJump", ResetStillCanJump());
}

Sequence Player::ResetStillCanJump()
{
    // A jump within this time clears the flag itself, and clearing it again here changes nothing.
    co_await Wait(StillCanJumpDT);
    StillCanJump = false;
    co_await NextFrame();
}

// Called on frames where no direct jump took place. It remembers a press made too early and jumps
// once the player is on the ground.
void Player::TakeBufferedJump(bool pressed, bool below)
{
    if (!GameOptions::current().jumpBuffer) {
        jumpBufferLeft_ = 0;
        return;
    }
    if (pressed) {
        jumpBufferLeft_ = GameOptions::kJumpBufferFrames; // pressed in the air: remembered a few frames
        return;
    }
    if (jumpBufferLeft_ == 0) return;
    // Counted down before the ground test, so the frame that goes from 1 to 0 can still jump. A
    // buffer of 3 covers the three frames after the press.
    --jumpBufferLeft_;
    if (!below) return;
    jumpBufferLeft_ = 0;
    Jump();
    // Let go before landing: the jump is the short hop a tap gives.
    if (!RawInputUp()) velocity.y = minJumpVelocity;
}

void Player::Jump()
{
    // Ends the ledge grace, so it allows one jump only.
    StillCanJump = false;
    // Set, not added, so a jump during the ledge grace is not weakened by the fall already begun.
    velocity.y = maxJumpVelocity;
    AnimatorPlay(JUMP);
    if (jumpDelegate_.HasSubscribers()) jumpDelegate_.Raise(*this);
    if (SoundEffectsOn()) PlaySfx(jumpSoundClip, kFullVolume, kAnyInstances);
}

void Player::ApplyLanding()
{
    // Skips one landing check, so that a vertical speed just given, such as the pop in Die, is not
    // wiped by contact flags from before it.
    if (notGroundedThisFrame) {
        notGroundedThisFrame = false;
        return;
    }
    // A ceiling counts as well: the player starts to fall at once instead of hanging there until
    // gravity has used up the jump.
    if (controller_->collisions.above || controller_->collisions.below) velocity.y = 0;
}

// Motion while input is ignored. The order of the cases matters: death overrides the flagpole, and
// the pole with its block reached comes before the plain slide.
void Player::ScriptedUpdate()
{
    const float dt = Time::deltaTime();
    if (isDead) {
        velocity.y += kDeadGravityScale * gravity * dt;
        velocity.x = 0;
    } else if (goingDownFlagPole && hitFlagPoleBlock) {
        velocity.x = kPoleWalkSpeed;
        velocity.y += gravity * dt;
    } else if (goingDownFlagPole) {
        velocity.x = 0;
        // A constant speed without gravity, so the slide does not accelerate.
        velocity.y = slideDownPoleVelocity;
    } else if (goingToClouds) {
        velocity.y = kCloudRiseSpeed;
        // Above the cloud height the player gets control back.
        if (transform().position().y > kCloudTopY) ignoreInput = goingToClouds = false;
    } else {
        velocity.y += gravity * dt;
    }
    // Unlike in NormalUpdate this comes before the move, so it acts on the flags of the previous
    // move.
    ApplyLanding();
    // With dontCallMoveOnController set, `velocity` is still updated but the player is not moved
    // from here.
    if (!dontCallMoveOnController) controller_->Move(velocity * dt, {0, 0}, false);
    if (!hitFlagPoleBlock) return;
    velocity.x = kPoleWalkSpeed;
    if (spriteRenderer_) spriteRenderer_->flipX = false;
    AnimatorPlay(velocity.y < 0 && !controller_->collisions.below ? FALL : RUN);
}

void Player::SuperUpdate()
{
    if (FellOutOfLevel()) {
        currentAnim = 0; // out of the super form, so the death goes ahead
        Die();
    }
    velocity.x = 0;
    // No landing check follows, so the fall keeps gaining speed. CollisionPreStep answers false to
    // each hit in this form.
    velocity.y += kSuperGravityScale * gravity * Time::deltaTime();
    controller_->Move(velocity * Time::deltaTime(), {0, 0}, false);
}

// --- operations ------------------------------------------------------------

void Player::Die()
{
    // Makes death happen once and protects the super form. SuperUpdate gets past this by clearing
    // currentAnim first.
    if (isDead || currentAnim == SUPER) return;
    ReportLevelFailed();
    if (followScript_) followScript_->target = nullptr; // the camera stops following
    if (controller_) {
        controller_->handleNoCollisions = true;
        // ScriptedUpdate checks for landing before it moves, so an old ground flag could cancel
        // the pop set below.
        controller_->collisions.Reset();
    }
    ignoreInput = true;
    // Switched back on because the dead player's pop and fall are carried out by Move.
    dontCallMoveOnController = false;
    velocity.y = kDeathPopVelocity;
    notGroundedThisFrame = true;
    gameObject().SetLayer(Layers::NameToLayer(kDeadLayer));
    isDead = true;
    AnimatorPlay(DIE);
    PlayDeathTune();
    TakeLifeAndSave();
    ShowDeathOverlay();
}

void Player::SetVerticalVelocity(float VY) { velocity.y = VY; }

// Lasts only while input is ignored; otherwise NormalUpdate smooths the speed towards the input on
// the next frame.
void Player::SetHorizontalVelocity(float VX, bool updateAnim)
{
    velocity.x = VX;
    if (updateAnim) AnimatorPlay(VX != 0 ? RUN : IDLE);
}

void Player::AnimatorPlay(int anim)
{
    // SUPER locks the animation state, so ordinary movement cannot end the super form.
    if (currentAnim == SUPER) return;
    // Recorded even without an animator, because Update chooses its path by this value.
    currentAnim = anim;
    if (animator_) animator_->Play(anim);
}

void Player::CollectedArrow(const ICollectibleArrow& arrow) { SetArrows(_arrows + arrow.Amount()); }

void Player::SetArrows(int value)
{
    _arrows = value;
    UpdateHudArrowCounter(value);
}

void Player::GoSuper()
{
    // A second call would multiply the ray counts again.
    if (isSuper) return;
    isSuper = true;
    currentAnim = SUPER;
    // Keeps the animator from replacing the super sprite set next. For the same reason currentAnim
    // is set directly and not through AnimatorPlay.
    if (animator_) animator_->SetEnabled(false);

    if (spriteRenderer_) spriteRenderer_->sprite = superSprite;
    // At scale 1 the box can take the sprite's world size as it is.
    transform().SetLocalScale({1, 1, 1});
    BoxCollider* box = gameObject().GetComponent<BoxCollider>();
    if (box && superSprite) box->SetSize(superSprite->WorldSize());
    if (!superSprite) Log::Warning("Player \"" + gameObject().name + "\": no superSprite, the collider keeps its size");

    if (controller_) {
        controller_->horizontalRayCount *= kSuperRayCountFactor;
        controller_->verticalRayCount *= kSuperRayCountFactor;
        // Has to follow both the new box size and the new ray counts, as the spacing depends on
        // them.
        controller_->CalculateRaySpacing();
    }
    if (!box) return;
    Bounds area = box->bounds();
    // Breaks what the enlarged box already overlaps, without waiting for a ray to hit it during a
    // move.
    for (Collider* c : Physics::OverlapArea(area.min, area.max))
        BreakIfBreakable(c->gameObject());
}

void Player::RecomputeRaySpacing()
{
    if (controller_) controller_->CalculateRaySpacing();
}

// --- input -----------------------------------------------------------------

bool Player::InputState(InputDirection dir) const
{
    const std::optional<HudInput> hud = ReadHudInput();
    switch (dir) {
    case InputDirection::UP: return Input::GetKeyDown(Key::Up) || (hud && hud->inputUp);
    case InputDirection::DOWN: return Input::GetKeyDown(Key::Down) || (hud && hud->inputDown);
    case InputDirection::LEFT: return Input::HorizontalRaw() < 0 || (hud && hud->inputLeft);
    case InputDirection::RIGHT: return Input::HorizontalRaw() > 0 || (hud && hud->inputRight);
    }
    return false;
}

bool Player::RawInputUp() const
{
    const std::optional<HudInput> hud = ReadHudInput();
    return (hud && hud->rawInputUp) || Input::GetKey(Key::Up);
}

bool Player::JumpReleased() const
{
    const std::optional<HudInput> hud = ReadHudInput();
    return Input::GetKeyUp(Key::Up) || (hud && hud->inputUpReleased);
}

// --- what touching things does ---------------------------------------------

bool Player::CollisionPreStep(const RaycastHit& hit)
{
    if (currentAnim == SUPER) {
        // The super form breaks what it can and falls through everything.
        if (hit.collider) BreakIfBreakable(hit.collider->gameObject());
        return false;
    }
    return collisionRules_.PreStep(hit);
}

void Player::OnContactBegin(const Collision& contact) { collisionRules_.Contact(contact); }

// --- where this behaviour meets the rest of the game -----------------------

// The on-screen buttons, when the scene has a HUD; keys alone otherwise.
std::optional<Player::HudInput> Player::ReadHudInput() const
{
    const UIGameSceneController* hud = UIGameSceneController::instance;
    if (!hud) return std::nullopt;
    // Filled by position, so the order here must match the order of HudInput's members.
    return HudInput{hud->inputLeft(), hud->inputRight(), hud->rawInputUp(),
                    hud->inputUp(),   hud->inputUpReleased(), hud->inputDown()};
}

void Player::UpdateHudArrowCounter(int value)
{
    if (UIGameSceneController* hud = UIGameSceneController::instance) hud->UpdateArrowCounter(value);
}

void Player::ReportLevelFailed()
{
    // Levels are counted from 0 in the game state and reported from 1: currentLevel 0 is sent as
    // 1.
    if (const GameState* state = GameState::instance) LevelAnalytics::LevelFail(state->currentLevel + 1);
}

void Player::PlayDeathTune()
{
    if (BGMController* music = BGMController::instance) music->PlayClip(deathSoundClip, false);
}

void Player::TakeLifeAndSave()
{
    if (GameState* state = GameState::instance) {
        state->NoteDeathAt(transform().position().x);
        state->LoseLife();
    }
}

void Player::ShowDeathOverlay()
{
    if (UIGameSceneController* hud = UIGameSceneController::instance) hud->ShowDeathLayer(kDeathOverlayDelay);
}

// Without a game state the answer is no, and jumps are silent.
bool Player::SoundEffectsOn() const { return GameState::instance && GameState::instance->gameData.SFX; }

void Player::PlaySfx(const AssetHandle<AudioClip>& clip, float volume, int maxInstances)
{
    SFXPlayer::Play(clip, volume, maxInstances);
}

void Player::TryPipeTravel() { pipeTravel_.TryStart(); }

void Player::BreakIfBreakable(SceneObject& obj)
{
    if (IBreakable* breakable = obj.GetComponent<IBreakable>()) breakable->Break();
}

std::optional<int> Player::TakeCheckpointRestart()
{
    GameState* state = GameState::instance;
    if (!state || !state->restartFromCheckpoint) return std::nullopt;
    // The request is used up here, so a later start without a new one begins at the player's
    // normal place.
    state->restartFromCheckpoint = false;
    state->checkpointReached = true;
    return state->checkpointID;
}

SceneObject* Player::FindCheckpoint(int id) const
{
    // ICheckpoint gives no access to its scene object, so the match is cast across to Component.
    // With duplicate ids the first one found wins.
    for (ICheckpoint* candidate : engine().FindObjectsOfType<ICheckpoint>())
        if (candidate->CheckpointID() == id)
            if (auto* behaviour = dynamic_cast<Component*>(candidate)) return &behaviour->gameObject();
    return nullptr;
}

bool Player::Deserialize(const SerializedData& serializedData, std::string& error)
{
    Log::Info("Will deserialize.");
    Record r(serializedData, error);
    int x = 0, y = 0;
    // Place sets the position; x and y are read again only for the log line, yet failing to read
    // either still fails the import.
    if (!r.Place(transform()) || !r.Int(2, 1, x) || !r.Int(2, 2, y)) return false;
    Log::Info("Player: (" + std::to_string(x) + "," + std::to_string(y) + ")");
    return true;
}

} // namespace QV
