/*
 * Runs the options menu as a cursor over rows that are built on demand from the current
 * GameOptions. Row 0 stands for the page tabs and rows 1 to RowCount() for the page's own, so an
 * index into Rows() is row - 1. Keys and pointer presses both lead to Step, Activate or Change,
 * and a changed option goes through Changed, which applies and saves it at once. While a control
 * is being rebound, Update runs Listen alone, until a control is bound or the time is up.
 */
#include "ui/OptionsScreen.hpp"

#include "game/GameOptions.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/Translations.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/Screen.hpp"

namespace QV {
namespace {
std::string OnOff(bool on) { return Tr(on ? N_("ON") : N_("OFF")); }
std::string Percent(int p) { return std::to_string(p) + "%"; }

const char* ActionLabel(Key k)
{
    switch (k) {
    case Key::Left: return N_("LEFT");
    case Key::Right: return N_("RIGHT");
    case Key::Up: return N_("JUMP");
    case Key::Down: return N_("DOWN");
    case Key::Shoot: return N_("SHOOT");
    case Key::Pause: return N_("PAUSE");
    case Key::Confirm: return N_("CONFIRM");
    case Key::Back: return N_("BACK");
    default: return "";
    }
}

// The remainder in C++ takes the sign of the dividend, so n is added and the remainder taken
// again: Wrap(-1, 5) goes from -1 to 4. n must be above zero.
int Wrap(int v, int n) { return ((v % n) + n) % n; }

int NextSpeed(int current, int dir)
{
    constexpr int n = static_cast<int>(std::size(GameOptions::kGameSpeeds));
    for (int i = 0; i < n; ++i)
        if (GameOptions::kGameSpeeds[i] == current) return GameOptions::kGameSpeeds[std::clamp(i + dir, 0, n - 1)];
    // A speed that is not in the table goes to the first entry, whichever direction was asked for.
    return GameOptions::kGameSpeeds[0];
}
} // namespace

OptionsScreen* OptionsScreen::Open(Engine& engine)
{
    SceneObject* obj = engine.Instantiate(kTemplate, {});
    OptionsScreen* screen = obj ? obj->GetComponent<OptionsScreen>() : nullptr;
    if (!screen) Log::Error(std::string("cannot open the options: template '") + kTemplate + "' has no OptionsScreen");
    return screen;
}

OptionsScreen::~OptionsScreen()
{
    if (counted_) --open_;
    // Destroyed while waiting for a key: the bindings must leave listening mode as well.
    if (listening) KeyBindings::Current().SetListening(false);
}

void OptionsScreen::Fields(FieldVisitor& v)
{
    v("returnScene", returnScene);
    v("page", page);
    v("row", row);
    v("column", column);
    v("listening", listening);
    v("listenLeft", listenLeft);
}

void OptionsScreen::OnCreate()
{
    counted_ = true;
    ++open_;
    openedAt_ = Time::frameCount();
}

void OptionsScreen::Update()
{
    // Fields exposes the page, so it is brought into range before Rows and Change switch on it.
    page = Wrap(page, PageCount);
    // The press that opened the screen (Enter on the pause layer's button) is not one for it.
    if (Time::frameCount() == openedAt_) return;
    // Normal key handling is left out here, so the key being bound does not also move the cursor
    // or close the screen.
    if (listening) {
        Listen(Time::unscaledDeltaTime());
        return;
    }
    for (const InputEvent& e : Input::PointerEvents())
        if (e.type == InputEvent::Type::PointerDown) HandlePointer(e.position);
    HandleKeys();
}

// --- the rows of each page ----------------------------------------------------------

int OptionsScreen::RowCount() const { return static_cast<int>(Rows().size()); }

// The order of the rows is a contract: Change tests them by number, Bind takes the action at the
// same index, and Activate expects the reset row to be last on the controls page.
std::vector<OptionsScreen::Row> OptionsScreen::Rows() const
{
    const GameOptions& o = GameOptions::current();
    std::vector<Row> rows;
    switch (page) {
    case Controls:
        for (Key k : KeyBindings::Actions()) {
            Row r{Tr(ActionLabel(k)), {}};
            for (int c = 0; c < kColumns; ++c) {
                const auto& list = o.bindings.Controls(k, ColumnDevice(c));
                const size_t slot = ColumnSlot(c);
                // A column stands for a device and a slot in that device's list; a slot past the
                // end of the list shows a dash.
                r.values.push_back(slot < list.size() ? KeyBindings::DisplayName(ColumnDevice(c), list[slot]) : "-");
            }
            rows.push_back(r);
        }
        rows.push_back({Tr("RESET TO DEFAULTS"), {}});
        break;
    case Display:
        rows.push_back({Tr("FULL SCREEN"), {OnOff(o.fullscreen)}});
        rows.push_back({Tr("SCALING"), {Tr(o.integerScaling ? N_("WHOLE PIXELS") : N_("FIT WINDOW"))}});
        // The row is present in both cases, so that the one after it stays at index 3, where
        // Change looks for it.
        if (Screen::vsyncAvailable()) rows.push_back({Tr("VSYNC"), {OnOff(o.vsync)}});
        else rows.push_back({Tr("VSYNC"), {Tr("UNAVAILABLE")}, true});
        rows.push_back({Tr("ALL YOUR TRIES"), {OnOff(o.montage)}});
        break;
    case Sound:
        rows.push_back({Tr("MUSIC"), {Percent(o.musicVolume)}});
        rows.push_back({Tr("EFFECTS"), {Percent(o.effectsVolume)}});
        break;
    case Assists:
        rows.push_back({Tr("GAME SPEED"), {Percent(o.gameSpeed)}});
        rows.push_back({Tr("JUMP BUFFER"), {OnOff(o.jumpBuffer)}});
        rows.push_back({Tr("SPEEDRUN TIMER"), {OnOff(o.speedrunTimer)}});
        rows.push_back({Tr("GHOST"), {OnOff(o.ghost)}});
        break;
    case Language: {
        // The desktop's row says which of ours that is.
        std::string desktop;
        for (const Translations::Language& l : Translations::Languages())
            if (Translations::DesktopLanguage() == l.code) desktop = l.name;
        // An empty language setting means following the desktop, and the star marks that choice.
        // The name stays blank when the desktop's language is not in the list.
        rows.push_back({Tr("DESKTOP LANGUAGE"), {(o.language.empty() ? "* " : "") + desktop}});
        for (const Translations::Language& l : Translations::Languages())
            rows.push_back({l.name, {o.language == l.code ? "*" : ""}});
        break;
    }
    default: break;
    }
    return rows;
}

const char* OptionsScreen::PageTitle(int p)
{
    // The titles must stand in the same order as the page numbers.
    constexpr const char* kTitles[] = {N_("CONTROLS"), N_("DISPLAY"), N_("SOUND"), N_("ASSISTS"), N_("LANGUAGE")};
    return kTitles[Wrap(p, PageCount)];
}

std::string OptionsScreen::Hint() const
{
    const KeyBindings& b = GameOptions::current().bindings;
    if (listening) return Tr("Press a key or button for the action...");
    // Names the first keyboard binding of an action, or a dash when it has none.
    auto first = [&](Key k) {
        const auto& list = b.Controls(k, KeyBindings::Device::Keyboard);
        return list.empty() ? std::string("-") : KeyBindings::DisplayName(KeyBindings::Device::Keyboard, list[0]);
    };
    return first(Key::Confirm) + ": " + Tr("choose") + "   " + first(Key::Back) + " / " + first(Key::Pause) + ": " +
           Tr("back");
}

// --- keys ---------------------------------------------------------------------------

void OptionsScreen::HandleKeys()
{
    // Closing comes first and returns, so no other key of this frame acts on a screen that is
    // going away.
    if (Input::GetKeyDown(Key::Back) || Input::GetKeyDown(Key::Pause)) return Close();
    // Gamepad A is both Confirm and jump (up): a confirm never also moves.
    if (Input::GetKeyDown(Key::Confirm)) return Activate();
    if (Input::GetKeyDown(Key::Up)) Move(-1);
    if (Input::GetKeyDown(Key::Down)) Move(1);
    if (Input::GetKeyDown(Key::Left)) Step(-1);
    if (Input::GetKeyDown(Key::Right)) Step(1);
}

// The tabs count as one more position: with 4 rows, going up from row 0 gives Wrap(-1, 5), the
// last row.
void OptionsScreen::Move(int rows) { row = Wrap(row + rows, RowCount() + 1); }

void OptionsScreen::Step(int dir)
{
    if (row == 0) {
        page = Wrap(page + dir, PageCount);
        return;
    }
    if (page == Controls) {
        column = Wrap(column + dir, kColumns);
        return;
    }
    Change(dir);
}

void OptionsScreen::Activate()
{
    // On the tabs a confirm turns to the next page.
    if (row == 0) return Step(1);
    if (page == Controls) {
        if (row == RowCount()) {
            GameOptions::current().bindings.ResetToDefaults();
            Changed();
            return;
        }
        // This flag and the one in the bindings are set together and must be cleared together, as
        // Bind, Close and the timeout in Listen do.
        listening = true;
        listenLeft = kListenTime;
        KeyBindings::Current().SetListening(true);
        return;
    }
    Change(1);
}

void OptionsScreen::Change(int dir)
{
    GameOptions& o = GameOptions::current();
    // The callers handle row 0 before they get here, so this is not negative.
    const int r = row - 1;
    switch (page) {
    case Display:
        if (r == 0) o.fullscreen = !o.fullscreen;
        if (r == 1) o.integerScaling = !o.integerScaling;
        if (r == 2 && Screen::vsyncAvailable()) o.vsync = !o.vsync;
        if (r == 3) o.montage = !o.montage;
        break;
    case Sound: {
        int& volume = r == 0 ? o.musicVolume : o.effectsVolume;
        volume = std::clamp(volume + dir * GameOptions::kVolumeStep, 0, 100);
        break;
    }
    case Assists:
        if (r == 0) o.gameSpeed = NextSpeed(o.gameSpeed, dir > 0 ? 1 : -1);
        if (r == 1) o.jumpBuffer = !o.jumpBuffer;
        if (r == 2) o.speedrunTimer = !o.speedrunTimer;
        if (r == 3) o.ghost = !o.ghost;
        break;
    case Language:
        // The desktop row comes first, so language i sits at r = i + 1; r = 3 picks entry 2. Row 0
        // stores the empty string that stands for the desktop's choice.
        o.language = r == 0 ? std::string() : Translations::Languages()[static_cast<size_t>(r - 1)].code;
        break;
    // Returns ahead of Changed, so nothing is applied or saved for a page without values.
    default: return;
    }
    Changed();
}

void OptionsScreen::Changed()
{
    GameOptions::Apply();
    GameOptions::Save();
}

void OptionsScreen::Close()
{
    listening = false;
    KeyBindings::Current().SetListening(false);
    GameOptions::Save();
    // With a scene named, the menu was a scene of its own and that one is loaded; otherwise just
    // this object goes and the scene around it stays.
    if (!returnScene.empty())
        engine().LoadScene(returnScene);
    else
        engine().Destroy(gameObject());
}

// --- "press a key" ------------------------------------------------------------------

void OptionsScreen::Listen(float dt)
{
    // The tap sets the time to zero but does not return, so a matching control pressed in the same
    // frame is still bound.
    for (const InputEvent& e : Input::PointerEvents())
        if (e.type == InputEvent::Type::PointerDown) listenLeft = 0; // a tap gives up
    for (const InputEvent& e : Input::ControlEvents()) {
        bool gamepad = e.device == InputDevice::Gamepad;
        if (gamepad != (ColumnDevice(column) == KeyBindings::Device::Gamepad)) continue; // the other column's device
        Bind(e.control);
        return;
    }
    // Update passes unscaled time, so the wait also runs out while the game clock is stopped.
    listenLeft -= dt;
    if (listenLeft > 0) return;
    listening = false;
    KeyBindings::Current().SetListening(false);
}

void OptionsScreen::Bind(const std::string& control)
{
    listening = false;
    KeyBindings::Current().SetListening(false);
    const Key action = KeyBindings::Actions()[static_cast<size_t>(row - 1)];
    GameOptions::current().bindings.Bind(action, ColumnDevice(column), ColumnSlot(column), control);
    Changed();
}

// --- pointer ------------------------------------------------------------------------

void OptionsScreen::HandlePointer(Vector2 at)
{
    if (kBackButton.Contains(at)) return Close();
    if (at.y >= kTabsY && at.y < kTabsY + kTabH && at.x >= kTabsX && at.x < kTabsX + kTabW * PageCount) {
        // A press two and a half tab widths from the left edge of the tabs gives page 2.
        page = (static_cast<int>(at.x) - kTabsX) / kTabW;
        row = 0;
        return;
    }
    // The cast cuts towards zero, so a point just above the first row would also give 0; the test
    // of at.y below rules that out.
    int r = static_cast<int>((at.y - kRowsY) / kRowH);
    if (at.y < kRowsY || r >= RowCount() || at.x < kRowsX || at.x >= kRowsX + kRowsW) return;
    row = r + 1;
    if (page == Controls) {
        int c = static_cast<int>((at.x - kControlX) / kControlW);
        if (row != RowCount() && (at.x < kControlX || c >= kColumns)) return; // the label: select only
        // The reset row takes a press across its full width, so c can lie outside the columns
        // there and is clamped before it is kept.
        column = std::clamp(c, 0, kColumns - 1);
        Activate();
        return;
    }
    // These pages have no lower or higher value to choose, so a press anywhere on the row acts
    // like a confirm.
    if (page == Language || page == Display) return Activate();
    // Left half of the value steps down, right half up.
    Change(at.x < kValueX + kValueW / 2 ? -1 : 1);
}

} // namespace QV
