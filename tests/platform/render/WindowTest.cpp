// Runs on SDL's dummy video driver: no real display is needed.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "support/LogCapture.hpp"
#include "platform/render/FrameBuffer.hpp"
#include "platform/render/Window.hpp"

namespace {
// Sets SDL's video driver variable for as long as the object lives, then restores it. SDL reads
// the variable when its video part starts, so the scope must exist before a window is opened.
class DriverScope {
public:
    explicit DriverScope(const char* driver)
    {
        const char* old = std::getenv("SDL_VIDEODRIVER");
        had_ = old != nullptr;
        // Copied into a string because the pointer from getenv may no longer be valid once setenv
        // runs. The separate flag tells a variable that was not set from one set to an empty text.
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

// A window on the dummy driver fed with made-up SDL events.
class WindowEventsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(window.Open("Snarewood test", 960, 540, false, error)) << error;
        // A 480 x 270 picture in a 960 x 540 window makes two window pixels per logical pixel, the
        // ratio behind the positions expected below.
        FrameBuffer frame(480, 270);
        window.Present(frame);
        // Opening a window queues events of its own. They are read and dropped here so that each
        // test counts only what it pushes.
        std::vector<PlatformEvent> startup;
        window.PollEvents(startup);
    }
    void Key(Uint32 type, SDL_Scancode code, bool repeat = false)
    {
        // Zeroed first, so fields a test does not set have a known value. SDL copies the event
        // into its queue, so a local is enough.
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = code;
        e.key.repeat = repeat;
        SDL_PushEvent(&e);
    }
    // Positions are in window pixels. The last argument names the device; SDL_TOUCH_MOUSEID there
    // marks a mouse event that SDL made from a touch.
    void Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0)
    {
        SDL_Event e{};
        e.type = type;
        e.button.x = x;
        e.button.y = y;
        e.button.button = button;
        e.button.which = which;
        SDL_PushEvent(&e);
    }
    // SDL gives finger positions as fractions of the window from 0 to 1, not as pixels.
    void Finger(Uint32 type, SDL_FingerID id, float x, float y)
    {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    }
    std::vector<PlatformEvent> Poll()
    {
        std::vector<PlatformEvent> out;
        window.PollEvents(out);
        return out;
    }

    // Members are built in this order and destroyed in reverse, so the driver is chosen before the
    // window exists, and the window goes away while the log is still captured and the driver still
    // set.
    DriverScope driver{"dummy"};
    LogCapture log;
    Window window;
};
} // namespace

TEST_F(WindowEventsTest, KeysMapToGameKeysWithOnePressPerKey)
{
    // The fixture's helper Key hides the enum of the same name, so the field type needs ::Key.
    // Key::Left still works, because a name before :: is looked up only among types and
    // namespaces.
    struct Case {
        SDL_Scancode code;
        ::Key key;
    } cases[] = {{SDL_SCANCODE_LEFT, Key::Left},     {SDL_SCANCODE_A, Key::Left},       {SDL_SCANCODE_D, Key::Right},
                 {SDL_SCANCODE_SPACE, Key::Up},      {SDL_SCANCODE_W, Key::Up},         {SDL_SCANCODE_S, Key::Down},
                 {SDL_SCANCODE_X, Key::Shoot},       {SDL_SCANCODE_LCTRL, Key::Shoot},  {SDL_SCANCODE_P, Key::Pause},
                 {SDL_SCANCODE_ESCAPE, Key::Pause},  {SDL_SCANCODE_RETURN, Key::Confirm},
                 {SDL_SCANCODE_BACKSPACE, Key::Back}};
    for (const auto& c : cases) {
        Key(SDL_KEYDOWN, c.code);
        // Three events go in and two must come out.
        Key(SDL_KEYDOWN, c.code, true); // auto-repeat is not a new press
        Key(SDL_KEYUP, c.code);
        auto events = Poll();
        ASSERT_EQ(events.size(), 2u) << SDL_GetScancodeName(c.code);
        EXPECT_EQ(events[0].type, PlatformEvent::Type::KeyDown);
        EXPECT_EQ(events[0].key, c.key) << SDL_GetScancodeName(c.code);
        EXPECT_EQ(events[1].type, PlatformEvent::Type::KeyUp);
    }
    // A key with no game meaning produces no event at all.
    Key(SDL_KEYDOWN, SDL_SCANCODE_F7);
    EXPECT_TRUE(Poll().empty());
}

TEST_F(WindowEventsTest, TwoKeysForOneGameKeyReleaseOnlyWhenBothAreUp)
{
    Key(SDL_KEYDOWN, SDL_SCANCODE_LEFT);
    Key(SDL_KEYDOWN, SDL_SCANCODE_A);
    Key(SDL_KEYUP, SDL_SCANCODE_LEFT);
    // Only the first press gets through: the second key adds nothing to a game key already down,
    // and letting go of the first leaves A holding it.
    ASSERT_EQ(Poll().size(), 1u);
    Key(SDL_KEYUP, SDL_SCANCODE_A);
    auto events = Poll();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, PlatformEvent::Type::KeyUp);
}

TEST_F(WindowEventsTest, MouseAndFingersBecomeLogicalPointers)
{
    // The mouse is pointer 0, and (480, 270) halves to (240, 135).
    Mouse(SDL_MOUSEBUTTONDOWN, 480, 270);
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT);
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID); // a touch echoed as a mouse
    // Fingers get small ids in order of arrival, so 777 becomes 1 and 778 becomes 2, and the id
    // stays the same through move and lift. 0.25 of 480 is 120.
    Finger(SDL_FINGERDOWN, 777, 0.25f, 0.5f);
    // The far corner would map to exactly (480, 270), one step outside the picture. The checks
    // below want it within 0.01 of that but still less, so it must be pulled just inside.
    Finger(SDL_FINGERDOWN, 778, 1.0f, 1.0f);
    Finger(SDL_FINGERMOTION, 777, 0.5f, 0.5f);
    Finger(SDL_FINGERUP, 777, 0.5f, 0.5f);
    Mouse(SDL_MOUSEBUTTONUP, 2, 4);
    auto events = Poll();
    // Eight events were pushed; the right button and the echoed touch are dropped. The assert also
    // keeps the loop within the want table.
    ASSERT_EQ(events.size(), 6u);
    using T = PlatformEvent::Type;
    struct Want {
        T type;
        int id;
        Vector2 at;
    } want[] = {{T::PointerDown, 0, {240, 135}}, {T::PointerDown, 1, {120, 135}}, {T::PointerDown, 2, {480, 270}},
                {T::PointerMove, 1, {240, 135}}, {T::PointerUp, 1, {240, 135}},   {T::PointerUp, 0, {1, 2}}};
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].type, want[i].type) << i;
        EXPECT_EQ(events[i].pointerId, want[i].id) << i;
        EXPECT_NEAR(events[i].position.x, want[i].at.x, 0.01f) << i;
        EXPECT_NEAR(events[i].position.y, want[i].at.y, 0.01f) << i;
        EXPECT_LT(events[i].position.x, 480.f);
        EXPECT_LT(events[i].position.y, 270.f);
    }
}

TEST_F(WindowEventsTest, QuitAndFocusArePassedOn)
{
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    // SDL_Event is a union, so it is cleared before being used again as another kind of event.
    e = {};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&e);
    auto events = Poll();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, PlatformEvent::Type::Quit);
    EXPECT_EQ(events[1].type, PlatformEvent::Type::FocusLost);
}

// The idle loop sleeps in WaitForInput and then polls: whatever woke it,
// or came in just after, is polled in that same frame.
TEST_F(WindowEventsTest, WhatWakesAWaitIsPolledInTheSameFrame)
{
    // With an empty queue and no time to wait, the call returns false straight away.
    EXPECT_FALSE(window.WaitForInput(0)) << "nothing is waiting";
    std::vector<PlatformEvent> none;
    EXPECT_FALSE(window.PollEvents(none));

    Key(SDL_KEYDOWN, SDL_SCANCODE_P);
    EXPECT_TRUE(window.WaitForInput(5)) << "a key is waiting: no sleep";
    auto events = Poll();
    ASSERT_EQ(events.size(), 1u) << "the wait leaves the key queued";
    EXPECT_EQ(events[0].key, Key::Pause);

    // A wait that runs out leaves SDL's end-of-poll marker queued before
    // whatever arrives next; that must not hold the key back a frame.
    EXPECT_FALSE(window.WaitForInput(0.005));
    Key(SDL_KEYUP, SDL_SCANCODE_P);
    // One poll must be enough to bring the key out.
    events = Poll();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, PlatformEvent::Type::KeyUp);
}

TEST_F(WindowEventsTest, APollSaysWhetherAnythingArrivedEvenWithoutAGameEvent)
{
    // The return value and the list say different things: these events give the game nothing to
    // handle, yet the caller still learns that something arrived.
    struct Case {
        const char* what;
        Uint32 type;
        Uint8 windowEvent;
    } cases[] = {{"the window moved", SDL_WINDOWEVENT, SDL_WINDOWEVENT_MOVED},
                 {"uncovered", SDL_WINDOWEVENT, SDL_WINDOWEVENT_EXPOSED},
                 {"the wheel", SDL_MOUSEWHEEL, 0}};
    for (const Case& c : cases) {
        SDL_Event e{};
        e.type = c.type;
        // For the wheel this writes into the same union memory, where 0 changes nothing.
        e.window.event = c.windowEvent;
        SDL_PushEvent(&e);
        std::vector<PlatformEvent> out;
        EXPECT_TRUE(window.PollEvents(out)) << c.what;
        EXPECT_TRUE(out.empty()) << c.what;
        // A second poll returns false, which shows that the first one emptied the queue.
        EXPECT_FALSE(window.PollEvents(out)) << c.what << ": nothing more";
    }
}

TEST(Window, OpensPresentsAndMapsPositionsOnTheDummyDriver)
{
    DriverScope driver("dummy");
    LogCapture log;
    Window window;
    std::string error;
    ASSERT_TRUE(window.Open("Snarewood test", 960, 540, false, error)) << error;
    EXPECT_TRUE(window.IsOpen());
    FrameBuffer frame(480, 270);
    frame.Clear(Colour{0.4f, 0.6f, 1, 1});
    window.Present(frame);
    // A second picture goes through the window as the first one left it, not as it was just after
    // opening.
    window.Present(frame);
    std::vector<PlatformEvent> events;
    window.PollEvents(events);
    // The mapping can be called directly, without any event: the origin stays put and the window's
    // middle becomes the picture's middle.
    EXPECT_EQ(window.WindowToLogical(0, 0), Vector2(0, 0));
    EXPECT_EQ(window.WindowToLogical(480, 270), Vector2(240, 135));
    window.Close();
    EXPECT_FALSE(window.IsOpen());
    EXPECT_FALSE(window.HasVsync());
    window.PollEvents(events); // harmless once closed
}

TEST(Window, NoDisplayFailsWithAReason)
{
    // SDL knows no driver of this name, so its video start fails the way it would on a machine
    // without a display.
    DriverScope driver("no-such-display");
    LogCapture log;
    Window window;
    std::string error;
    EXPECT_FALSE(window.Open("Snarewood test", 960, 540, false, error));
    // The reason has to reach both the caller's string and the log, and the window must stay
    // closed.
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(window.IsOpen());
    EXPECT_FALSE(log.Texts(Log::Level::Error).empty());
}
