#include <gtest/gtest.h>

#include "motion/InputManager.hpp"
#include "platform/core/Engine.hpp"
#include "platform/ui/UIMessage.hpp"
#include "support/LogCapture.hpp"

// A button bound to the input manager reaches it: the pressed button's
// argument is logged, and no "nobody knows this message" line appears.
TEST(InputManagerTest, AButtonBoundToItLogsWhatWasPressed)
{
    Engine engine;
    LogCapture log;
    SceneObject& manager = engine.CreateObject("InputManager");
    manager.AddComponent<QV::InputManager>();
    SceneObject& button = engine.CreateObject("JumpButton");
    engine.Frame(1 / 60.f);

    UIMessage::Send(Ref<SceneObject>(&manager), "ButtonPressed", "Jump", button);
    EXPECT_EQ(log.Count(Log::Level::Info, "Jump"), 1);
    EXPECT_EQ(log.Count(Log::Level::Warning, "ButtonPressed"), 0);
    EXPECT_EQ(log.Count(Log::Level::Error, "ButtonPressed"), 0);

    UIMessage::Send(Ref<SceneObject>(&manager), "Fire", "", button);
    EXPECT_EQ(log.Count(Log::Level::Info, "Fire"), 0) << "only ButtonPressed is its message";
}
