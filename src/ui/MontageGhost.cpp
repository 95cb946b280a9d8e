/*
 * Replays one recorded attempt as a moving sprite, one sample for each call of Step. Begin has to
 * come first: it copies the attempt's facts, opens a cursor on the trajectory, adds the renderer
 * and shows the first sample. After that MontageReplay calls Step once per update until the cursor
 * runs out.
 */
#include "ui/MontageGhost.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace QV {

void MontageGhost::Fields(FieldVisitor& v)
{
    v("attempt", attempt);
    v("outcome", outcome);
    v("cause", cause);
    v("endPosition", endPosition);
    v("frame", frame);
    v("frameCount", frameCount);
    v("done", done);
}

std::string MontageGhost::OutcomeName(AttemptEnd end)
{
    switch (end) {
    case AttemptEnd::Died: return "died";
    case AttemptEnd::Finished: return "finished";
    case AttemptEnd::Left: return "left";
    case AttemptEnd::Running: break;
    }
    return "running";
}

void MontageGhost::Begin(const AttemptTrajectory& trajectory, int number, const std::vector<std::string>& looks,
                         float alpha)
{
    attempt = number;
    outcome = OutcomeName(trajectory.end);
    cause = trajectory.cause;
    endPosition = trajectory.endPosition;
    frameCount = static_cast<int>(trajectory.FrameCount());
    cursor_ = std::make_unique<AttemptTrajectory::Cursor>(trajectory);
    // Kept by pointer, not copied: the list must outlive the stepping.
    looks_ = &looks;
    SpriteRenderer& r = gameObject().AddComponent<SpriteRenderer>();
    r.sortingLayer = "Player";
    r.colour = {1, 1, 1, alpha};
    renderer_ = &r;
    Step();
}

bool MontageGhost::Step()
{
    if (done || !cursor_) return false;
    AttemptSample s;
    // The end shows one step after the last sample: of 3 samples Begin shows the first, two steps
    // the others, and the third step returns true.
    if (!cursor_->Next(s)) {
        done = true;
        gameObject().SetActive(false);
        return true;
    }
    ++frame;
    transform().SetPosition({s.position.x, s.position.y, 0});
    if (SpriteRenderer* r = renderer_.get()) {
        r->flipX = s.facingLeft;
        // An index outside the list leaves the previous picture up.
        if (s.look != shownLook_ && looks_ && s.look < looks_->size()) r->SetSprite((*looks_)[s.look]);
        shownLook_ = s.look;
    }
    return false;
}

} // namespace QV
