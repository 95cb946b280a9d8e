#pragma once
#include "import/IDeserializable.hpp"
#include "motion/IBlock.hpp"
#include "motion/IBreakable.hpp"
#include "motion/IShellTarget.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/core/AssetHandle.hpp"
#include "platform/core/Behaviour.hpp"
#include "platform/core/Ref.hpp"

namespace QV {

class AmbitTriggerController;

// The level's solid block (tag "Block"). A plain one can be smashed into
// debris; a spiked one looks plain until touched, then slides its spike sets
// out of its sides and the player dies.
class BlockController final : public Behaviour, public IBreakable, public IBlock, public IShellTarget, public IDeserializable {
    SNW_COMPONENT(BlockController)
public:
    AssetHandle<AudioClip> breakSound;
    bool spiked = false;
    bool spikesActive = true;    // touching a spiked block kills
    Ref<SceneObject> downSpikes, upSpikes, leftSpikes, rightSpikes; // children, hidden at first
    Ref<SceneObject> breakCheck; // when set, a sliding shell does not break it
    bool breakable = false;      // a sliding shell breaks it
    bool canBreakBySuper = true; // reported for spiked blocks
    Ref<AmbitTriggerController> onBreakTrigger;
    float spikeAnimationTime = 0.2f; // s for the spikes to slide out
    float spikeOffset = 0.2f;        // local units each spike set slides
    bool animating = false;
    AssetHandle<AudioClip> spikeSound; // the spikes sliding out

    static constexpr int kParts = 4; // debris pieces

    void Fields(FieldVisitor& v) override;
    bool Deserialize(const SerializedData& serializedData, std::string& error) override;

    void CollisionWithPlayer(Player& player, const RaycastHit& hit) override;
    bool CanBreakBySuper() const override { return !spiked || canBreakBySuper; }
    void Break() override;
    void ShowSpikes();
    // A rolling shell ran into its side.
    void HitBySlidingShell() override;
    void Explode();

private:
    Sequence AnimateSpikes();
};

} // namespace QV
