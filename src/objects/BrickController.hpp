#pragma once
#include <string>
#include <vector>

#include "import/IDeserializable.hpp"
#include "motion/IBrick.hpp"
#include "objects/BrickType.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/core/AssetHandle.hpp"
#include "platform/core/Behaviour.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Vector3.hpp"
#include "triggers/IActivateable.hpp"

class RigidBody;

namespace QV {

class AmbitTriggerController;

// The breakable brick (tag "Brick", a kinematic body). A bump from below
// breaks it into debris; trap scripts shake and break it or drop it, and a
// falling dynamic brick kills the player or an enemy it lands on and breaks
// on the ground. A zone that activates it drops it, like MakeFall().
class BrickController final : public Behaviour, public IBrick, public IActivateable, public IDeserializable {
    SNW_COMPONENT(BrickController)
public:
    bool destroyed = false;
    int parts = 4;                 // debris pieces thrown when it breaks
    std::string triggerID;         // imported and kept, not read
    std::string onBreakTriggerID;  // imported and kept, not read
    Ref<AmbitTriggerController> onBreakTrigger; // pulled when it breaks
    BrickType type = BrickType::staticBrick;
    float fallDT = 0;              // s from MakeFall() to the fall
    bool breaksOnTouch = false;    // breaks as soon as the player's rays touch it
    int tileset = 1;
    std::vector<std::string> tiles; // sprite names: entry 0 for tile set 1, entry 1 otherwise
    int shakeCount = 0;            // shakes left in the sequence "Shake"
    bool isFalling = false;
    bool dontBreakWhenHittingGround = false;
    bool breakOtherBricks = false;
    Ref<RigidBody> body;
    Vector3 startPosition;         // local rest position, restored before a fall
    AssetHandle<AudioClip> breakSound;

    static constexpr float kShakeOffset = 0.01f;   // units either side
    static constexpr float kShakeStep = 0.04f;     // s at each side
    static constexpr float kShakeMaxPause = 1;     // s: each brick of a row starts on its own
    static constexpr float kPlayerRayLength = 1;   // units down from the brick's centre
    static constexpr int kBreakSoundInstances = 2; // a row breaking is not a wall of noise

    void Fields(FieldVisitor& v) override;
    bool Deserialize(const SerializedData& serializedData, std::string& error) override;
    void Start() override;
    void OnContactBegin(const Collision& contact) override;

    void HitByPlayer(const RaycastHit& hit) override;
    void Explode() override;
    bool BreaksOnTouch() const override { return breaksOnTouch; }
    void CollidesWithPlayer(Collider& playerCollider) override;
    void Activate() override { MakeFall(); }

    void MakeFall();
    void DoMakeFall();
    void ShakeAndBreak(int shakeTime);
    // Falling under physics now (not kinematic any more).
    bool IsDropping() const;

private:
    Sequence Shake();
    bool PlayerBelow() const;
};

} // namespace QV
