/*
 * Checks how a UIRect turns anchors, pivot, position and size into a pixel box. The first test
 * feeds a table of parent areas straight to Resolve; the second builds an object tree and lets
 * screenRect find the parent area itself.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/UIRect.hpp"

namespace {
struct RectCase {
    const char* what;
    Vector2 anchorMin, anchorMax, pivot, position, size;
    ScreenRect parent;
    ScreenRect want;
};

// Along each axis the length is the anchor span plus size, and the pivot point sits at position
// from the same fraction of the span. For the stretched case the width is 480 - 20 = 460 and the
// left edge 240 - 0.5 * 460 = 10.
const RectCase kCases[] = {
    {"top-left box", {0, 0}, {0, 0}, {0, 0}, {8, 6}, {40, 20}, {0, 0, 480, 270}, {8, 6, 40, 20}},
    {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {0, 0, 480, 270}, {190, 110, 100, 50}},
    {"bottom-right corner, pivot at its own corner", {1, 1}, {1, 1}, {1, 1}, {-4, -4}, {48, 48}, {0, 0, 480, 270},
     {428, 218, 48, 48}},
    {"stretched with 10 px margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {0, 0, 480, 270},
     {10, 10, 460, 250}},
    {"top strip of a parent off the origin", {0, 0}, {1, 0}, {0.5f, 0}, {0, 2}, {0, 16}, {100, 50, 200, 100},
     {100, 52, 200, 16}},
    {"pivot moves the box, not the anchor point", {0.5f, 0}, {0.5f, 0}, {1, 0}, {0, 0}, {30, 10}, {0, 0, 100, 100},
     {20, 0, 30, 10}},
};
} // namespace

TEST(UIRectTest, ResolvesAnchorsPivotPositionAndSize)
{
    Engine engine;
    auto& obj = engine.CreateObject("r");
    auto& r = obj.AddComponent<UIRect>();
    for (const RectCase& c : kCases) {
        r.anchorMin = c.anchorMin;
        r.anchorMax = c.anchorMax;
        r.pivot = c.pivot;
        r.position = c.position;
        r.size = c.size;
        EXPECT_EQ(r.Resolve(c.parent), c.want) << c.what;
    }
}

TEST(UIRectTest, NestsInsideParentsAndObjectsWithoutARectPassTheAreaOn)
{
    Engine engine;
    auto& canvas = engine.CreateObject("canvas");
    canvas.AddComponent<Canvas>();
    auto& panel = engine.CreateObject("panel", &canvas);
    panel.AddComponent<UIRect>().SetTopLeft({100, 50}, {200, 100});
    auto& group = engine.CreateObject("group", &panel); // no rect of its own
    auto& child = engine.CreateObject("child", &group);
    auto& r = child.AddComponent<UIRect>();
    // The group passes on the panel's area, whose bottom-right corner is (300, 150). Position
    // moves that to (295, 145), and taking off the size gives (275, 135).
    r.anchorMin = r.anchorMax = r.pivot = {1, 1};
    r.position = {-5, -5};
    r.size = {20, 10};
    EXPECT_EQ(r.screenRect(), (ScreenRect{275, 135, 20, 10}));
    EXPECT_EQ(UIRect::AreaOf(group), (ScreenRect{100, 50, 200, 100}));
}
