/*
 * Runs a block that a bump from below switches on for good. Start() finds the renderer, ShowLook()
 * matches its sprite to ON, and HitByPlayerPreStep() answers each hit, switching the block and
 * lighting its chains on the first bump while off.
 */
#include "objects/OnOffBlock.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/physics/RaycastHit.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "triggers/IFireChain.hpp"

namespace QV {

void OnOffBlock::Fields(FieldVisitor& v)
{
    v("ONSprite", ONSprite);
    v("OFFSprite", OFFSprite);
    v("ON", ON);
    v("chain1", chain1);
    v("chain2", chain2);
}

void OnOffBlock::Start()
{
    render = gameObject().GetComponent<SpriteRenderer>();
    ShowLook();
}

void OnOffBlock::ShowLook()
{
    if (render) render->sprite = ON ? ONSprite : OFFSprite;
}

bool OnOffBlock::HitByPlayerPreStep(const RaycastHit& hit)
{
    // Already on, so the chains are not generated again.
    if (ON) return true;
    // The normal does not point down, so this is no bump from below: the off block counts only
    // while drawn.
    if (hit.normal.y >= 0) return render && render->enabled();
    if (render) render->SetEnabled(true);
    ON = true;
    ShowLook();
    if (chain1)
        if (auto* chain = chain1->GetComponent<IFireChain>()) {
            chain->SetChainSize(kChain1Size);
            chain->SetSpeed(kChain1Speed);
            chain->Generate();
        }
    // Only the size is set, so this chain keeps its own speed.
    if (chain2)
        if (auto* chain = chain2->GetComponent<IFireChain>()) {
            chain->SetChainSize(kChain2Size);
            chain->Generate();
        }
    return true;
}

} // namespace QV
