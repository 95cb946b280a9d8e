#pragma once
#include <string>
#include <vector>

#include "platform/core/Behaviour.hpp"
#include "platform/input/KeyBindings.hpp"
#include "platform/ui/ScreenRect.hpp"

class Engine;

namespace QV {

// The options screen: pages of controls, display, sound, assists and
// language, changed with the keys, a gamepad, the mouse or touch. It is a
// scene of its own from the main menu ("Options", which goes back to
// `returnScene`) and a layer over the paused game (the "OptionsScreen"
// template, which closes by removing itself). Every change is applied at
// once and saved to the options file. OptionsView draws what it holds.
class OptionsScreen final : public Behaviour {
    SNW_COMPONENT(OptionsScreen)
public:
    enum Page { Controls, Display, Sound, Assists, Language, PageCount };

    std::string returnScene; // empty: a layer that removes itself on close
    int page = Controls;
    int row = 1;    // 0 the page tabs, 1.. the page's rows
    int column = 0; // controls page: the keyboard's slots, then the gamepad's
    bool listening = false; // waiting for a control to bind ("press a key")
    float listenLeft = 0;   // s of real time before the prompt gives up

    static constexpr float kListenTime = 5;   // s the "press a key" prompt waits
    // A column for every control an action may have: nothing bound is out of sight.
    static constexpr int kKeyColumns = static_cast<int>(KeyBindings::kMaxKeys);
    static constexpr int kColumns = kKeyColumns + static_cast<int>(KeyBindings::kMaxButtons);
    // Layout in logical pixels, shared by the view and the pointer hits.
    static constexpr int kTabsY = 30, kTabH = 14, kTabsX = 20, kTabW = 88;
    static constexpr int kRowsY = 54, kRowH = 17, kRowsX = 36, kRowsW = 408;
    static constexpr int kValueX = 220, kValueW = 200;   // value column of the other pages
    static constexpr int kControlX = 118, kControlW = 65; // first binding column, each this wide (10 letters)
    static constexpr ScreenRect kBackButton{20, 238, 80, 18};

    static constexpr const char* kTemplate = "OptionsScreen";
    // Opens the layer over the current scene; null when the template is missing.
    static OptionsScreen* Open(Engine& engine);
    // An options screen is on top: the HUD leaves the keys to it.
    static bool IsOpen() { return open_ > 0; }

    ~OptionsScreen() override;
    void Fields(FieldVisitor& v) override;
    void OnCreate() override;
    void Update() override;

    // --- what the view shows ----------------------------------------------------
    struct Row {
        std::string label;
        std::vector<std::string> values; // one per column; the controls page has kColumns
        bool locked = false;             // shown, but nothing here can change it
    };
    std::vector<Row> Rows() const;
    static const char* PageTitle(int p);
    // The line at the bottom: what the keys do, in the current bindings.
    std::string Hint() const;

    // --- what the keys, buttons and taps do -------------------------------------
    void Move(int rows);
    void Step(int dir);   // left/right: page tabs, binding column or value
    void Activate();      // confirm: bind, toggle, reset, choose
    void Change(int dir); // the selected row's value one step
    void Close();

    static KeyBindings::Device ColumnDevice(int c)
    {
        return c < kKeyColumns ? KeyBindings::Device::Keyboard : KeyBindings::Device::Gamepad;
    }
    // The place in its device's list that column `c` shows.
    static size_t ColumnSlot(int c) { return static_cast<size_t>(c < kKeyColumns ? c : c - kKeyColumns); }

private:
    int RowCount() const;
    void HandleKeys();
    void HandlePointer(Vector2 at);
    void Listen(float dt);
    void Bind(const std::string& control);
    void Changed();

    bool counted_ = false; // this screen counts in open_
    long long openedAt_ = -1; // frame it was created in
    static inline int open_ = 0;
};

} // namespace QV
