#pragma once
#include <string>
#include <vector>

#include "enemies/Enemy.hpp"
#include "enemies/ICanChangeDirection.hpp"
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
#include "triggers/ICanArmTriggers.hpp"

class Animator;
class BoxCollider;
class Controller2D;
class SpriteRenderer;

namespace QV {

// The ordinary walker (a round acorn on two feet). It waits until the player is
// within a screen width or a zone activates it, then walks under gravity
// through its own Controller2D: it turns at walls, walks off ledges, dies when
// stomped and kills the player on any other touch. A question box can make it
// rise out of the box or pop out in a jump; the super form crushes what it
// overlaps and falls through the world.
class RoundGoombaController final : public Enemy,
                                    public ICollisionDirector,
                                    public ::ICollisionType,
                                    public IActivateable,
                                    public ICanArmTriggers,
                                    public ICanChangeDirection,
                                    public IFreezable,
                                    public IDeserializable,
                                    public Walker {
    SNW_COMPONENT(RoundGoombaController)
public:
    float spawnSpeed = 1;       // units/s rising out of a box
    std::string activateTrigger; // zone id that activates it; empty: by distance
    ::CollisionType collisionType = ::CollisionType::Enemy;
    bool active = false;        // moves only while true
    std::vector<Ref<SceneObject>> buddies; // activated together with this walker
    Ref<BoxCollider> spawnBoxCollider; // the box it rises out of, during a spawn
    Ref<SceneObject> player;
    AssetHandle<AudioClip> deathClip;
    AssetHandle<AudioClip> spawnClip;
    AssetHandle<Sprite> superSprite; // its size is the super collider's
    AssetHandle<Sprite> floatySprite;
    bool floaty = false;
    float screenWidth = 0;      // units, the main camera's visible width
    bool spawnJump = false;     // set by a spawn: walks right afterwards
    bool isSuper = false;
    Ref<BoxCollider> bombJumpBoxCollider; // the box it jumps out of, during a bomb jump
    // The squashed look after a stomp, shown for flatTime before it goes.
    AssetHandle<Sprite> flatSprite;
    float flatTime = 0.4f;      // s; 0 removes it at once
    bool flattened = false;

    // --- tuning ---------------------------------------------------------------
    static constexpr float kRemoveBelowY = -5;       // units: fell out of the level
    static constexpr float kFloatyFallSpeed = -0.2f; // units/s: falling this fast shows the floaty look
    static constexpr float kStompBounce = 13;        // units/s given to the stomping player
    static constexpr float kBombJumpSpeed = 5;       // units/s up out of a box
    static constexpr float kSpawnMargin = 0.1f;      // s added to the rise out of a box
    static constexpr float kBombTime = 2;            // s from touching the box to walking
    static constexpr int kSuperHorizontalRays = 4;
    static constexpr int kSuperVerticalRays = 8;

    void Fields(FieldVisitor& v) override;
    // Held still by a zone: the whole behaviour sleeps until let go.
    void Freeze(bool frozen) override { SetEnabled(!frozen); }
    int FreezeRank() const override { return 1; }
    bool Deserialize(const SerializedData& serializedData, std::string& error) override;
    void Start() override;
    void Update() override;

    void CollisionWithPlayer(Player& player, const RaycastHit& hit) override;
    void Kill() override;
    bool CollisionPreStep(const RaycastHit& hit) override;
    ::CollisionType CollisionType() const override { return collisionType; }
    void Activate() override { active = true; }
    void ArmTriggers() override;
    void ChangeDirection(bool flip, int setValue) override;

    void GoSuper();
    void SpawnOutOfBox(SceneObject& box);
    void BombJumpOutOfBox(SceneObject& box);
    void FinishedSpawning();
    void EnableHorizontalMovement();
    void FinishedBombing();
    void MoveToEnemiesSortingLayer();
    void FlipX(bool flip);
    // Seconds a spawn takes to clear a box of that height.
    float SpawnTime(float boxHeight) const;

private:
    void Walk();
    void WakeIfPlayerNear();
    void OnControllerCollision(const RaycastHit& hit);
    void Flatten();
    void SetSortingLayer(const char* layer);
    void CrushOverlapping();

    Ref<Animator> animator_; // its legs move only while it walks
};

} // namespace QV
