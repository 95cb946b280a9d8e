#include <gtest/gtest.h>

#include "platform/render/WindowStartSize.hpp"

// The whole multiple of 480 x 270 a desktop's usable area holds with room
// for the title bar.
TEST(WindowStartSizeTest, TheLargestWholeMultipleThatFitsTheDesktop)
{
    struct Case {
        int usableW, usableH, scale;
    } cases[] = {
        {1920, 1080, 3}, // 1440 x 810: 4x would be the whole screen under the title bar
        {1920, 1050, 3}, // a panel takes 30 rows
        {1280, 720, 2},  {1366, 768, 2}, {2560, 1440, 5}, {3840, 2160, 7},
        {2560, 1080, 3}, // wide: the height decides
        {800, 600, 1},   {320, 200, 1}, // smaller than the picture: 1x all the same
        {0, 0, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WindowStartSize::Scale(c.usableW, c.usableH, 480, 270), c.scale) << c.usableW << "x" << c.usableH;
}
