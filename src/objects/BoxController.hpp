#pragma once
#include <string>

#include "import/IDeserializable.hpp"
#include "motion/IBox.hpp"
#include "objects/BoxPayload.hpp"
#include "objects/BoxType.hpp"
#include "platform/core/AssetHandle.hpp"
#include "platform/core/Behaviour.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Vector3.hpp"
#include "platform/render/Sprite.hpp"
#include "triggers/ICanArmTriggers.hpp"

class BoxCollider;

namespace QV {

// The question box (tag "Box"). Bumped from below it turns into a used box
// and releases its payload: coins, walkers (one, or one every 0.6 s without
// end), a walker popping out in a jump, a pill-bug, a grabber or an arrow.
// The trap kinds: one that jumps out of reach of the player's head, one that
// is invisible until bumped, and used boxes that shatter when stood on.
class BoxController final : public Behaviour, public IBox, public ICanArmTriggers, public IDeserializable {
    SNW_COMPONENT(BoxController)
public:
    BoxType type = BoxType::Normal;
    BoxPayload payload = BoxPayload::Coin;
    std::string trigger1; // zones with this idString get the box in their entities
    std::string trigger2; // imported and kept, not read
    bool breakable = false;     // a used box shatters when landed on
    bool hideInvisibox = true;  // an Invisibox starts hidden
    AssetHandle<Sprite> normalSprite, emptySprite, brickedSprite;
    bool exploded = false;
    Ref<SceneObject> payloadObject; // an enemy placed in the scene as the payload
    Ref<BoxCollider> playerCollider; // found on first need
    Ref<BoxCollider> boxCollider;    // looked up on the first frame

    // --- tuning ---------------------------------------------------------------
    static constexpr float kCantTouchGap = 0.1f;     // units between the head and a fleeing box
    static constexpr float kEnemyRise = 0.3f;        // units above the release point an enemy appears
    static constexpr float kArrowRise = 0.1f;        // units
    static constexpr int kExtraCoins = 10;           // after the first coin of a CoinMany box
    static constexpr float kCoinInterval = 0.1f;     // s
    static constexpr float kWalkerInterval = 0.6f;   // s
    static constexpr int kDebrisPieces = 4;
    static constexpr float kImportedInvisiboxAlpha = 0.3f; // seen faintly in the editor's level

    void Fields(FieldVisitor& v) override;
    void OnCreate() override;
    void Start() override;

    void HitByPlayer(const RaycastHit& hit) override;
    void HitFromBottom() override;
    bool IsCantTouch() const override { return type == BoxType::CantTouch; }
    bool IsInvisibox() const override { return type == BoxType::Invisibox; }
    bool IsEmpty() const override { return type == BoxType::Empty; }
    void ActivatePayload();
    void Explode();
    void ArmTriggers() override;
    // Placed by its tile's corner, like blocks and bricks: the box's position is its centre.
    bool Deserialize(const SerializedData& serializedData, std::string& error) override;

    // Where the payload comes out: the middle of the box.
    Vector3 ReleasePoint() const;

private:
    Sequence SpawnCoins();
    Sequence SpawnGoombas();
    void FleeFromHead();
    void ShowSprite(const AssetHandle<Sprite>& look);
    SceneObject* MakeWalker(Vector3 at);
    // The scene's payload object moved to `at` and shown, else a new one.
    SceneObject* PlacedOrNew(const char* resourcePath, Vector3 at);
};

} // namespace QV
