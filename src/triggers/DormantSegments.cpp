#include "triggers/DormantSegments.hpp"

#include <algorithm>

#include "platform/core/SceneObject.hpp"

namespace Snarewood {

void DormantSegments::Track(SceneObject& root)
{
    Segment segment;
    segment.root = Ref<SceneObject>(&root);
    segment.left = segment.right = root.transform().position().x;
    Extend(root, segment);
    segments_.push_back(segment);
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
    const float wake = wakeMargin * viewWidth;
    const float sleep = sleepMargin * viewWidth;
    for (Segment& s : segments_) {
        // The root is looked at only when the segment changes: most stay as they are.
        const float gap = std::max(s.left - seenRight, seenLeft - s.right); // negative: overlapping
        const bool sleeps = !s.dormant && gap > sleep;
        const bool wakes = s.dormant && gap <= wake;
        if (!sleeps && !wakes) continue;
        SceneObject* root = s.root.get();
        // A root its level left inactive is not ours to wake later.
        if (!root || (sleeps && !root->activeSelf())) continue;
        s.dormant = sleeps;
        root->SetActive(wakes);
    }
}

bool DormantSegments::IsDormant(const SceneObject& root) const
{
    auto it = std::find_if(segments_.begin(), segments_.end(), [&](const Segment& s) { return s.root.get() == &root; });
    return it != segments_.end() && it->dormant;
}

} // namespace Snarewood
