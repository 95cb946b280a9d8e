/*
 * Checks how queued input events turn into the key, axis and focus state that is read through
 * static calls. The fixture adds an Input system to its Engine; a test queues events, steps a
 * frame to have them applied, and then reads the state. Pressed, released and focus-lost flags
 * last one frame, so the number of frames between queueing and reading matters.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.hpp"
#include "platform/input/Input.hpp"

namespace {
struct InputTest : ::testing::Test {
    Engine engine;
    Input& input = engine.AddSystem<Input>();

    // This function hides the enum of the same name inside the fixture, hence ::Key for the
    // parameter. Key::Up still works in the tests, as lookup before :: ignores functions.
    void Key(InputEvent::Type type, ::Key k, InputDevice device = InputDevice::Keyboard)
    {
        InputEvent e;
        e.type = type;
        e.key = k;
        e.device = device;
        input.Queue(e);
    }
    void Frame() { engine.Frame(1 / 60.f); }
};
} // namespace

TEST_F(InputTest, PressedAndReleasedHoldForExactlyOneFrame)
{
    Key(InputEvent::Type::KeyDown, Key::Up);
    EXPECT_FALSE(Input::GetKey(Key::Up)) << "queued events wait for the next frame";
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(Key::Up));
    EXPECT_TRUE(Input::GetKey(Key::Up));
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(Key::Up));
    EXPECT_TRUE(Input::GetKey(Key::Up));
    Key(InputEvent::Type::KeyUp, Key::Up);
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(Key::Up));
    EXPECT_FALSE(Input::GetKey(Key::Up));
    Frame();
    EXPECT_FALSE(Input::GetKeyUp(Key::Up));
}

TEST_F(InputTest, PressAndReleaseInOneFrameStillCountsAsAPress)
{
    Key(InputEvent::Type::KeyDown, Key::Up);
    Key(InputEvent::Type::KeyUp, Key::Up);
    // Both events are applied in one frame: each leaves its flag, while the held state ends as
    // released.
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(Key::Up));
    EXPECT_TRUE(Input::GetKeyUp(Key::Up));
    EXPECT_FALSE(Input::GetKey(Key::Up));
}

TEST_F(InputTest, RawAxisLeftWinsAndTheSmoothedAxisEasesTowardIt)
{
    Key(InputEvent::Type::KeyDown, Key::Right);
    Frame();
    EXPECT_EQ(Input::HorizontalRaw(), 1);
    // One frame moves the axis by the sensitivity times 1/60 s; the 30 frames after it are enough
    // to reach the limit of 1.
    EXPECT_NEAR(Input::Horizontal(), Input::kAxisSensitivity / 60.f, 1e-5);
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_FLOAT_EQ(Input::Horizontal(), 1);
    Key(InputEvent::Type::KeyDown, Key::Left);
    Frame();
    EXPECT_EQ(Input::HorizontalRaw(), -1) << "both held: left wins";
    EXPECT_LT(Input::Horizontal(), 0) << "a reversal snaps through zero";
}

TEST_F(InputTest, LosingFocusReleasesHeldKeys)
{
    Key(InputEvent::Type::KeyDown, Key::Right);
    Frame();
    InputEvent lost;
    lost.type = InputEvent::Type::FocusLost;
    // No KeyUp is queued, so the focus loss itself has to release the key and raise its one-frame
    // flag.
    input.Queue(lost);
    Frame();
    EXPECT_TRUE(Input::FocusLostThisFrame());
    EXPECT_TRUE(Input::GetKeyUp(Key::Right));
    EXPECT_FALSE(Input::GetKey(Key::Right));
    Frame();
    EXPECT_FALSE(Input::FocusLostThisFrame());
}

TEST_F(InputTest, UnpluggingTheGamepadInUseCountsAsFocusLossButNotAnIdleOne)
{
    InputEvent removed;
    removed.type = InputEvent::Type::GamepadRemoved;
    Key(InputEvent::Type::KeyDown, Key::Right, InputDevice::Keyboard);
    // The key press is queued first, so the keyboard is already the last device used when the
    // removal is handled. Below, a gamepad press comes first and the same event counts.
    input.Queue(removed);
    Frame();
    EXPECT_FALSE(Input::FocusLostThisFrame()) << "the keyboard is in use";
    Key(InputEvent::Type::KeyDown, Key::Up, InputDevice::Gamepad);
    Frame();
    EXPECT_EQ(Input::LastDevice(), InputDevice::Gamepad);
    input.Queue(removed);
    Frame();
    EXPECT_TRUE(Input::FocusLostThisFrame());
}
