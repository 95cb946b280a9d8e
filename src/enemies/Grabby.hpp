#pragma once
#include "motion/ICollisionDirector.hpp"
#include "motion/ICollisionType.hpp"
#include "motion/IGrabby.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/core/AssetHandle.hpp"
#include "platform/core/Behaviour.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Vector2.hpp"
#include "platform/render/Sprite.hpp"

class Controller2D;

namespace QV {

class ShellGoombaController;

// The grabber, a long-armed stump-troll (tag "Grabby"). It does not kill:
// whatever walks into it, the player or a rolling ball, it lifts over its
// head, holds for half a second and throws.
class Grabby final : public Behaviour, public ::ICollisionType, public ICollisionDirector, public IGrabby {
    SNW_COMPONENT(Grabby)
public:
    float speed = 1;      // units/s walking
    int direction = -1;   // -1 left, +1 right, 0 none
    ::CollisionType collisionType = ::CollisionType::Grabby;
    Ref<Controller2D> controller;
    float gravity = -15;  // units/s²
    Vector2 velocity;     // units/s
    float activateDiff = 0; // units from the camera at which it wakes
    bool active = false;
    bool stopMovement = false; // stands still while it grabs and throws
    bool playerGrab = false;   // a grab owns it
    AssetHandle<Sprite> throwSprite, walkSprite;
    Ref<SceneObject> throwOffset; // the child above its head
    Vector2 throwVelocity;            // units/s given to a thrown player or pole
    Vector2 throwVelocityShellGoomba; // units/s given to a thrown ball
    AssetHandle<AudioClip> spawnClip;
    float spawnSpeed = 1; // units/s rising out of a box
    bool spawning = false;
    Ref<SceneObject> throwenObject; // carried at throwOffset
    bool bounced = false;           // gravity stops adding up

    // --- tuning ---------------------------------------------------------------
    static constexpr float kWakeMargin = 0.5f;     // units beyond half the screen
    static constexpr float kRemoveAboveY = 30;     // units
    static constexpr float kRemoveBelowY = -1;     // units
    static constexpr float kHoldTime = 0.5f;       // s holding before the throw
    static constexpr float kPlayerRecoverTime = 1; // s after a player throw
    static constexpr float kObjectRecoverTime = 0.75f; // s after a ball or pole throw
    static constexpr float kSpawnTime = 0.6f;      // s rising out of a box
    static constexpr float kPoleLift = 2.8f;       // units a held pole sits above the offset

    void Fields(FieldVisitor& v) override;
    void Start() override;
    void Update() override;

    bool CollisionPreStep(const RaycastHit& hit) override;
    ::CollisionType CollisionType() const override { return collisionType; }
    void CollisionWithPlayer(Player& player, const RaycastHit& hit) override;
    void GrabAndThrowShellGoomba(ShellGoombaController& shell);
    void GrabAndThrowFlagPole(SceneObject& flagPole);

    void SpawnOutOfBox(SceneObject& box);
    void FinishedSpawning();
    void FlipX(bool flip);

private:
    void OnControllerCollision(const RaycastHit& hit);
    void Grab(Player& player);
    void Walk();
    void CarryHeld();
    // The throwing look while it holds something, else the walking one.
    void ShowHolding(bool holding);
    void FaceThrow();
    void FaceWalk();
    void SetSortingLayer(const char* layer);
    Sequence GrabAndThrowPlayer(Ref<Player> player);
    Sequence DoGrabAndThrowShellGoomba(Ref<ShellGoombaController> shell);
    Sequence DoGrabAndThrowFlagPole(Ref<SceneObject> flagPole);
};

} // namespace QV
