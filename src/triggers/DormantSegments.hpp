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
    // The old rule for one segment; false when it cannot change yet (no root,
    // or a root its level left inactive).
    bool Settle(Segment& s, float seenLeft, float seenRight, float wake, float sleep) const;
    void LookAtAll(float seenLeft, float seenRight, float viewWidth);

    std::vector<Segment> segments_;
    // Most frames no segment is near its margin: after a look at them all,
    // the seen edges may move this far (units) before one could change.
    float slack_ = -1;
    float slackLeft_ = 0, slackRight_ = 0, slackView_ = 0; // the edges and view width it was taken at
    std::vector<size_t> unsettled_; // segments the rule could not apply to: looked at every frame
};

} // namespace Snarewood
