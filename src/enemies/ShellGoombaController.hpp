#pragma once
#include "enemies/Enemy.hpp"
#include "enemies/ICanChangeDirection.hpp"
#include "enemies/SheelGoombaState.hpp"
#include "enemies/Walker.hpp"
#include "import/IDeserializable.hpp"
#include "motion/ICollisionDirector.hpp"
#include "motion/ICollisionType.hpp"
#include "motion/IFreezable.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/core/AssetHandle.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Vector2.hpp"
#include "platform/render/Sprite.hpp"
#include "triggers/IActivateable.hpp"

class BoxCollider;
class Collider;
class Controller2D;

namespace QV {

// The armoured pill-bug. It walks like the acorn walker and kills on touch;
// stomped, it rolls into a ball that lies still. Touch or stomp the ball and
// it rolls away from you fast, turning at walls, flattening enemies, breaking
// bricks and soft blocks, bumping boxes, and killing you if it rolls into you.
// The grabber catches a rolling ball and throws it.
class ShellGoombaController final : public Enemy,
                                    public ICollisionDirector,
                                    public ::ICollisionType,
                                    public IActivateable,
                                    public ICanChangeDirection,
                                    public IFreezable,
                                    public IDeserializable,
                                    public Walker {
    SNW_COMPONENT(ShellGoombaController)
public:
    float inShellSpeed = 6; // units/s rolling
    AssetHandle<Sprite> inShellSprite;
    ::CollisionType collisionType = ::CollisionType::Enemy;
    AssetHandle<AudioClip> stompedByPlayerSound; // stomp, kick, smash and Kill()
    AssetHandle<AudioClip> hitSollidObjectSound;  // a rolling ball off a wall on screen
    AssetHandle<AudioClip> spawnClip;
    float spawnSpeed = 1;   // units/s rising out of a box
    bool canMove = true;    // false: held still (rising out of a box still moves)
    // The walker's velocity.x is kept between frames: a rolling ball keeps its own speed.
    SheelGoombaState state = SheelGoombaState::OutOfShell;
    bool ingnoreRestOfRaycastHitsThisFrame = false;
    bool active = false;
    float screenWidth = 0;  // units, the main camera's visible width
    Ref<SceneObject> player;
    Ref<Collider> bombJumpBoxCollider;
    Ref<Collider> jumpBoxCollider;
    Ref<Collider> spawnBoxCollider;

    // --- tuning ---------------------------------------------------------------
    static constexpr float kInShellHeight = 0.5f;  // units: the ball's collider
    static constexpr float kStompBounce = 10;      // units/s: stomping the walker
    static constexpr float kShellStompBounce = 7;  // units/s: stomping the ball
    static constexpr float kRemoveBelowY = -1;     // units
    static constexpr float kJumpOutSpeed = 6;      // units/s up out of a box
    static constexpr float kSpawnTime = 0.6f;      // s rising out of a box
    static constexpr float kBombJumpTime = 2;      // s from touching the box to walking
    static constexpr float kJumpFinishTime = 0.1f; // s
    static constexpr float kJumpWalkTime = 0.07f;  // s

    void Fields(FieldVisitor& v) override;
    // Held still by a zone: the whole behaviour sleeps until let go.
    void Freeze(bool frozen) override { SetEnabled(!frozen); }
    int FreezeRank() const override { return 2; }
    void Start() override;
    void Update() override;
    void Activate() override { active = true; }

    void CollisionWithPlayer(Player& player, const RaycastHit& hit) override;
    bool CollisionPreStep(const RaycastHit& hit) override;
    ::CollisionType CollisionType() const override { return collisionType; }
    void Kill() override;
    // Reverses it whatever the arguments; a reversed ball slows to walking.
    void ChangeDirection(bool flip, int setValue) override;

    void SpawnOutOfBox(SceneObject& box);
    void JumpOutOfBox(SceneObject& box);
    void BombJumpOutOfBox(SceneObject& box);
    void FinishedSpawning();
    void EnableHorizontalMovement();
    void FlipX(bool flip);
    bool Deserialize(const SerializedData& serializedData, std::string& error) override;

    bool IsRolling() const { return state == SheelGoombaState::InShell && velocity.x != 0; }

private:
    void WakeIfPlayerNear();
    void Move();
    void OnControllerCollision(const RaycastHit& hit);
    void RollUp(Player& player);
    // The ball's look and collider; it lies still until kicked.
    void Curl();
    void Kick();
    void SmashSide(SceneObject& other);
    void Turn(float normalX);
    bool OnScreen() const;
    void SetSortingLayer(const char* layer);
    void PlayStomp();
};

} // namespace QV
