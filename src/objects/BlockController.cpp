/*
 * Decides what contact does to a solid block. A touch by the player or a shell leads a spiked
 * block to ShowSpikes, which starts the one sequence that slides its spikes out. A plain block
 * goes through Break, which pulls the trigger, to Explode, which swaps the block for debris. The
 * spiked flag keeps the two paths apart, and animating lets the slide start just once.
 */
#include "objects/BlockController.hpp"

#include <algorithm>
#include <vector>

#include "audio/SFXPlayer.hpp"
#include "import/Record.hpp"
#include "motion/Player.hpp"
#include "objects/BrickParts.hpp"
#include "objects/PerLevelConfig.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Time.hpp"
#include "triggers/AmbitTriggerController.hpp"

namespace QV {

void BlockController::Fields(FieldVisitor& v)
{
    v("breakSound", breakSound);
    v("spiked", spiked);
    v("spikesActive", spikesActive);
    v("downSpikes", downSpikes);
    v("upSpikes", upSpikes);
    v("leftSpikes", leftSpikes);
    v("rightSpikes", rightSpikes);
    v("breakCheck", breakCheck);
    v("breakable", breakable);
    v("canBreakBySuper", canBreakBySuper);
    v("onBreakTrigger", onBreakTrigger);
    v("spikeAnimationTime", spikeAnimationTime);
    v("spikeOffset", spikeOffset);
    v("animating", animating);
    v("spikeSound", spikeSound);
}

void BlockController::CollisionWithPlayer(Player& player, const RaycastHit&)
{
    // Any side counts; a plain block is simply solid.
    if (!spiked || !spikesActive) return;
    player.Die();
    ShowSpikes();
}

void BlockController::ShowSpikes()
{
    // A shell can spring a trap whose spikes are inactive; setting this makes later touches by the
    // player deadly too.
    spikesActive = true;
    // Nothing here clears animating, so the spikes stay out and later touches neither replay the
    // sound nor move them further.
    if (animating) return;
    animating = true;
    SFXPlayer::Play(spikeSound, SFXPlayer::kFullVolume, SFXPlayer::kNoCap);
    StartSequence("AnimateSpikes", AnimateSpikes());
}

Sequence BlockController::AnimateSpikes()
{
    struct Slide {
        Ref<SceneObject> set;
        Vector3 start, end;
    };
    std::vector<Slide> slides;
    const auto add = [&](const Ref<SceneObject>& set, Vector3 outward) {
        if (!set) return;
        const Vector3 start = set->transform().localPosition();
        slides.push_back({set, start, start + outward * spikeOffset});
        set->SetActive(true);
    };
    add(downSpikes, {0, -1, 0});
    add(upSpikes, {0, 1, 0});
    add(leftSpikes, {-1, 0, 0});
    add(rightSpikes, {1, 0, 0});

    const float total = spikeAnimationTime;
    float elapsed = 0;
    // The test uses the time before this frame's step, so the last pass clamps f to 1 and ends
    // exactly at the offset. With 0.2 s in all and frames of 0.15 s, f is 0.75, then 1. A total of
    // 0 gives one pass with f at 1.
    while (elapsed <= total) {
        elapsed += Time::deltaTime();
        const float f = total > 0 ? std::clamp(elapsed / total, 0.f, 1.f) : 1.f;
        for (const Slide& s : slides)
            if (s.set) s.set->transform().SetLocalPosition(s.start + (s.end - s.start) * f);
        co_await NextFrame();
    }
}

void BlockController::HitBySlidingShell()
{
    if (breakable && !breakCheck) Break();
    if (spiked) ShowSpikes();
}

void BlockController::Break()
{
    // This also covers HitBySlidingShell, which calls Break before it looks at spiked.
    if (spiked) return; // a spike trap is not smashed
    if (onBreakTrigger) onBreakTrigger->Pull(gameObject());
    Explode();
}

void BlockController::Explode()
{
    SFXPlayer::Play(breakSound, SFXPlayer::kFullVolume, SFXPlayer::kNoCap);
    AddBrickParts(kParts, transform().position(), PerLevelConfig::CurrentTileset());
    engine().Destroy(gameObject());
}

bool BlockController::Deserialize(const SerializedData& serializedData, std::string& error)
{
    Record r(serializedData, error);
    return r.Place(transform(), {Record::kTileCentre, Record::kTileCentre});
}

} // namespace QV
