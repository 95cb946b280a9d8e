#pragma once
#include "enemies/BigGoombaState.hpp"
#include "enemies/Enemy.hpp"
#include "enemies/ICanChangeDirection.hpp"
#include "enemies/Walker.hpp"
#include "import/IDeserializable.hpp"
#include "motion/ICollisionType.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/core/AssetHandle.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Vector2.hpp"
#include "platform/render/Sprite.hpp"

class Controller2D;
class PolygonCollider;
struct RaycastHit;

namespace QV {

// The big helmeted beetle (tag "BigGoomba"). It cannot be stomped: whoever
// touches it is knocked away to the left. It walks straight on, walls do not
// turn it; only direction changers do. A wrecking ball that hits its helmet
// hard knocks the helmet off, and then it walks off ledges too.
class BigGoombaController final : public Enemy,
                                  public ::ICollisionType,
                                  public ICanChangeDirection,
                                  public IDeserializable,
                                  public Walker {
    SNW_COMPONENT(BigGoombaController)
public:
    ::CollisionType collisionType = ::CollisionType::Enemy;
    BigGoombaState state = BigGoombaState::Normal;
    AssetHandle<Sprite> inShellSprite;    // the look without the helmet
    Ref<SceneObject> stopFromFallingOverCliff; // goes with the helmet
    Ref<PolygonCollider> helmetCollider;
    AssetHandle<AudioClip> inShell;       // the helmet flying off
    AssetHandle<AudioClip> bounceClip;    // knocking the player away

    static constexpr float kKnockX = -10;        // units/s: the player always flies to the left
    static constexpr float kKnockSpeed = 10;     // units/s along the line from it to the player
    static constexpr float kHelmetBreakSpeed = 4; // units/s of impact the helmet stands
    static constexpr float kShellHeightLoss = 0.5f; // units the body is lower than the whole sprite
    static constexpr float kShellOffsetY = -0.2f;   // units
    static constexpr int kBounceInstances = 1;
    static constexpr float kCliffProbeDepth = 0.3f; // units of ground looked for under the stopper

    void Fields(FieldVisitor& v) override;
    bool Deserialize(const SerializedData& serializedData, std::string& error) override;
    void Start() override;
    void Update() override;
    void OnContactBegin(const Collision& contact) override;

    ::CollisionType CollisionType() const override { return collisionType; }
    void ChangeDirection(bool flip, int setValue) override;

private:
    void OnControllerColission(const RaycastHit& hit);
    void FaceWalkingDirection();
    bool AtCliffEdge() const;
    void LoseHelmet();
};

} // namespace QV
