/*
 * Keeps one table of control names per device, with a row for each Key, and edits, searches, saves
 * and loads them. Defaults() is the base: its rows fill new tables, and its order and names drive
 * Actions(), ActionName and the JSON keys. Bind and FromJson both keep two actions of one group
 * from sharing a control, and both leave the tables as they were when they refuse. The tables hold
 * SDL names; DisplayName and Describe turn them into text for the player.
 */
#include "platform/input/KeyBindings.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/core/Translations.hpp"

namespace {
// Row number in a table. ResetToDefaults makes Key::Count rows, so a key without defaults, such as
// Debug, has an empty row.
size_t Index(Key k) { return static_cast<size_t>(k); }

bool IsMenuAction(Key k) { return k == Key::Confirm || k == Key::Back; }
// Up and Confirm differ here, so both may hold gamepad "a"; Up and Shoot are alike, so they may
// not share a control.
bool SameGroup(Key a, Key b) { return IsMenuAction(a) == IsMenuAction(b); }

struct Default {
    Key action;
    const char* name;
    std::vector<std::string> keyboard;
    std::vector<std::string> gamepad;
};
// A function static is built at the first call, so the list is ready even for a static initialiser
// in another file. Keep each list within MaxControls (3 keys, 2 buttons), or FromJson refuses what
// ToJson wrote.
const std::vector<Default>& Defaults()
{
    static const std::vector<Default> kDefaults = {
        {Key::Left, "left", {"Left", "A"}, {"dpleft"}},
        {Key::Right, "right", {"Right", "D"}, {"dpright"}},
        {Key::Up, "jump", {"Space", "Up", "W"}, {"a", "dpup"}},
        {Key::Down, "down", {"Down", "S"}, {"dpdown"}},
        {Key::Shoot, "shoot", {"X", "Left Ctrl", "Right Ctrl"}, {"x"}},
        {Key::Pause, "pause", {"Escape", "P"}, {"start"}},
        {Key::Confirm, "confirm", {"Return", "Keypad Enter"}, {"a"}},
        {Key::Back, "back", {"Backspace"}, {"b"}},
    };
    return kDefaults;
}

struct Pretty {
    const char* control;
    const char* shown;
};
// The tables are compile-time constants, so N_ only leaves the English text in them; DisplayName
// passes it to Tr at each call.
constexpr Pretty kPadNames[] = {{"a", "A"},
                                {"b", "B"},
                                {"x", "X"},
                                {"y", "Y"},
                                {"start", "Start"},
                                {"back", N_("Select")},
                                {"guide", "Guide"},
                                {"dpleft", N_("Pad left")},
                                {"dpright", N_("Pad right")},
                                {"dpup", N_("Pad up")},
                                {"dpdown", N_("Pad down")},
                                {"leftshoulder", "LB"},
                                {"rightshoulder", "RB"},
                                {"leftstick", "L3"},
                                {"rightstick", "R3"}};
// The keys whose names are words: shown in the game's language, short enough
// for a column of the options screen. Letters and other names stay as the
// keyboard prints them.
constexpr Pretty kKeyNames[] = {{"Space", N_("Space")},
                                {"Up", N_("Up")},
                                {"Down", N_("Down")},
                                {"Left", N_("Left")},
                                {"Right", N_("Right")},
                                {"Left Ctrl", N_("Left Ctrl")},
                                {"Right Ctrl", N_("Right Ctrl")},
                                {"Left Shift", N_("L Shift")},
                                {"Right Shift", N_("R Shift")},
                                {"Left Alt", N_("Left Alt")},
                                {"Right Alt", N_("Right Alt")},
                                {"Escape", N_("Escape")},
                                {"Return", N_("Return")},
                                {"Keypad Enter", N_("Num Enter")},
                                {"Backspace", N_("Backspace")},
                                {"Tab", N_("Tab")},
                                {"Delete", N_("Delete")},
                                {"Insert", N_("Insert")},
                                {"Home", N_("Home")},
                                {"End", N_("End")}};
} // namespace

KeyBindings& KeyBindings::Current()
{
    static KeyBindings bindings;
    return bindings;
}

const std::vector<Key>& KeyBindings::Actions()
{
    // Debug and Screenshot have no row in Defaults(), so they are not listed here, saved, or
    // accepted by name.
    static const std::vector<Key> kActions = [] {
        std::vector<Key> all;
        for (const Default& d : Defaults()) all.push_back(d.action);
        return all;
    }();
    return kActions;
}

const char* KeyBindings::ActionName(Key action)
{
    for (const Default& d : Defaults())
        if (d.action == action) return d.name;
    return "";
}

// None stands for an unknown name; FromJson turns it into an error.
Key KeyBindings::ActionFromName(const std::string& name)
{
    for (const Default& d : Defaults())
        if (name == d.name) return d.action;
    return Key::None;
}

const char* KeyBindings::DeviceName(Device d) { return d == Device::Keyboard ? "keyboard" : "gamepad"; }

// A control that is not in the table is shown by its own name: key "Q" stays "Q", while "Keypad
// Enter" goes to Tr as "Num Enter".
std::string KeyBindings::DisplayName(Device d, const std::string& control)
{
    if (d == Device::Gamepad) {
        for (const Pretty& p : kPadNames)
            if (control == p.control) return Tr(p.shown);
        return control;
    }
    for (const Pretty& p : kKeyNames)
        if (control == p.control) return Tr(p.shown);
    return control;
}

void KeyBindings::ResetToDefaults()
{
    keyboard_.assign(Index(Key::Count), {});
    gamepad_.assign(Index(Key::Count), {});
    for (const Default& d : Defaults()) {
        keyboard_[Index(d.action)] = d.keyboard;
        gamepad_[Index(d.action)] = d.gamepad;
    }
}

// Settles the slot, returns early if this action already has the control or another cannot give it
// up, and only then changes both rows. Example from the defaults: keyboard "A" into slot 0 of
// Right pushes out "Right", which Left takes in place of its "A". Left then has "Left", "Right"
// and Right has "A", "D".
void KeyBindings::Bind(Key action, Device d, size_t slot, const std::string& control)
{
    if (action == Key::None || action == Key::Count || control.empty() || slot >= MaxControls(d)) return;
    Table& table = TableFor(d);
    std::vector<std::string>& mine = table[Index(action)];
    // A slot past the end becomes the next free one, so a row has no gaps: slot 2 of an action
    // with one key turns into slot 1, with no old control.
    slot = std::min(slot, mine.size());
    const std::string old = slot < mine.size() ? mine[slot] : std::string();
    if (old == control) return;
    // Already one of this action's other slots: the two slots trade places.
    if (auto it = std::find(mine.begin(), mine.end(), control); it != mine.end()) {
        // For a slot past the end there is nothing to trade, and adding the control would list it
        // twice.
        if (slot < mine.size()) std::iter_swap(it, mine.begin() + static_cast<long>(slot));
        return;
    }
    // With nothing to give in exchange, an action is never left without a control.
    for (Key other : Actions()) {
        if (other == action || !SameGroup(other, action)) continue;
        const std::vector<std::string>& theirs = table[Index(other)];
        // Example: gamepad "start" into slot 1 of Shoot has no old control to give, and "start" is
        // all Pause has, so nothing changes. Into slot 0 it works, as Pause gets "x". This loop
        // runs before the one that writes, so a refusal leaves no half-made change.
        if (old.empty() && theirs.size() == 1 && theirs.front() == control) return;
    }
    for (Key other : Actions()) {
        if (other == action || !SameGroup(other, action)) continue;
        std::vector<std::string>& theirs = table[Index(other)];
        auto it = std::find(theirs.begin(), theirs.end(), control);
        if (it == theirs.end()) continue;
        // If the other row already has the old control, the new one is just removed, since
        // replacing it would list the old one twice.
        if (old.empty() || std::find(theirs.begin(), theirs.end(), old) != theirs.end())
            theirs.erase(it);
        else
            *it = old;
    }
    if (slot < mine.size())
        mine[slot] = control;
    else
        mine.push_back(control);
}

// The reference points into the table, so a later Bind, reset or load can change or invalidate it;
// copy the list to keep it.
const std::vector<std::string>& KeyBindings::Controls(Key action, Device d) const
{
    static const std::vector<std::string> kNone;
    const Table& table = TableFor(d);
    return Index(action) < table.size() ? table[Index(action)] : kNone;
}

// With the defaults, gamepad "a" gives Up and then Confirm, in the order of Actions().
std::vector<Key> KeyBindings::ActionsFor(Device d, const std::string& control) const
{
    std::vector<Key> keys;
    const Table& table = TableFor(d);
    for (Key action : Actions()) {
        const auto& list = table[Index(action)];
        if (std::find(list.begin(), list.end(), control) != list.end()) keys.push_back(action);
    }
    return keys;
}

std::string KeyBindings::Describe(Key action, Device d) const
{
    const auto& list = Controls(action, d);
    std::string text;
    for (size_t i = 0; i < list.size() && i < 2; ++i) text += (i ? " / " : "") + DisplayName(d, list[i]);
    return text;
}

// An action without controls is written as an empty array, not left out, so loading does not bring
// its defaults back.
nlohmann::json KeyBindings::ToJson() const
{
    nlohmann::json j;
    for (Device d : {Device::Keyboard, Device::Gamepad})
        for (Key action : Actions()) j[DeviceName(d)][ActionName(action)] = Controls(action, d);
    return j;
}

// Reads into a separate object and moves its tables over at the end, so an error part way changes
// nothing here. listening_ is left alone either way.
bool KeyBindings::FromJson(const nlohmann::json& j, std::string& error)
{
    auto fail = [&](const std::string& what) {
        error = what;
        return false;
    };
    if (!j.is_object()) return fail("bindings: expected an object");
    // Starts from the defaults, so a device or action missing from the JSON keeps them. They count
    // in the clash check too: a file that only binds left to "D" fails, because right still has
    // "D".
    KeyBindings read;
    for (Device d : {Device::Keyboard, Device::Gamepad}) {
        auto dev = j.find(DeviceName(d));
        if (dev == j.end()) continue;
        if (!dev->is_object()) return fail(std::string("bindings.") + DeviceName(d) + ": expected an object");
        for (const auto& [name, list] : dev->items()) {
            std::string field = std::string("bindings.") + DeviceName(d) + "." + name;
            Key action = ActionFromName(name);
            if (action == Key::None) return fail(field + ": unknown action");
            if (!list.is_array() || list.size() > MaxControls(d))
                return fail(field + ": expected a list of at most " + std::to_string(MaxControls(d)) + " names");
            std::vector<std::string> controls;
            for (const auto& c : list) {
                // is_string must come first, as get<std::string> throws on other JSON types. The
                // limit of 32 counts bytes, not characters.
                if (!c.is_string() || c.get<std::string>().empty() || c.get<std::string>().size() > 32)
                    return fail(field + ": expected control names");
                controls.push_back(c.get<std::string>());
            }
            // Replaces the action's default list as a whole instead of adding to it.
            read.TableFor(d)[Index(action)] = controls;
        }
        // A hand-edited file could bind one control twice in a group: refuse it
        // rather than guess which action the player meant.
        for (Key a : Actions())
            for (Key b : Actions())
                if (a < b && SameGroup(a, b))
                    for (const std::string& c : read.Controls(a, d))
                        if (auto& lb = read.Controls(b, d); std::find(lb.begin(), lb.end(), c) != lb.end())
                            return fail(std::string("bindings.") + DeviceName(d) + ": '" + c + "' bound to both " +
                                        ActionName(a) + " and " + ActionName(b));
    }
    keyboard_ = std::move(read.keyboard_);
    gamepad_ = std::move(read.gamepad_);
    return true;
}
