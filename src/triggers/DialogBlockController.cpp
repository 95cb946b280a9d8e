#include "triggers/DialogBlockController.hpp"

#include <algorithm>

#include "platform/core/SceneObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace QV {

void DialogBlockController::Fields(FieldVisitor& v)
{
    v("dialogBox", dialogBox);
    v("msg", msg);
    v("startHeight", startHeight);
    v("endHeight", endHeight);
    v("animationDuration", animationDuration);
    v("showDuration", showDuration);
    v("spiked", spiked);
    v("spikedSprite", spikedSprite);
    v("showing", showing);
    v("render", render);
}

void DialogBlockController::Start() { render = gameObject().GetComponent<SpriteRenderer>(); }

void DialogBlockController::OnDisable()
{
    if (!showing) return;
    showing = false;
    if (dialogBox) dialogBox->SetEnabled(false);
    if (msg) msg->SetEnabled(false);
    Time::Resume(this);
}

void DialogBlockController::ShowDialogBox(bool)
{
    if (showing) return;
    showing = true;
    if (dialogBox) dialogBox->SetEnabled(true);
    StartSequence("AnimateDialogBox", AnimateDialogBox());
}

void DialogBlockController::ShowSpikes()
{
    if (render) render->sprite = spikedSprite;
}

Sequence DialogBlockController::AnimateDialogBox()
{
    // Held rather than set to 0 and put back: a pause that comes or goes
    // while the box is open keeps its own hold on the clock.
    Time::Stop(this);
    co_await AnimateHeight(startHeight, endHeight);
    if (msg) msg->SetEnabled(true);
    co_await WaitRealtime(showDuration);
    if (msg) msg->SetEnabled(false);
    co_await AnimateHeight(endHeight, startHeight);
    showing = false;
    if (dialogBox) dialogBox->SetEnabled(false);
    Time::Resume(this);
    co_await NextFrame();
}

// The last height set is that of the last frame within the duration, so the
// box may stop just short of `to`.
Sequence DialogBlockController::AnimateHeight(float from, float to)
{
    float t = 0;
    while (animationDuration > 0 && t / animationDuration <= 1) {
        SetBoxHeight(from + (to - from) * std::min(t / animationDuration, 1.f));
        t += Time::unscaledDeltaTime();
        co_await NextFrame();
    }
}

void DialogBlockController::SetBoxHeight(float height)
{
    if (dialogBox) dialogBox->tiledSize.y = height;
}

} // namespace QV
