/*
 * Checks the rules for rebinding controls, their JSON form and their path through an input script.
 * Bind puts a control into one slot of an action and settles the conflict with whichever action of
 * the same group held it; Controls reads the slots back in order, and ActionsFor goes the other
 * way, from a control to the actions it presses. Each test starts from a new KeyBindings, which
 * holds the defaults, so the expected lists depend on the default bindings. The script test goes
 * on from text to events and through an Input for one frame.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/input/Input.hpp"
#include "platform/input/InputScript.hpp"
#include "platform/input/KeyBindings.hpp"

namespace {
using Device = KeyBindings::Device;
using Controls = std::vector<std::string>;
} // namespace

// A control taken from another action of the same group is swapped, never
// bound twice; across groups (play and menus) it may press one of each.
TEST(KeyBindingsTest, RebindingSwapsAControlTakenByAnotherAction)
{
    // wantMine and wantOther are the full lists in slot order, so a control that lands in the
    // wrong slot fails as well as one that is lost.
    struct Case {
        const char* what;
        Key action;
        Device device;
        size_t slot;
        std::string control;
        Controls wantMine;
        Key other;
        Controls wantOther;
    };
    // In the first case jump holds Space, Up, W and shoot holds X first. Putting X into jump's
    // slot 0 pushes Space out, and Space goes to the slot X came from. In the last case slot 1 of
    // Back is empty, so there is nothing to push out: Return leaves Confirm, which keeps Keypad
    // Enter. The Space case changes no other action, because Confirm belongs to the menu group and
    // jump to play.
    const Case cases[] = {
        {"jump takes shoot's X, shoot gets Space", Key::Up, Device::Keyboard, 0, "X", {"X", "Up", "W"}, Key::Shoot,
         {"Space", "Left Ctrl", "Right Ctrl"}},
        {"a second slot swaps the same way", Key::Left, Device::Keyboard, 1, "Right", {"Left", "Right"}, Key::Right,
         {"A", "D"}},
        {"a control of the action's own other slot trades places", Key::Pause, Device::Keyboard, 0, "P",
         {"P", "Escape"}, Key::Shoot, {"X", "Left Ctrl", "Right Ctrl"}},
        {"gamepad: pause takes X from shoot, shoot gets Start", Key::Pause, Device::Gamepad, 0,
         "x", {"x"}, Key::Shoot, {"start"}},
        {"a menu action may share a play action's control", Key::Confirm, Device::Keyboard, 0, "Space",
         {"Space", "Keypad Enter"}, Key::Up, {"Space", "Up", "W"}},
        {"an empty slot takes the control, the other action just loses it", Key::Back, Device::Keyboard, 1, "Return",
         {"Backspace", "Return"}, Key::Confirm, {"Keypad Enter"}},
    };
    for (const Case& c : cases) {
        KeyBindings b;
        b.Bind(c.action, c.device, c.slot, c.control);
        EXPECT_EQ(b.Controls(c.action, c.device), c.wantMine) << c.what;
        EXPECT_EQ(b.Controls(c.other, c.device), c.wantOther) << c.what;
        // Looks past the two actions of the case: the first control of each action is turned back
        // into the actions it presses, to find a double binding left anywhere else.
        for (Key k : KeyBindings::Actions()) {
            auto pressed = b.ActionsFor(c.device, b.Controls(k, c.device).empty() ? "" : b.Controls(k, c.device)[0]);
            int play = 0, menu = 0;
            // Confirm and Back make up the menu group here, and the other actions count as play.
            // One of each may share a control, but not two of one group.
            for (Key p : pressed) (p == Key::Confirm || p == Key::Back ? menu : play)++;
            EXPECT_LE(play, 1) << c.what << ": a control presses two play actions";
            EXPECT_LE(menu, 1) << c.what << ": a control presses two menu actions";
        }
    }
}

TEST(KeyBindingsTest, AnActionsOnlyControlIsNotTakenWithNothingInExchange)
{
    KeyBindings b;
    b.Bind(Key::Confirm, Device::Gamepad, 1, "b"); // confirm has no second gamepad button: nothing to give back
    // The bind above is refused as a whole: Back would be left without a button, so both actions
    // keep what they had.
    EXPECT_EQ(b.Controls(Key::Back, Device::Gamepad), Controls{"b"});
    EXPECT_EQ(b.Controls(Key::Confirm, Device::Gamepad), Controls{"a"});
    b.Bind(Key::Confirm, Device::Gamepad, 0, "b"); // a swap is fine
    // Now slot 0 of Confirm holds "a", so there is something to give, and Back ends up with one
    // button again.
    EXPECT_EQ(b.Controls(Key::Back, Device::Gamepad), Controls{"a"});
    EXPECT_EQ(b.Controls(Key::Confirm, Device::Gamepad), Controls{"b"});
}

TEST(KeyBindingsTest, ResetGivesTheDefaultsBack)
{
    KeyBindings b;
    b.Bind(Key::Up, Device::Keyboard, 0, "J");
    b.Bind(Key::Shoot, Device::Gamepad, 0, "y");
    EXPECT_FALSE(b == KeyBindings());
    b.ResetToDefaults();
    EXPECT_TRUE(b == KeyBindings());
    // By default "a" presses one play action and one menu action; the comparison also fixes their
    // order.
    EXPECT_EQ(b.ActionsFor(Device::Gamepad, "a"), (std::vector<Key>{Key::Up, Key::Confirm}));
}

TEST(KeyBindingsTest, JsonRoundTripsAndRefusesAControlBoundTwiceInAGroup)
{
    KeyBindings b;
    b.Bind(Key::Up, Device::Keyboard, 0, "J");
    KeyBindings read;
    std::string error;
    ASSERT_TRUE(read.FromJson(b.ToJson(), error)) << error;
    EXPECT_TRUE(read == b);

    nlohmann::json twice = b.ToJson();
    // Up already holds J in the play group after the Bind above, so giving it to left as well
    // makes the conflict. It is written into the JSON by hand because Bind would have swapped.
    twice["keyboard"]["left"] = {"J"};
    KeyBindings kept;
    EXPECT_FALSE(kept.FromJson(twice, error));
    EXPECT_NE(error.find("'J' bound to both"), std::string::npos) << error;
    EXPECT_TRUE(kept == KeyBindings()) << "a refused file changes nothing";

    // In order: an unknown action, a text where a list belongs, a number as a control, a list
    // instead of an object at the top, and one list too long for each device.
    for (const char* bad : {R"({"keyboard": {"fly": ["F"]}})", R"({"keyboard": {"jump": "Space"}})",
                            R"({"gamepad": {"jump": [3]}})", R"([1, 2])",
                            // more than the options screen has columns for: a binding nobody could see
                            R"({"keyboard": {"jump": ["Space", "Up", "W", "J"]}})",
                            R"({"gamepad": {"jump": ["a", "dpup", "y"]}})"}) {
        EXPECT_FALSE(kept.FromJson(nlohmann::json::parse(bad), error)) << bad;
        EXPECT_NE(error.find("bindings"), std::string::npos) << error;
    }
}

// The "press a key" answer is an input event, so a recording replays it too.
TEST(KeyBindingsTest, ControlEventsAndTheOptionsLineRoundTripThroughAScript)
{
    InputEvent e;
    e.type = InputEvent::Type::ControlDown;
    e.device = InputDevice::Keyboard;
    e.control = "Left Ctrl";
    // The options line comes first and the event follows with its frame number, 3. "Left Ctrl" has
    // a space in it, so the parser has to keep both words as one control.
    const std::string text = InputScript::FormatOptions({{"game-speed", "50"}, {"jump-buffer", "on"}}) + "\n" +
                             InputScript::Format(3, e) + "\n";
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.Parse(text, "t.txt", error)) << error;
    EXPECT_EQ(script.options().at("game-speed"), "50");
    EXPECT_EQ(script.options().at("jump-buffer"), "on");
    ASSERT_EQ(script.entries().size(), 1u);
    EXPECT_EQ(script.entries()[0].event.control, "Left Ctrl");

    Input input;
    // The frame asked for has to be the 3 the event was written with. Feeding only hands the event
    // over; it shows in ControlEvents after BeginFrame.
    script.Feed(input, 3);
    input.BeginFrame();
    ASSERT_EQ(Input::ControlEvents().size(), 1u);
    EXPECT_EQ(Input::ControlEvents()[0].control, "Left Ctrl");
    EXPECT_EQ(Input::LastDevice(), InputDevice::Keyboard);

    EXPECT_FALSE(script.Parse("options speed\n", "t.txt", error));
    EXPECT_EQ(error, "t.txt:1: expected name=value, not 'speed'");
    // Two lines that must not parse: a device that is not known, and a known device with no
    // control after it.
    EXPECT_FALSE(script.Parse("4 control-down mouse Left\n", "t.txt", error));
    EXPECT_FALSE(script.Parse("4 control-down gamepad\n", "t.txt", error));
}

// Every control an action has fits a column of the options screen: a bind
// past the last column is refused, and a swap lands in a column on view.
TEST(KeyBindingsTest, NoActionEverHoldsMoreControlsThanTheColumnsShow)
{
    KeyBindings b;
    for (Key action : KeyBindings::Actions())
        for (Device d : {Device::Keyboard, Device::Gamepad})
            EXPECT_LE(b.Controls(action, d).size(), KeyBindings::MaxControls(d)) << KeyBindings::ActionName(action);
    // Slots count from 0, so kMaxKeys is the first one past the last column. Back has free
    // columns, yet Q must not slide into one of them; the bind is dropped.
    b.Bind(Key::Back, Device::Keyboard, KeyBindings::kMaxKeys, "Q");
    b.Bind(Key::Back, Device::Gamepad, KeyBindings::kMaxButtons, "y");
    EXPECT_EQ(b.Controls(Key::Back, Device::Keyboard), std::vector<std::string>{"Backspace"});
    EXPECT_EQ(b.Controls(Key::Back, Device::Gamepad), std::vector<std::string>{"b"});
    // Left holds the key "Left" in slot 0 and Up holds W in slot 2. The swap puts "Left" into that
    // slot 2, so Up still has three keys.
    b.Bind(Key::Left, Device::Keyboard, 0, "W");
    EXPECT_EQ(b.Controls(Key::Up, Device::Keyboard), (std::vector<std::string>{"Space", "Up", "Left"}))
        << "JUMP takes Left in the slot W had, its third column";
}
