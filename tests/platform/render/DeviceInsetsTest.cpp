#include <gtest/gtest.h>

#include "platform/render/DeviceInsets.hpp"

// A phone's notch and rounded corners cover the window's edges; the bars
// around the letterboxed picture already absorb part of them, and only the
// rest is taken from the picture's safe area.
TEST(DeviceInsets, TheSafeAreaLosesWhatTheBarsDoNotAbsorb)
{
    // A 2532 x 1170 window with a 1920 x 1080 picture: bars of 306 at the sides, 45 above and below.
    const Letterbox box{.x = 306, .y = 45, .w = 1920, .h = 1080, .scale = 4, .logicalW = 480, .logicalH = 270};
    struct Case {
        const char* what;
        DeviceInsets::Edges edges;
        SafeAreaRect expected;
    };
    const Case cases[] = {
        {"a notch inside the side bar", {.left = 141, .right = 141}, {0, 0, 1920, 1080}},
        {"a notch reaching past the bar", {.left = 400}, {94, 0, 1826, 1080}},
        {"both sides and the home bar", {.left = 400, .right = 350, .bottom = 100}, {94, 55, 1782, 1025}},
        {"a top edge past the top bar", {.top = 60}, {0, 0, 1920, 1065}},
    };
    for (const Case& c : cases) {
        const auto area = DeviceInsets::SafeArea(box, c.edges);
        ASSERT_TRUE(area) << c.what;
        EXPECT_EQ(*area, c.expected) << c.what << ": " << area->x << ' ' << area->y << ' ' << area->width << ' '
                                     << area->height;
    }
    EXPECT_FALSE(DeviceInsets::SafeArea(box, {})) << "no insets: the screen's own safe area stays";
}
