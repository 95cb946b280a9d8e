/*
 * Drives the options scene in a GameHost with timed input scripts, then reads OptionsScreen,
 * GameOptions::current() and KeyBindings::Current() to see what the input did. The fixture's Start
 * loads the scene and fetches the screen, so tests that use the screen pointer call it first; the
 * pause layer test loads Level1 itself and leaves that pointer null. Options, language and Screen
 * settings are static and outlive a host, so the fixture's destructor resets the options, and the
 * tests that change language or vsync availability put those back themselves.
 */
#include <gtest/gtest.h>

#include "app/GameHost.hpp"
#include "game/GameOptions.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/Translations.hpp"
#include "platform/input/KeyBindings.hpp"
#include "platform/render/PixelFont.hpp"
#include "platform/render/Screen.hpp"
#include "support/LogCapture.hpp"
#include "support/TempDataFolder.hpp"
#include "platform/render/FrameBuffer.hpp"
#include "platform/ui/UIRect.hpp"
#include "ui/OptionsScreen.hpp"
#include "ui/UIGameSceneController.hpp"

using QV::GameOptions;
using QV::OptionsScreen;
using Device = KeyBindings::Device;

namespace {
// Members are built in declaration order and destroyed in reverse, so the data folder and the log
// capture exist before the host and outlast it.
class OptionsScreenTest : public ::testing::Test {
protected:
    // Runs two frames itself, so a test's own count starts at script frame 2: RunFrames(10) after
    // it ends at frame 12. It returns void because ASSERT_* needs that, and hands its result over
    // in the screen member.
    void Start(const std::string& script)
    {
        std::string error;
        ASSERT_TRUE(host.LoadScene("Options", error)) << error;
        ASSERT_TRUE(host.SetInputScriptText(script, error)) << error;
        host.RunFrames(2);
        screen = host.engine().FindObjectOfType<OptionsScreen>();
        ASSERT_NE(screen, nullptr);
    }
    // The body runs before the members are destroyed, so Apply works while the host is still
    // alive. The defaults are assigned first because Apply takes no argument and has to find them
    // in current().
    ~OptionsScreenTest() override { GameOptions::current() = GameOptions(); GameOptions::Apply(); }

    TempDataFolder folder;
    LogCapture log;
    GameHost host{GameHost::Options{}};
    OptionsScreen* screen = nullptr;
};
} // namespace

// Keys only: down twice to JUMP, confirm, and the "press a key" answer.
TEST_F(OptionsScreenTest, RebindingJumpToShootsKeySwapsThemForTheWindow)
{
    // The prompt opens from a keyboard column, so the gamepad b at frame 14 must leave it waiting
    // and the X at frame 15 is the answer.
    Start("5 down Down\n6 up Down\n7 down Down\n8 up Down\n10 down Confirm\n11 up Confirm\n"
          "14 control-down gamepad b\n15 control-down keyboard X\n");
    // Ends at frame 12, after Confirm and before the first answer at frame 14; the next five
    // frames end at 17, past both.
    host.RunFrames(10);
    EXPECT_EQ(screen->row, 3);
    EXPECT_TRUE(screen->listening);
    EXPECT_TRUE(KeyBindings::Current().listening()) << "the window sends the next control, not keys";
    host.RunFrames(5);
    EXPECT_FALSE(screen->listening);
    EXPECT_FALSE(KeyBindings::Current().listening());
    const KeyBindings& b = KeyBindings::Current();
    EXPECT_EQ(b.Controls(Key::Up, Device::Keyboard).front(), "X") << "the gamepad's b was for another column";
    // X was Shoot's key, so Shoot receives the Space that Up gave away and neither action is left
    // without a key.
    EXPECT_EQ(b.Controls(Key::Shoot, Device::Keyboard).front(), "Space");
    EXPECT_EQ(b.ActionsFor(Device::Keyboard, "X"), std::vector<Key>{Key::Up});
    EXPECT_EQ(b.Controls(Key::Back, Device::Gamepad).front(), "b");
}

TEST_F(OptionsScreenTest, APromptNobodyAnswersGivesUpAndChangesNothing)
{
    Start("5 down Confirm\n6 up Confirm\n");
    host.RunFrames(5);
    ASSERT_TRUE(screen->listening);
    // Waits out the whole prompt at 60 frames a second, with two frames to spare for the cast
    // dropping a fraction.
    host.RunFrames(static_cast<long long>(OptionsScreen::kListenTime * 60) + 2);
    EXPECT_FALSE(screen->listening);
    EXPECT_FALSE(KeyBindings::Current().listening());
    // Compares the complete set of bindings with a default one, so it also relies on the previous
    // test's bindings having been reset.
    EXPECT_TRUE(KeyBindings::Current() == KeyBindings());
}

// The mouse or a finger: a tab, then the left and right halves of a value.
TEST_F(OptionsScreenTest, TapsChangeThePagesAndTheValues)
{
    const int soundTab = OptionsScreen::kTabsX + OptionsScreen::Sound * OptionsScreen::kTabW + 10;
    // Both x positions lie 10 pixels inside the ends of the value: the left one lowers it, the
    // right one raises it.
    const int musicY = OptionsScreen::kRowsY + 4;
    const int lower = OptionsScreen::kValueX + 10, higher = OptionsScreen::kValueX + OptionsScreen::kValueW - 10;
    // The tab press comes first because the rows belong to the page on show. The three value
    // presses then go down, down and up, which leaves the music one step below 100. No pointer-up
    // separates them, yet each counts as a press.
    Start("5 pointer-down 0 " + std::to_string(soundTab) + " 34\n6 pointer-up 0 0 0\n" +   //
          "8 pointer-down 0 " + std::to_string(lower) + " " + std::to_string(musicY) + "\n" + //
          "10 pointer-down 0 " + std::to_string(lower) + " " + std::to_string(musicY) + "\n" +
          "12 pointer-down 0 " + std::to_string(higher) + " " + std::to_string(musicY) + "\n");
    host.RunFrames(12);
    EXPECT_EQ(screen->page, OptionsScreen::Sound);
    EXPECT_EQ(GameOptions::current().musicVolume, 100 - GameOptions::kVolumeStep);
    screen->row = 2;
    // Passes only if fifteen steps are enough to reach the bottom and Change then holds at 0
    // instead of going negative or wrapping.
    for (int i = 0; i < 15; ++i) screen->Change(-1);
    EXPECT_EQ(GameOptions::current().effectsVolume, 0) << "volumes stop at 0";

    screen->page = OptionsScreen::Assists;
    screen->row = 1;
    screen->Change(1);
    screen->Change(1);
    screen->Change(1);
    EXPECT_EQ(GameOptions::current().gameSpeed, 50) << "100, 75, 50 and no further";
    // The option is a percentage and Time takes a factor, so 50 becomes 0.5. Change passes it on
    // at once, as the test never calls Apply.
    EXPECT_FLOAT_EQ(Time::chosenTimeScale(), 0.5f);
}

TEST_F(OptionsScreenTest, BackClosesTheSceneToTheMainMenu)
{
    Start("5 down Back\n6 up Back\n");
    host.RunFrames(6);
    EXPECT_EQ(host.engine().sceneName(), "MainMenu");
}

// What the CONTROLS page shows: every control of every action in its column,
// after the defaults and after a rebind that moves a control between actions.
TEST_F(OptionsScreenTest, EveryBindingOfEveryActionIsOnThePage)
{
    Start("");
    auto& bindings = GameOptions::current().bindings;
    // Holds the bindings by reference and asks for Rows() on each call, so the same check sees the
    // state after the rebinds. Rows are matched by index: entry a belongs to Actions()[a].
    auto everyBindingShown = [&](const std::string& when) {
        const auto rows = screen->Rows();
        for (size_t a = 0; a < KeyBindings::Actions().size(); ++a) {
            const Key action = KeyBindings::Actions()[a];
            ASSERT_EQ(rows[a].values.size(), static_cast<size_t>(OptionsScreen::kColumns));
            for (Device d : {Device::Keyboard, Device::Gamepad}) {
                const auto& list = bindings.Controls(action, d);
                size_t shown = 0;
                for (int c = 0; c < OptionsScreen::kColumns; ++c) {
                    // Skips columns of the other device and slots the action doesn't fill: with
                    // one gamepad control, the second gamepad column is passed over.
                    if (OptionsScreen::ColumnDevice(c) != d || OptionsScreen::ColumnSlot(c) >= list.size()) continue;
                    EXPECT_EQ(rows[a].values[static_cast<size_t>(c)],
                              KeyBindings::DisplayName(d, list[OptionsScreen::ColumnSlot(c)]))
                        << when << ": " << KeyBindings::ActionName(action) << " column " << c;
                    ++shown;
                }
                // The loop above can't notice a control whose slot has no column, but the count
                // does: three controls with two shown fails here.
                EXPECT_EQ(shown, list.size()) << when << ": " << KeyBindings::ActionName(action) << " has a control off the page";
            }
        }
    };
    everyBindingShown("the defaults");
    bindings.Bind(Key::Left, Device::Keyboard, 0, "W");
    bindings.Bind(Key::Confirm, Device::Gamepad, 1, "b");
    // Slots count from 0, so this is the third keyboard control. Space starts out as Up's, so the
    // bind has to take it from there.
    bindings.Bind(Key::Shoot, Device::Keyboard, 2, "Space");
    everyBindingShown("after rebinds");
}

// The last column is the gamepad's second: a button bound there by keys is the action's second.
TEST_F(OptionsScreenTest, TheLastColumnBindsTheGamepadsSecondButton)
{
    // One Down goes from row 1 to row 2, the Right action, and Left then picks the column before
    // Confirm opens the prompt.
    Start("5 down Down\n6 up Down\n"
          "8 down Left\n9 up Left\n10 down Confirm\n11 up Confirm\n14 control-down gamepad y\n");
    host.RunFrames(14);
    EXPECT_EQ(screen->column, OptionsScreen::kColumns - 1) << "Left from the first column wraps to the last";
    // The first button stays in slot 0 and the new one fills slot 1, so binding the second column
    // must not replace dpright.
    EXPECT_EQ(KeyBindings::Current().Controls(Key::Right, Device::Gamepad), (std::vector<std::string>{"dpright", "y"}));
}

// The names on the page are in the game's language and fit their columns in each.
TEST_F(OptionsScreenTest, ControlNamesAreTranslatedAndFitTheirColumns)
{
    struct Case {
        const char* language;
        Device device;
        const char* control;
        const char* shown;
    };
    // Includes names that stay as they are, such as W in Spanish, next to ones that change.
    const Case cases[] = {
        {"es", Device::Keyboard, "Space", "Espacio"}, {"pt", Device::Keyboard, "Left Ctrl", "Ctrl esq."},
        {"es", Device::Gamepad, "dpleft", "Cruz izq."}, {"pt", Device::Gamepad, "dpdown", "Cruz baixo"},
        {"es", Device::Keyboard, "W", "W"},           {"en", Device::Keyboard, "Return", "Return"},
    };
    for (const Case& c : cases) {
        Translations::SetLanguage(c.language);
        EXPECT_EQ(KeyBindings::DisplayName(c.device, c.control), c.shown) << c.language << " " << c.control;
    }
    const KeyBindings defaults;
    for (const Translations::Language& l : Translations::Languages()) {
        Translations::SetLanguage(l.code);
        for (Key action : KeyBindings::Actions())
            for (Device d : {Device::Keyboard, Device::Gamepad})
                for (const std::string& control : defaults.Controls(action, d)) {
                    const std::string shown = KeyBindings::DisplayName(d, control);
                    // Leaves 4 pixels of the column free so that neighbouring names don't touch.
                    EXPECT_LE(PixelFont::Default().Measure(shown), OptionsScreen::kControlW - 4) << l.code << ": " << shown;
                }
    }
    Translations::SetLanguage(Translations::kEnglish);
}

// VSYNC where the window has no accelerated renderer (and headless): it says
// so and Enter leaves the option as it is.
TEST_F(OptionsScreenTest, VsyncReadsUnavailableWhereItCanDoNothing)
{
    Start("");
    screen->page = OptionsScreen::Display;
    screen->row = 3;
    // The option is set to true in both passes, so a toggle shows as false and a locked row as
    // true; that is why the last check expects !available.
    for (bool available : {false, true}) {
        SCOPED_TRACE(available ? "an accelerated renderer" : "the window surface");
        Screen::SetVsyncAvailable(available);
        GameOptions::current().vsync = true;
        // The selected row counts from 1 and Rows() from 0, so row 3 is entry 2.
        const auto row = screen->Rows()[2];
        EXPECT_EQ(row.label, "VSYNC");
        EXPECT_EQ(row.values.front(), available ? "ON" : "UNAVAILABLE");
        EXPECT_EQ(row.locked, !available);
        screen->Activate();
        EXPECT_EQ(GameOptions::current().vsync, !available);
    }
    Screen::Reset();
}

// The options opened from the pause layer: nothing of the paused game shows
// through them, and the F3 panels make way for their tabs.
TEST_F(OptionsScreenTest, OverThePauseLayerTheOptionsHaveTheirOwnBackdropAndTheDebugPanelsLeaveTheTabsFree)
{
    host.AddDebugOverlay();
    std::string error;
    ASSERT_TRUE(host.LoadScene("Level1", error)) << error;
    ASSERT_TRUE(host.SetInputScriptText("10 down Debug\n11 up Debug\n20 down Pause\n21 up Pause\n", error)) << error;
    host.RunFrames(25);
    auto* hud = QV::UIGameSceneController::instance;
    ASSERT_NE(hud, nullptr);
    ASSERT_TRUE(hud->IsPaused());
    hud->OptionsBtnPressed();
    host.RunFrames(2);
    ASSERT_TRUE(OptionsScreen::IsOpen());

    // The same picture with and without the pause layer under it.
    hud->pauseLayer->SetActive(true);
    host.Render();
    // Has to be a copy: a reference, as used for the second picture, could name the buffer that
    // the next Render draws into, and the comparison would then pass whatever was drawn.
    const FrameBuffer withPause = host.frame();
    hud->pauseLayer->SetActive(false);
    host.Render();
    const FrameBuffer& without = host.frame();
    int differ = 0;
    for (int y = 0; y < without.Height(); ++y)
        for (int x = 0; x < without.Width(); ++x) differ += !(withPause.GetPixel(x, y) == without.GetPixel(x, y));
    EXPECT_EQ(differ, 0) << "pixels of the pause layer showing through the options";
    hud->pauseLayer->SetActive(true);

    const ScreenRect tabs{float(OptionsScreen::kTabsX), float(OptionsScreen::kTabsY),
                          float(OptionsScreen::PageCount * OptionsScreen::kTabW), float(OptionsScreen::kTabH)};
    int panels = 0;
    for (const char* name : {"FPS", "AdIntervals"}) {
        SceneObject* panel = host.engine().Find(name);
        ASSERT_NE(panel, nullptr) << name;
        ASSERT_TRUE(panel->activeInHierarchy()) << name << " is on (F3)";
        ++panels;
        // Takes the panel and its direct children, since a child can reach outside its parent's
        // area.
        std::vector<const SceneObject*> parts{panel};
        for (Transform* t : panel->transform().children()) parts.push_back(&t->gameObject());
        for (const SceneObject* part : parts) {
            const ScreenRect r = UIRect::AreaOf(*part);
            // The comparisons are strict, so a panel that ends exactly where the tabs begin
            // doesn't count as covering them.
            const bool overlaps = r.x < tabs.xMax() && tabs.x < r.xMax() && r.y < tabs.yMax() && tabs.y < r.yMax();
            EXPECT_FALSE(overlaps) << part->name << " covers the options tabs";
            EXPECT_GE(r.x, 0);
            EXPECT_LE(r.xMax(), 480) << part->name;
            EXPECT_GE(r.y, 0) << part->name;
        }
    }
    EXPECT_EQ(panels, 2);
}
