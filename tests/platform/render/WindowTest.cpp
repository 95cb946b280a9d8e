// Runs on SDL's dummy video driver: no real display is needed.
#include <gtest/gtest.h>

#include <cstdlib>

#include "RenderTestSupport.hpp"
#include "platform/render/FrameBuffer.hpp"
#include "platform/render/Window.hpp"

namespace {
class DriverScope {
public:
    explicit DriverScope(const char* driver)
    {
        const char* old = std::getenv("SDL_VIDEODRIVER");
        had_ = old != nullptr;
        if (had_) old_ = old;
        setenv("SDL_VIDEODRIVER", driver, 1);
    }
    ~DriverScope()
    {
        if (had_)
            setenv("SDL_VIDEODRIVER", old_.c_str(), 1);
        else
            unsetenv("SDL_VIDEODRIVER");
    }

private:
    bool had_ = false;
    std::string old_;
};
} // namespace

TEST(Window, OpensPresentsAndMapsPositionsOnTheDummyDriver)
{
    DriverScope driver("dummy");
    RenderLogCapture log;
    Window window;
    std::string error;
    ASSERT_TRUE(window.Open("Snarewood test", 960, 540, false, &error)) << error;
    EXPECT_TRUE(window.IsOpen());
    FrameBuffer frame(480, 270);
    frame.Clear(Colour{0.4f, 0.6f, 1, 1});
    window.Present(frame);
    window.Present(frame);
    std::vector<PlatformEvent> events;
    window.PollEvents(events);
    EXPECT_EQ(window.WindowToLogical(0, 0), Vector2(0, 0));
    EXPECT_EQ(window.WindowToLogical(480, 270), Vector2(240, 135));
    window.Close();
    EXPECT_FALSE(window.IsOpen());
    EXPECT_FALSE(window.HasVsync());
    window.PollEvents(events); // harmless once closed
}

TEST(Window, NoDisplayFailsWithAReason)
{
    DriverScope driver("no-such-display");
    RenderLogCapture log;
    Window window;
    std::string error;
    EXPECT_FALSE(window.Open("Snarewood test", 960, 540, false, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(window.IsOpen());
    EXPECT_FALSE(log.errors.empty());
}
