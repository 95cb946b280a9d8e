#pragma once
#include "import/IDeserializable.hpp"
#include "motion/IBridge.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/core/AssetHandle.hpp"
#include "platform/core/Behaviour.hpp"
#include "platform/core/Ref.hpp"

class BoxCollider;
class SpriteRenderer;

namespace QV {

// One piece of a bridge (tag "Bridge", a body that starts kinematic). A hidden
// piece shows itself when the player runs into it; a collapsing bridge shakes
// its pieces and drops them; a piano bursts a piece into debris.
class BridgeController final : public Behaviour, public IBridge, public IDeserializable {
    SNW_COMPONENT(BridgeController)
public:
    bool invisiblock = false;   // hidden until the player touches it
    bool shakeAndFall = false;  // read by a BridgeAndSensorController
    Ref<BoxCollider> sensor;    // hits on it reveal but never block
    Ref<SpriteRenderer> sprite; // on a child, so the growing look leaves the colliders alone
    float shakeTime = 0;        // s of shaking before the drop
    bool falling = false; // set by DoFall, which rouses the Update
    AssetHandle<AudioClip> shakeSound; // once when it starts to shake

    static constexpr int kShakeSoundInstances = 1; // a whole bridge creaks as one
    static constexpr float kGrowTime = 0.1f;     // s for a revealed piece to reach full size
    static constexpr float kShakeOffset = 0.02f; // units right of the rest position
    static constexpr float kShakeStep = 0.03f;   // s at each side
    static constexpr float kGoneBelowY = -3;     // units: a dropped piece is removed under this

    void Fields(FieldVisitor& v) override;
    bool Deserialize(const SerializedData& serializedData, std::string& error) override;
    void Start() override;
    void Update() override;

    bool CollisionWithPlayer(Player& player, Collider& collider) override;
    void BecomeVisible();
    void StartFalling();
    void DoFall();
    void Break();

private:
    Sequence AnimateBecomeVisible();
    Sequence Shake();
};

} // namespace QV
