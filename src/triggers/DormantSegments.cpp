/*
 * Puts segments to sleep and wakes them by their horizontal gap to the seen stretch. Track records
 * a segment's extent once, so segments are expected to stay where they were laid. Refresh does a
 * full pass when the view width changes or a seen edge has moved as far as the slack found by the
 * last pass; otherwise it looks at the unsettled segments alone.
 */
#include "triggers/DormantSegments.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/SceneObject.hpp"

namespace Snarewood {

void DormantSegments::Track(SceneObject& root)
{
    Segment segment;
    segment.root = Ref<SceneObject>(&root);
    segment.left = segment.right = root.transform().position().x;
    Extend(root, segment);
    segments_.push_back(segment);
    slack_ = -1; // a new segment: look at them all again
}

void DormantSegments::Extend(const SceneObject& obj, Segment& segment)
{
    const float x = obj.transform().position().x;
    segment.left = std::min(segment.left, x);
    segment.right = std::max(segment.right, x);
    for (const Transform* child : obj.transform().children()) Extend(child->gameObject(), segment);
}

void DormantSegments::Refresh(float seenLeft, float seenRight, float viewWidth)
{
    const bool still = viewWidth == slackView_ && std::abs(seenLeft - slackLeft_) < slack_ &&
                       std::abs(seenRight - slackRight_) < slack_;
    if (!still) {
        LookAtAll(seenLeft, seenRight, viewWidth);
        return;
    }
    // A segment that becomes settled here stays listed until the next full pass, so it is still
    // checked although the slack leaves it out.
    for (size_t i : unsettled_) Settle(segments_[i], seenLeft, seenRight, wakeMargin * viewWidth, sleepMargin * viewWidth);
}

void DormantSegments::LookAtAll(float seenLeft, float seenRight, float viewWidth)
{
    const float wake = wakeMargin * viewWidth;
    const float sleep = sleepMargin * viewWidth;
    // Kept a little short of the exact distance, so float rounding can never skip a change.
    constexpr float kRounding = 1e-3f; // units
    float slack = std::numeric_limits<float>::max();
    unsettled_.clear();
    for (size_t i = 0; i < segments_.size(); ++i) {
        Segment& s = segments_[i];
        if (!Settle(s, seenLeft, seenRight, wake, sleep)) {
            unsettled_.push_back(i);
            continue;
        }
        // How far an edge may move before this one's state could flip.
        const float toFar = std::min(sleep - (s.left - seenRight), sleep - (seenLeft - s.right));
        // With a view 10 wide and the default margins, wake is 10 and sleep 15: an awake segment
        // 12 to the right can sleep after 3 units of movement, a dormant one there can wake after
        // 2.
        const float toNear = std::max(s.left - seenRight, seenLeft - s.right) - wake;
        slack = std::min(slack, (s.dormant ? toNear : toFar) - kRounding);
    }
    slack_ = slack;
    slackLeft_ = seenLeft;
    slackRight_ = seenRight;
    slackView_ = viewWidth;
}

bool DormantSegments::Settle(Segment& s, float seenLeft, float seenRight, float wake, float sleep) const
{
    // The two terms cannot both be positive, so the larger is the distance on whichever side the
    // segment lies.
    const float gap = std::max(s.left - seenRight, seenLeft - s.right); // negative: overlapping
    const bool sleeps = !s.dormant && gap > sleep;
    const bool wakes = s.dormant && gap <= wake;
    SceneObject* root = s.root.get();
    if (!root) return false;
    // A root its level left inactive is not ours to wake later.
    if (sleeps && !root->activeSelf()) return false;
    if (sleeps || wakes) {
        // At most one of the two flags holds, so here `wakes` is the opposite of `sleeps`.
        s.dormant = sleeps;
        root->SetActive(wakes);
    }
    return true;
}

bool DormantSegments::IsDormant(const SceneObject& root) const
{
    auto it = std::find_if(segments_.begin(), segments_.end(), [&](const Segment& s) { return s.root.get() == &root; });
    return it != segments_.end() && it->dormant;
}

} // namespace Snarewood
