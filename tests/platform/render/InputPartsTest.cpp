// The pieces of the window's input handling that need no display.
#include <gtest/gtest.h>

#include "platform/render/KeyHolders.hpp"
#include "platform/render/Letterbox.hpp"
#include "platform/render/StickAxis.hpp"
#include "platform/render/TouchSlots.hpp"

TEST(Letterbox, LargestWholeScaleCentredElseFractional)
{
    // In the 1280x720 case both ratios are 2.67, so the scale is 2 and the spare 320 and 180 are
    // split into margins of 160 and 90. At 240x270 not even 1 fits, so the scale drops to 0.5. Odd
    // leftovers round down: 135 spare rows give y = 67.
    struct Case {
        int outW, outH;
        float scale;
        int x, y, w, h;
    } cases[] = {
        {480, 270, 1, 0, 0, 480, 270},     {1920, 1080, 4, 0, 0, 1920, 1080}, {1280, 720, 2, 160, 90, 960, 540},
        {1000, 2000, 2, 20, 730, 960, 540}, {240, 270, 0.5f, 0, 67, 240, 135}, {1439, 810, 2, 239, 135, 960, 540},
    };
    for (const auto& c : cases) {
        Letterbox b = Letterbox::Fit(c.outW, c.outH, 480, 270);
        EXPECT_FLOAT_EQ(b.scale, c.scale) << c.outW << "x" << c.outH;
        EXPECT_EQ(b.x, c.x) << c.outW << "x" << c.outH;
        EXPECT_EQ(b.y, c.y) << c.outW << "x" << c.outH;
        EXPECT_EQ(b.w, c.w) << c.outW << "x" << c.outH;
        EXPECT_EQ(b.h, c.h) << c.outW << "x" << c.outH;
    }
}

TEST(Letterbox, OutputPositionsMapToLogicalAndClampInside)
{
    Letterbox b = Letterbox::Fit(1280, 720, 480, 270);
    EXPECT_EQ(b.ToLogical(160, 90), Vector2(0, 0));
    // Two and six output pixels in from the picture's corner, divided by the scale of 2.
    EXPECT_EQ(b.ToLogical(162, 96), Vector2(1, 3));
    Vector2 bar = b.ToLogical(5, 700); // in the black bar, below and left
    EXPECT_EQ(bar.x, 0);
    // Unclamped this would be (700 - 90) / 2 = 305. The result has to stay below 270 so that it
    // still falls in the last row.
    EXPECT_LT(bar.y, 270);
    EXPECT_GT(bar.y, 269.9f);
}

TEST(StickAxis, DeadZoneAndHysteresisGiveOneEventPerPush)
{
    using D = StickAxis::Direction;
    StickAxis axis;
    // The steps share one axis and depend on their order: 0.45 reports nothing both before and
    // after a push, but 0.55 is quiet only because the direction is already held.
    struct Step {
        float value;
        D released, pressed;
    } steps[] = {
        {0.2f, D::None, D::None},      // resting in the dead zone
        {0.45f, D::None, D::None},     // not far enough yet
        {0.6f, D::None, D::Positive},  // pushed
        {0.4f, D::None, D::None},      // wobbling between the thresholds keeps it held
        {0.55f, D::None, D::None},     //
        {0.2f, D::Positive, D::None},  // let go
        {0.45f, D::None, D::None},     // no re-press below the press threshold
        {-0.7f, D::None, D::Negative}, // straight to the other side
        {0.8f, D::Negative, D::Positive},
    };
    for (const auto& s : steps) {
        StickAxis::Change c = axis.Update(s.value);
        EXPECT_EQ(c.released, s.released) << s.value;
        EXPECT_EQ(c.pressed, s.pressed) << s.value;
    }
}

TEST(KeyHolders, KeyStaysDownWhileAnyControlHoldsIt)
{
    KeyHolders keys;
    // Press returns true only when the key goes from up to down, and Release only when its last
    // holder lets go.
    EXPECT_TRUE(keys.Press(Key::Left, 0, 80));   // arrow left
    EXPECT_FALSE(keys.Press(Key::Left, 0, 4));   // A as well: already down
    EXPECT_FALSE(keys.Press(Key::Left, 0, 80));  // repeated press of the same control
    EXPECT_FALSE(keys.Release(Key::Left, 0, 80));
    EXPECT_TRUE(keys.IsDown(Key::Left));
    // True here shows that the repeated press did not count as a second hold.
    EXPECT_TRUE(keys.Release(Key::Left, 0, 4));
    EXPECT_FALSE(keys.Release(Key::Left, 0, 4)); // never-held release changes nothing
    EXPECT_FALSE(keys.IsDown(Key::Left));
    EXPECT_FALSE(keys.Press(Key::None, 0, 1));
}

TEST(KeyHolders, UnpluggingADeviceReleasesOnlyWhatNothingElseHolds)
{
    KeyHolders keys;
    keys.Press(Key::Right, 1, 14);
    keys.Press(Key::Up, 1, 0);
    // Same device and control as Up, so one control can hold two keys.
    keys.Press(Key::Confirm, 1, 0);
    keys.Press(Key::Up, 0, 44); // keyboard space
    std::vector<Key> released = keys.ReleaseDevice(1);
    // Sorted so that the check does not depend on the order in which the keys are returned.
    std::sort(released.begin(), released.end());
    EXPECT_EQ(released, (std::vector<Key>{Key::Right, Key::Confirm}));
    EXPECT_TRUE(keys.IsDown(Key::Up));
}

TEST(TouchSlots, FingersGetTheLowestFreeIdFromOne)
{
    TouchSlots slots;
    EXPECT_EQ(slots.Acquire(9001), 1);
    EXPECT_EQ(slots.Acquire(42), 2);
    // A finger that is already known keeps its id.
    EXPECT_EQ(slots.Acquire(9001), 1);
    EXPECT_EQ(slots.Release(9001), 1);
    EXPECT_EQ(slots.Find(9001), 0);
    EXPECT_EQ(slots.Acquire(7), 1);
    // Id 2 still belongs to finger 42, so the next free one is 3.
    EXPECT_EQ(slots.Acquire(8), 3);
    // Ids start at 1, which leaves 0 to mean that the finger has none.
    EXPECT_EQ(slots.Release(12345), 0);
}
