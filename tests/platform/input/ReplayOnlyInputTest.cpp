#include <gtest/gtest.h>

#include "platform/core/Engine.hpp"
#include "platform/input/Input.hpp"

namespace {
InputEvent KeyEvent(InputEvent::Type type, Key k)
{
    InputEvent e;
    e.type = type;
    e.key = k;
    return e;
}
} // namespace

// While a replay drives the player, live movement keys are dropped; menu
// keys still come through, and switching it off lets go of the replay's keys.
TEST(ReplayOnlyInputTest, LiveMovementKeysWaitWhileAReplayDrivesThePlayer)
{
    Engine engine;
    Input& input = engine.AddSystem<Input>();
    input.SetReplayOnly(true);
    input.Queue(KeyEvent(InputEvent::Type::KeyDown, Key::Left));
    input.Queue(KeyEvent(InputEvent::Type::KeyDown, Key::Back));
    input.QueueReplay(KeyEvent(InputEvent::Type::KeyDown, Key::Right));
    engine.Frame(1 / 60.f);
    EXPECT_FALSE(Input::GetKey(Key::Left));
    EXPECT_TRUE(Input::GetKeyDown(Key::Back));
    EXPECT_TRUE(Input::GetKey(Key::Right));
    // A live release cannot end the replay's hold either.
    input.Queue(KeyEvent(InputEvent::Type::KeyUp, Key::Right));
    engine.Frame(1 / 60.f);
    EXPECT_TRUE(Input::GetKey(Key::Right));

    input.SetReplayOnly(false);
    engine.Frame(1 / 60.f);
    EXPECT_FALSE(Input::GetKey(Key::Right));
    EXPECT_TRUE(Input::GetKeyUp(Key::Right));
    input.Queue(KeyEvent(InputEvent::Type::KeyDown, Key::Left));
    engine.Frame(1 / 60.f);
    EXPECT_TRUE(Input::GetKey(Key::Left));
}
