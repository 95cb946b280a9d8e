#pragma once
#include "motion/ISwitchBlock.hpp"
#include "platform/core/AssetHandle.hpp"
#include "platform/core/Behaviour.hpp"
#include "platform/core/Ref.hpp"
#include "platform/render/Sprite.hpp"

class SpriteRenderer;

namespace QV {

// A switch block: off, it is only solid where it is drawn; bumped from below
// it turns on for good and lights its fire chains.
class OnOffBlock final : public Behaviour, public ISwitchBlock {
    SNW_COMPONENT(OnOffBlock)
public:
    AssetHandle<Sprite> ONSprite, OFFSprite;
    Ref<SpriteRenderer> render; // looked up on the first frame
    bool ON = true;
    Ref<SceneObject> chain1, chain2; // objects with a fire chain, or none

    static constexpr int kChain1Size = 11;     // links
    static constexpr float kChain1Speed = 110; // degrees/s
    static constexpr int kChain2Size = 6;      // links

    void Fields(FieldVisitor& v) override;
    void Start() override;
    bool HitByPlayerPreStep(const RaycastHit& hit) override;

private:
    void ShowLook();
};

} // namespace QV
