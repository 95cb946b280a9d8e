#pragma once
#include "import/IDeserializable.hpp"
#include "motion/ICollectibleArrow.hpp"
#include "motion/ICollisionType.hpp"
#include "objects/ArrowType.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/core/AssetHandle.hpp"
#include "platform/core/Behaviour.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Vector2.hpp"

class Controller2D;

namespace QV {

// Arrows to pick up. A `Dynamic` one (out of a box, or set sliding) always
// runs off to the right under gravity, stopping at walls and setting off
// again; a `Static` one never moves. The player takes it by touching it.
class CollectibleArrowController final : public Behaviour, public ::ICollisionType, public ICollectibleArrow, public IDeserializable {
    SNW_COMPONENT(CollectibleArrowController)
public:
    float gravity = -9; // units/s²
    float speed = 5;    // units/s top horizontal speed
    ::CollisionType collisionType = ::CollisionType::Arrow;
    Vector2 velocity;   // units/s
    ArrowType type = ArrowType::Static;
    int amount = 1;     // arrows given to the player
    AssetHandle<AudioClip> collectSound;
    float speedLerp = 0; // fraction of `speed` reached
    Ref<Controller2D> controller;

    static constexpr float kRampRate = 2;     // 1/s: full speed half a second after a start
    static constexpr float kJumpOutSpeed = 8; // units/s up out of a box

    void Fields(FieldVisitor& v) override;
    bool Deserialize(const SerializedData& serializedData, std::string& error) override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;

    ::CollisionType CollisionType() const override { return collisionType; }
    int Amount() const override { return amount; }
    void JumpOutOfBox([[maybe_unused]] SceneObject& box) { velocity.y = kJumpOutSpeed; }
};

} // namespace QV
