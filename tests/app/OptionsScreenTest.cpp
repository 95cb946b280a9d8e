#include <gtest/gtest.h>

#include "app/GameHost.hpp"
#include "game/GameOptions.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/KeyBindings.hpp"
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
class OptionsScreenTest : public ::testing::Test {
protected:
    void Start(const std::string& script)
    {
        std::string error;
        ASSERT_TRUE(host.LoadScene("Options", error)) << error;
        ASSERT_TRUE(host.SetInputScriptText(script, error)) << error;
        host.RunFrames(2);
        screen = host.engine().FindObjectOfType<OptionsScreen>();
        ASSERT_NE(screen, nullptr);
    }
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
    Start("5 down Down\n6 up Down\n7 down Down\n8 up Down\n10 down Confirm\n11 up Confirm\n"
          "14 control-down gamepad b\n15 control-down keyboard X\n");
    host.RunFrames(10);
    EXPECT_EQ(screen->row, 3);
    EXPECT_TRUE(screen->listening);
    EXPECT_TRUE(KeyBindings::Current().listening()) << "the window sends the next control, not keys";
    host.RunFrames(5);
    EXPECT_FALSE(screen->listening);
    EXPECT_FALSE(KeyBindings::Current().listening());
    const KeyBindings& b = KeyBindings::Current();
    EXPECT_EQ(b.Controls(Key::Up, Device::Keyboard).front(), "X") << "the gamepad's b was for another column";
    EXPECT_EQ(b.Controls(Key::Shoot, Device::Keyboard).front(), "Space");
    EXPECT_EQ(b.ActionsFor(Device::Keyboard, "X"), std::vector<Key>{Key::Up});
    EXPECT_EQ(b.Controls(Key::Back, Device::Gamepad).front(), "b");
}

TEST_F(OptionsScreenTest, APromptNobodyAnswersGivesUpAndChangesNothing)
{
    Start("5 down Confirm\n6 up Confirm\n");
    host.RunFrames(5);
    ASSERT_TRUE(screen->listening);
    host.RunFrames(static_cast<long long>(OptionsScreen::kListenTime * 60) + 2);
    EXPECT_FALSE(screen->listening);
    EXPECT_FALSE(KeyBindings::Current().listening());
    EXPECT_TRUE(KeyBindings::Current() == KeyBindings());
}

// The mouse or a finger: a tab, then the left and right halves of a value.
TEST_F(OptionsScreenTest, TapsChangeThePagesAndTheValues)
{
    const int soundTab = OptionsScreen::kTabsX + OptionsScreen::Sound * OptionsScreen::kTabW + 10;
    const int musicY = OptionsScreen::kRowsY + 4;
    const int lower = OptionsScreen::kValueX + 10, higher = OptionsScreen::kValueX + OptionsScreen::kValueW - 10;
    Start("5 pointer-down 0 " + std::to_string(soundTab) + " 34\n6 pointer-up 0 0 0\n" +   //
          "8 pointer-down 0 " + std::to_string(lower) + " " + std::to_string(musicY) + "\n" + //
          "10 pointer-down 0 " + std::to_string(lower) + " " + std::to_string(musicY) + "\n" +
          "12 pointer-down 0 " + std::to_string(higher) + " " + std::to_string(musicY) + "\n");
    host.RunFrames(12);
    EXPECT_EQ(screen->page, OptionsScreen::Sound);
    EXPECT_EQ(GameOptions::current().musicVolume, 100 - GameOptions::kVolumeStep);
    screen->row = 2;
    for (int i = 0; i < 15; ++i) screen->Change(-1);
    EXPECT_EQ(GameOptions::current().effectsVolume, 0) << "volumes stop at 0";

    screen->page = OptionsScreen::Assists;
    screen->row = 1;
    screen->Change(1);
    screen->Change(1);
    screen->Change(1);
    EXPECT_EQ(GameOptions::current().gameSpeed, 50) << "100, 75, 50 and no further";
    EXPECT_FLOAT_EQ(Time::chosenTimeScale(), 0.5f);
}

TEST_F(OptionsScreenTest, BackClosesTheSceneToTheMainMenu)
{
    Start("5 down Back\n6 up Back\n");
    host.RunFrames(6);
    EXPECT_EQ(host.engine().sceneName(), "MainMenu");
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
        std::vector<const SceneObject*> parts{panel};
        for (Transform* t : panel->transform().children()) parts.push_back(&t->gameObject());
        for (const SceneObject* part : parts) {
            const ScreenRect r = UIRect::AreaOf(*part);
            const bool overlaps = r.x < tabs.xMax() && tabs.x < r.xMax() && r.y < tabs.yMax() && tabs.y < r.yMax();
            EXPECT_FALSE(overlaps) << part->name << " covers the options tabs";
            EXPECT_GE(r.x, 0);
            EXPECT_LE(r.xMax(), 480) << part->name;
            EXPECT_GE(r.y, 0) << part->name;
        }
    }
    EXPECT_EQ(panels, 2);
}
