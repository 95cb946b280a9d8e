#pragma once
#include "motion/IDialogBlock.hpp"
#include "platform/core/AssetHandle.hpp"
#include "platform/core/Behaviour.hpp"
#include "platform/core/Ref.hpp"
#include "platform/render/Sprite.hpp"

class SpriteRenderer;

namespace QV {

// A block that talks: bumped from below it stops the game clock, grows a
// speech box, shows its message and shrinks it again, all on real time. The
// spiked variant grows spikes instead; the player's collision code kills.
class DialogBlockController final : public Behaviour, public IDialogBlock {
    SNW_COMPONENT(DialogBlockController)
public:
    Ref<SpriteRenderer> dialogBox; // the speech box; its tiled height grows and shrinks
    Ref<SpriteRenderer> msg;       // the message inside the box
    float startHeight = 0;         // world units: the box closed
    float endHeight = 0;           // world units: the box open
    float animationDuration = 0;   // s of real time to open, and again to close
    float showDuration = 0;        // s of real time the message stays
    bool spiked = false;
    AssetHandle<Sprite> spikedSprite;
    bool showing = false;          // the box sequence is running
    Ref<SpriteRenderer> render;    // the block's own look, found on the first frame

    void Fields(FieldVisitor& v) override;
    void Start() override;
    // A sequence cut short (object switched off, scene left) must not leave the clock stopped.
    void OnDisable() override;

    // Called by the player when it hits the block from below; `show` is not used.
    void ShowDialogBox(bool show) override;
    // Called by the player before it dies on a spiked block.
    void ShowSpikes() override;
    bool IsSpiked() const override { return spiked; }

private:
    Sequence AnimateDialogBox();
    Sequence AnimateHeight(float from, float to);
    void SetBoxHeight(float height);
};

} // namespace QV
