/*
 * Plays scenes through GameHost with scripted input and checks both the HUD's state and the pixels
 * drawn. The fixture loads a small course; a test scripts it, advances it with RunFrames and then
 * takes the HUD from UIGameSceneController::instance, which needs frames to have run. Brightness
 * reads the frame last drawn, so Render or Shot has to come before it. The test outside the
 * fixture compares two runs of GameScene pixel by pixel.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/GameHost.hpp"
#include "camera/CameraComponents.hpp"
#include "game/GameState.hpp"
#include "motion/MotionComponents.hpp"
#include "motion/Player.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Pixel.hpp"
#include "platform/render/RenderMetrics.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "support/LogCapture.hpp"
#include "support/TempDataFolder.hpp"
#include "platform/ui/UIText.hpp"
#include "ui/UIGameSceneController.hpp"

// The HUD in the running game, through the same host the window and the
// headless runner use. With SNW_SCREENSHOT_DIR set it also leaves PNGs of
// what it checked there, for a person to look at.
class HudInTheGameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterMotionComponents();
        RegisterCameraComponents();
        std::string error;
        ASSERT_TRUE(host.LoadScene(kScene, error)) << error;
    }
    void Script(const std::string& text)
    {
        std::string error;
        ASSERT_TRUE(host.SetInputScriptText(text, error)) << error;
    }
    void Shot(const std::string& name)
    {
        // Drawn whether or not a file is saved, because the Brightness calls that follow a Shot
        // read this frame.
        host.Render();
        if (const char* dir = std::getenv("SNW_SCREENSHOT_DIR")) host.frame().SavePng(std::string(dir) + "/" + name, 2);
    }
    // Mean of all channels of the frame last drawn, 0..255.
    double Brightness()
    {
        const FrameBuffer& f = host.frame();
        double sum = 0;
        for (int i = 0; i < f.Width() * f.Height(); ++i) {
            uint32_t p = f.Pixels()[i];
            sum += Pixel::R(p) + Pixel::G(p) + Pixel::B(p);
        }
        // Three channels are summed per pixel, so a white frame gives 255 and a black one 0.
        return sum / (3.0 * f.Width() * f.Height());
    }
    QV::Player& player()
    {
        // Both lookups are dereferenced directly, so the loaded scene must hold an object named
        // Player with that component.
        return *host.engine().Find("Player")->GetComponent<QV::Player>();
    }

    static constexpr const char* kScene = SNW_ASSET_DIR "/../tests/ui/scenes/HudCourse.json";
    static constexpr double kDimmed = 0.6; // an overlay's backdrop leaves at most this much of the level's brightness

    // Members are destroyed in reverse order, so the data folder and the log capture outlast the
    // host that uses them.
    TempDataFolder folder;
    LogCapture log;
    GameHost host{GameHost::Options{}};
    QV::UIGameSceneController* hud = nullptr;
};

TEST_F(HudInTheGameTest, TouchingTheRightButtonRunsIntoTheSpikesAndTheOverlayOffersTheCheckpoint)
{
    // Frame 2: a finger on the right button (44 + 40 / 2, 270 - 2 - 40 / 2) and stays.
    Script("2 pointer-down 1 64 248\n");
    host.RunFrames(12);
    hud = QV::UIGameSceneController::instance; // set on its first frame
    ASSERT_NE(hud, nullptr);
    EXPECT_TRUE(hud->inputRight());
    EXPECT_GT(player().transform().position().x, 2.15f) << "the player runs on the HUD's button";
    Shot("hud_play.png");
    // Measured while the player still runs, as the reference for the dimmed frame at the end.
    const double playing = Brightness();

    host.RunFrames(60);
    ASSERT_TRUE(player().isDead) << "the spikes killed the player";
    // By frame 72 the player is dead but the layer is still waiting; the next 120 frames bring it
    // up.
    EXPECT_FALSE(hud->deathLayer->activeSelf());
    host.RunFrames(2 * 60);
    EXPECT_TRUE(hud->deathLayer->activeSelf());
    EXPECT_TRUE(hud->checkpointRestartLayer->activeSelf());
    Shot("hud_death_checkpoint.png");
    EXPECT_LT(Brightness(), kDimmed * playing) << "the overlay dims the level";
}

// On a touch screen the buttons show; none may hide the player where the course starts.
TEST(HudOverThePlayerTest, TheTouchButtonsLeaveThePlayerAtTheSpawnPointInSight)
{
    TempDataFolder folder;
    LogCapture log;
    // Runs eight frames with the given script and returns a copy of the pixels, since the host and
    // its frame buffer end with the call. The player's bounds come back in screen pixels.
    auto frameAt = [](const char* script, Bounds* playerOnScreen) {
        GameHost host({});
        std::string error;
        EXPECT_TRUE(host.LoadScene("GameScene", error)) << error;
        EXPECT_TRUE(host.SetInputScriptText(script, error)) << error;
        host.RunFrames(8);
        host.Render();
        const Bounds view = Camera::main()->ViewBounds();
        const Bounds b = host.engine().Find("Player")->GetComponentInChildren<SpriteRenderer>()->bounds();
        // World y grows upwards and screen y downwards, so the box's max.y becomes its upper edge:
        // with the view's top at 5 and the box's at 3, that edge lies 2 * ppu pixels down.
        const float ppu = RenderMetrics::PixelsPerUnit;
        *playerOnScreen = {{(b.min.x - view.min.x) * ppu, (view.max.y - b.max.y) * ppu},
                           {(b.max.x - view.min.x) * ppu, (view.max.y - b.min.y) * ppu}};
        return std::vector<uint32_t>(host.frame().Pixels(), host.frame().Pixels() + host.frame().Width() * host.frame().Height());
    };
    Bounds player;
    auto plain = frameAt("", &player);
    auto touch = frameAt("2 pointer-down 1 240 100\n3 pointer-up 1 240 100\n", &player);
    // If the two frames were equal, the count below would be zero without proving anything.
    ASSERT_NE(plain, touch) << "the touch buttons show";
    int covered = 0;
    // int() drops fractions, so the scan goes one pixel further on each side: bounds from 10.7 to
    // 20.3 are scanned from 9 to 21.
    for (int y = int(player.min.y) - 1; y <= int(player.max.y) + 1; ++y)
        for (int x = int(player.min.x) - 1; x <= int(player.max.x) + 1; ++x) {
            // Points off the screen are skipped before the index is formed, which keeps it inside
            // both pixel copies.
            if (x < 0 || y < 0 || x >= RenderMetrics::LogicalWidth || y >= RenderMetrics::LogicalHeight) continue;
            std::size_t i = std::size_t(y) * RenderMetrics::LogicalWidth + std::size_t(x);
            covered += plain[i] != touch[i];
        }
    EXPECT_EQ(covered, 0) << "pixels around the player changed when the buttons showed";
}

TEST_F(HudInTheGameTest, EscapeShowsThePauseLayerOverTheStoppedLevel)
{
    Script("10 down Pause\n11 up Pause\n");
    // The script presses Pause at frame 10, so the picture after five frames shows the level
    // unpaused.
    host.RunFrames(5);
    host.Render();
    const double playing = Brightness();
    host.RunFrames(15);
    hud = QV::UIGameSceneController::instance;
    ASSERT_NE(hud, nullptr);
    EXPECT_TRUE(hud->IsPaused());
    Shot("hud_pause.png");
    EXPECT_LT(Brightness(), kDimmed * playing);
}

TEST_F(HudInTheGameTest, EndingLayerWithNoRestartsLeftShowsThePlusBadge)
{
    host.RunFrames(2);
    hud = QV::UIGameSceneController::instance;
    ASSERT_NE(hud, nullptr);
    // The test calls no refresh after this write, so the badge has to follow from ShowEndingLayer
    // or the frame after it.
    QV::GameState::instance->gameData.restarts = 0;
    hud->ShowEndingLayer();
    host.RunFrames(1);
    EXPECT_TRUE(hud->plusEnd->activeInHierarchy());
    EXPECT_FALSE(hud->restartsCounterEnd->gameObject().activeInHierarchy());
    Shot("hud_ending.png");
}
