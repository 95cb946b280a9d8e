#pragma once
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/input/Key.hpp"

// Which physical controls press which game key. Keyboard keys go by SDL's
// scancode names ("Left", "Space", "Left Ctrl"), gamepad buttons by SDL's
// button names ("a", "start", "dpleft"). The window reads the current
// bindings to turn what it sees into Keys, so replays (which hold Keys) play
// the same whatever the bindings.
//
// Actions come in two groups, play (Left Right Up Down Shoot Pause) and menus
// (Confirm Back): within a group a control presses one action, across groups
// it may press one of each (gamepad A jumps and confirms).
class KeyBindings {
public:
    enum class Device { Keyboard, Gamepad };

    // The bindings the window uses.
    static KeyBindings& Current();
    // The actions in the order the options screen lists them.
    static const std::vector<Key>& Actions();
    // "left" "right" "jump" "down" "shoot" "pause" "confirm" "back"; the keys in the options file.
    static const char* ActionName(Key action);
    static Key ActionFromName(const std::string& name);
    static const char* DeviceName(Device d);
    // A control's name as the options screen and hints show it ("Pad left").
    static std::string DisplayName(Device d, const std::string& control);

    KeyBindings() { ResetToDefaults(); }
    void ResetToDefaults();

    // Puts `control` in `slot` of `action` (a slot past the end is added; one
    // past MaxControls is refused).
    // Another action of the same group that held it takes this slot's old
    // control instead, so no control is ever bound twice in a group; with no
    // old control it simply loses it, unless it is its only one: then nothing
    // changes, so every action keeps a control.
    void Bind(Key action, Device d, size_t slot, const std::string& control);
    // The controls of an action, first the one the options screen shows first.
    const std::vector<std::string>& Controls(Key action, Device d) const;
    // The actions `control` presses (at most one per group).
    std::vector<Key> ActionsFor(Device d, const std::string& control) const;
    // "Space / Up" for hints: the first two controls of an action.
    std::string Describe(Key action, Device d) const;

    // {"keyboard": {"jump": ["Space", ...], ...}, "gamepad": {...}}.
    nlohmann::json ToJson() const;
    // Reads what ToJson wrote; false with the field named in error on a bad one (the bindings stay as they were).
    bool FromJson(const nlohmann::json& j, std::string& error);

    // While on, the window reports the next control pressed as a ControlDown
    // event instead of pressing keys: the options screen's "press a key".
    void SetListening(bool on) { listening_ = on; }
    bool listening() const { return listening_; }

    bool operator==(const KeyBindings& other) const
    {
        return keyboard_ == other.keyboard_ && gamepad_ == other.gamepad_;
    }

    // Per action: as many as the options screen has columns, so every binding shows.
    static constexpr size_t kMaxKeys = 3;
    static constexpr size_t kMaxButtons = 2;
    static size_t MaxControls(Device d) { return d == Device::Keyboard ? kMaxKeys : kMaxButtons; }

private:
    using Table = std::vector<std::vector<std::string>>; // by Key index
    Table& TableFor(Device d) { return d == Device::Keyboard ? keyboard_ : gamepad_; }
    const Table& TableFor(Device d) const { return d == Device::Keyboard ? keyboard_ : gamepad_; }

    Table keyboard_;
    Table gamepad_;
    bool listening_ = false;
};
