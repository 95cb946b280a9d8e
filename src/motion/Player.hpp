#pragma once
#include <optional>
#include <string>

#include "import/IDeserializable.hpp"
#include "motion/ICollisionDirector.hpp"
#include "motion/ICollisionType.hpp"
#include "motion/IFreezable.hpp"
#include "motion/InputDirection.hpp"
#include "motion/PlayerCollisionRules.hpp"
#include "motion/PlayerJumpDelegate.hpp"
#include "motion/PlayerPipeTravel.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/core/AssetHandle.hpp"
#include "platform/core/Behaviour.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Vector3.hpp"
#include "platform/render/Sprite.hpp"

class Animator;
class Camera;
class Controller2D;
class SceneObject;
class SpriteRenderer;
struct RaycastHit;

namespace QV {

class FollowTarget;
class ICollectibleArrow;

// The player character: turns input into a velocity and moves through its
// Controller2D. As that controller's collision director it hands every hit,
// and every physics contact, to its PlayerCollisionRules, which decide by tag
// what the level's objects do to it.
class Player final : public Behaviour,
                     public ICollisionDirector,
                     public ::ICollisionType,
                     public IDeserializable,
                     public IFreezable {
    SNW_COMPONENT(Player)
public:
    float minJumpHeight = 1;           // units: the shortest jump (key released at once)
    float timeToJumpApex = 0.4f;       // s: with gravity gives the full jump velocity
    float moveSpeed = 6;               // units/s: running speed
    float airSpeed = 3;                // units/s: after turning around in the air
    bool airHandling = false;          // turned around during this airborne phase
    bool notGroundedThisFrame = false; // skip one zeroing of velocity.y (set by whoever launched us)
    bool bounceOfEnemy = false;        // set by a stomped enemy; a held jump makes it a full jump
    bool canGoDownPipe = false;
    bool canGoUpPipe = false;
    Ref<SceneObject> pipe;
    ::CollisionType collisionType = ::CollisionType::Player;
    bool StillCanJump = false;         // the ledge grace period is running
    float StillCanJumpDT = 1;          // s: length of the ledge grace period
    float slideDownPoleVelocity = -15; // units/s while sliding down the flag pole
    bool previousCollisionBellow = false;
    AssetHandle<Sprite> superSprite;   // its size is the super form's collider
    float gravity = -10;               // units/s²
    float maxJumpVelocity = 0;         // units/s, computed on the first frame
    float minJumpVelocity = 0;         // units/s, computed on the first frame
    Vector3 velocity;                  // units/s
    float smoothDampVX = 0;            // state of the horizontal smoothing
    bool ignoreInput = false;          // a scripted motion runs instead of input
    bool goingToClouds = false;        // scripted rise; only a scene sets it
    bool dontCallMoveOnController = false; // while scripted, another routine moves us
    bool isDead = false;
    bool goingDownFlagPole = false;
    bool hitFlagPoleBlock = false;     // the flag is down: walk right
    int currentAnim = 0; // state last played through AnimatorPlay
    // Animator state ids, looked up on the first frame. Until then, and for a
    // state the animator lacks, distinct negative ids that match no state, so
    // nothing passes for the super form.
    int JUMP = -1, RUN = -2, FALL = -3, IDLE = -4, DIE = -5, SUPER = -6;
    bool isSuper = false;
    AssetHandle<AudioClip> deathSoundClip;
    AssetHandle<AudioClip> jumpSoundClip;
    AssetHandle<AudioClip> bounceSoundClip;
    Ref<SceneObject> checkpoint;       // where a checkpoint restart puts the player

    void Fields(FieldVisitor& v) override;
    // Held still by a zone: the whole behaviour sleeps until let go.
    void Freeze(bool frozen) override { SetEnabled(!frozen); }
    int FreezeRank() const override { return 0; }
    bool Deserialize(const SerializedData& serializedData, std::string& error) override;

    // First frame: looks up its parts, computes the jump velocities and
    // applies a pending checkpoint restart.
    void Start() override;
    // Every frame: the normal, scripted or super update.
    void Update() override;
    // After a physics step, for bodies the rays do not see (rockets, bombs...).
    void OnContactBegin(const Collision& contact) override;

    // --- operations other objects call -------------------------------------
    void Die();
    void SetVerticalVelocity(float VY);
    void SetHorizontalVelocity(float VX, bool updateAnim);
    // Ignored once the super form plays.
    void AnimatorPlay(int anim);
    int arrows() const { return _arrows; }
    void SetArrows(int value);
    void CollectedArrow(const ICollectibleArrow& arrow);
    void GoSuper();
    void RecomputeRaySpacing();

    bool CollisionPreStep(const RaycastHit& hit) override;
    ::CollisionType CollisionType() const override { return collisionType; }

    // Its parts, found on the first frame (null before, or when missing).
    Controller2D* controller() const { return controller_.get(); }
    SpriteRenderer* spriteRenderer() const { return spriteRenderer_.get(); }
    Animator* animator() const { return animator_.get(); }
    // Told of every jump the player makes (falling ground lets go of it).
    PlayerJumpDelegate& jumpDelegate() { return jumpDelegate_; }

    // This frame's input: keyboard and gamepad, or'ed with the HUD's buttons.
    bool InputState(InputDirection dir) const;
    // The jump button held.
    bool RawInputUp() const;

    // --- tuning the rules use (fixed by the game's feel) -------------------
    static constexpr float kSmoothTime = 0.1f;        // s to reach the target speed
    static constexpr float kGroundTurnLimit = 40;      // units/s: starting or turning on the ground
    static constexpr float kStopOrAirTurnLimit = 20;   // units/s: stopping, or turning in the air
    static constexpr float kRunLimit = 10;             // units/s: speeding up in the same direction
    static constexpr float kSpeedSnap = 0.1f;          // units/s: close enough to the target speed
    static constexpr float kFallDeathY = -1;           // units: below this the player dies
    static constexpr float kFallBelowView = 4;         // units under the view's bottom edge: dies, whatever the camera
    static constexpr float kDeathPopVelocity = 15;     // units/s: the dead player pops up
    static constexpr float kDeadGravityScale = 2;      // the dead player falls faster
    static constexpr float kSuperGravityScale = 0.5f;  // the super form sinks slowly
    static constexpr int kSuperRayCountFactor = 2;     // the larger super form casts more rays
    static constexpr float kPoleWalkSpeed = 2;         // units/s: walking off to the castle
    static constexpr float kPoleOffsetX = 0.3f;        // units left of the pole while sliding
    static constexpr float kCloudRiseSpeed = 10;       // units/s
    static constexpr float kCloudTopY = 20;            // units: the rise ends above this
    static constexpr float kBouncyGroundVelocity = 7;  // units/s
    static constexpr float kFullVolume = 1;
    static constexpr float kBouncyGroundVolume = 0.5f;
    static constexpr float kBigEnemyKnockX = -10;      // units/s: always thrown to the left
    static constexpr float kWreckingBallKillSpeed = 10; // units/s of sideways contact speed that kills
    static constexpr float kBigEnemyKnockSpeed = 10;   // units/s
    static constexpr int kAnyInstances = -1;           // sound players: no limit
    static constexpr int kBigEnemyBounceInstances = 1; // one knock-back sound at a time
    static constexpr float kDeathOverlayDelay = 2;     // s

private:
    // The player's own rule parts reach its state directly.
    friend class PlayerCollisionRules;
    friend class PlayerPipeTravel;

    // The HUD's on-screen buttons for this frame.
    struct HudInput {
        bool inputLeft = false, inputRight = false;
        bool rawInputUp = false, inputUp = false, inputUpReleased = false;
        bool inputDown = false;
    };

    void LookUpParts();
    int StateId(const char* stateName, int idIfMissing) const;
    void ComputeJumpVelocities();
    void RestartFromCheckpoint();

    void NormalUpdate();
    // The jump-buffer assist: a jump pressed in the air fires on landing within its frames.
    void TakeBufferedJump(bool pressed, bool below);
    int jumpBufferLeft_ = 0; // frames the buffered jump still waits for the ground
    // Also notes a turn in the air (airHandling).
    float RunSpeed(float a, bool below);
    float SmoothHorizontal(float target, bool below);
    void FaceInput(float a);
    void StartLedgeGraceIfWalkedOff(bool below);
    void Jump();
    void ApplyLanding();
    void ScriptedUpdate();
    void SuperUpdate();
    // Below the level (unless the camera scrolls vertically), or far below
    // the view in any camera mode, so no missed pit falls for ever.
    bool FellOutOfLevel() const;
    Sequence ResetStillCanJump();

    // --- where this behaviour meets the rest of the game --------------------
    // Each is the one place a service is reached; they do nothing until that
    // service is in the game.
    std::optional<HudInput> ReadHudInput() const;
    bool JumpReleased() const;
    void UpdateHudArrowCounter(int value);
    void ReportLevelFailed();
    void PlayDeathTune();
    void TakeLifeAndSave();
    void ShowDeathOverlay();
    bool SoundEffectsOn() const;
    void PlaySfx(const AssetHandle<AudioClip>& clip, float volume, int maxInstances);
    void TryPipeTravel();
    void BreakIfBreakable(SceneObject& obj);
    // The checkpoint id of a restart the game asked for, clearing the request
    // and marking the checkpoint reached; none when no restart is pending.
    std::optional<int> TakeCheckpointRestart();
    SceneObject* FindCheckpoint(int id) const;

    int _arrows = 0;
    // Parts on its own object and the camera, found on the first frame.
    Ref<SpriteRenderer> spriteRenderer_;
    Ref<Controller2D> controller_;
    Ref<Animator> animator_;
    Ref<FollowTarget> followScript_; // the main camera's follow behaviour, if it has one
    Ref<Camera> view_;               // the main camera, whichever behaviour moves it
    PlayerJumpDelegate jumpDelegate_;
    PlayerCollisionRules collisionRules_{*this};
    PlayerPipeTravel pipeTravel_{*this};
};

} // namespace QV
