/*
 * Checks that input events written as script text come back unchanged, and that bad text or an
 * unsuitable path is refused with a message saying where. The first test formats a list of events,
 * parses the text and compares entry by entry. The others give broken lines to Parse and
 * unsuitable paths to Load, both of which answer with a bool and an error string.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <string>
#include <vector>

#include "platform/input/InputScript.hpp"

TEST(InputScriptTest, FormattedEventsReadBackTheSameInFrameOrder)
{
    std::vector<InputScript::Entry> events;
    auto add = [&](long long frame, InputEvent::Type type, Key key, int pointer, Vector2 at) {
        InputEvent e;
        e.type = type;
        e.key = key;
        e.pointerId = pointer;
        e.position = at;
        // A pointer of -1 marks an event without one; it keeps the default device, and its id and
        // position are not compared below.
        if (pointer >= 0) e.device = InputDevice::Touch;
        events.push_back({frame, e});
    };
    add(3, InputEvent::Type::KeyDown, Key::Confirm, -1, {});
    add(9, InputEvent::Type::KeyUp, Key::Confirm, -1, {});
    add(12, InputEvent::Type::PointerDown, Key::None, 2, {420, 250});
    add(13, InputEvent::Type::PointerMove, Key::None, 2, {400.5f, 250});
    add(14, InputEvent::Type::PointerUp, Key::None, 2, {400.5f, 251});
    // The comparison below is exact, and a float can need nine significant decimal digits to read
    // back as the same value.
    add(15, InputEvent::Type::PointerMove, Key::None, 0, {333.33334f, 0.123456789f}); // every digit kept
    add(20, InputEvent::Type::FocusLost, Key::None, -1, {});
    add(21, InputEvent::Type::GamepadRemoved, Key::None, -1, {});

    // Written out of order, with a comment and a blank line.
    std::string text = "# recorded\n\n";
    // Frame 21 is written first and frame 3 last, so the parser has to sort by frame for the
    // entries to match events index by index.
    for (auto it = events.rbegin(); it != events.rend(); ++it) text += InputScript::Format(it->frame, it->event) + "\n";

    InputScript script;
    std::string error;
    ASSERT_TRUE(script.Parse(text, "rec.txt", error)) << error;
    // An ASSERT, because the loop indexes both lists by the same i.
    ASSERT_EQ(script.entries().size(), events.size());
    for (size_t i = 0; i < events.size(); ++i) {
        const InputScript::Entry& got = script.entries()[i];
        const InputEvent& want = events[i].event;
        EXPECT_EQ(got.frame, events[i].frame);
        EXPECT_EQ(got.event.type, want.type) << i;
        EXPECT_EQ(got.event.key, want.key) << i;
        EXPECT_EQ(got.event.device, want.device) << i;
        if (want.device == InputDevice::Touch) {
            EXPECT_EQ(got.event.pointerId, want.pointerId) << i;
            EXPECT_EQ(got.event.position, want.position) << i;
        }
    }
}

TEST(InputScriptTest, ABadLineNamesTheFileTheLineAndTheProblem)
{
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"5 down Up\nsoon down Up\n", "in.txt:2: expected a frame number"},
        {"0 down Up\n", "in.txt:1: frame numbers start at 1"},
        {"4\n", "in.txt:1: expected an event after the frame number"},
        {"4 jump\n", "in.txt:1: unknown event 'jump'"},
        {"4 down Jump\n", "in.txt:1: unknown key 'Jump'"},
        {"4 down\n", "in.txt:1: unknown key ''"},
        {"4 pointer-down 0 10\n", "in.txt:1: expected pointer id, x and y"},
        {"4 up Up now\n", "in.txt:1: unexpected 'now'"},
    };
    for (const Case& c : cases) {
        InputScript script;
        std::string error;
        EXPECT_FALSE(script.Parse(c.text, "in.txt", error)) << c.text;
        EXPECT_EQ(error, c.error);
        EXPECT_TRUE(script.entries().empty()) << "a failed script keeps no events";
    }
}

TEST(InputScriptTest, OnlyARegularFileIsReadAsAScript)
{
    const std::string folder = std::filesystem::temp_directory_path().string();
    // The folder exists but is no file, /dev/zero never ends, and the last path is missing.
    // Reading the device to its end would never return, so its kind has to be checked before its
    // contents are read.
    for (const std::string& path : {folder, std::string("/dev/zero"), folder + "/no-such-script.txt"}) {
        InputScript script;
        std::string error;
        EXPECT_FALSE(script.Load(path, error)) << path;
        // rfind with position 0 can match only at the start, so this tests the prefix and leaves
        // the rest of the message open.
        EXPECT_EQ(error.rfind(path + ": ", 0), 0u) << error;
    }
}
