#pragma once
#include <vector>

#include "platform/core/Ref.hpp"

class SceneObject;

namespace Snarewood {

// Far course segments lie dormant: the root of a segment well beyond what
// can be seen is deactivated, so its bodies leave the physics world and its
// behaviours do not update, and it is woken before it comes into view.
// A segment that has not started when it sleeps starts when it wakes.
class DormantSegments final {
public:
    float wakeMargin = 1.f;    // view widths: a segment this near the seen stretch is awake
    float sleepMargin = 1.5f;  // view widths: one farther than this sleeps (more, so it never flickers)

    // Notes a segment's stretch of x: its root and everything under it, as
    // they lie now (once the course is laid out).
    void Track(SceneObject& root);

    // `seenLeft`..`seenRight`: the world x the view shows or can still come
    // back to. Puts far segments to sleep and wakes near ones.
    void Refresh(float seenLeft, float seenRight, float viewWidth);

    bool IsDormant(const SceneObject& root) const;

private:
    struct Segment {
        Ref<SceneObject> root;
        float left = 0;  // units: world x of the segment's leftmost object
        float right = 0; // units: world x of its rightmost object
        bool dormant = false;
    };
    static void Extend(const SceneObject& obj, Segment& segment);

    std::vector<Segment> segments_;
};

} // namespace Snarewood
