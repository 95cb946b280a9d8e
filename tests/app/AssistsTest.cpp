#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameHost.hpp"
#include "game/BestTimes.hpp"
#include "game/GameOptions.hpp"
#include "motion/Controller2D.hpp"
#include "motion/Player.hpp"
#include "objects/FlagPoleController.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "support/LogCapture.hpp"
#include "support/TempDataFolder.hpp"
#include "triggers/DialogBlockController.hpp"
#include "triggers/LevelController.hpp"
#include "ui/OptionsScreen.hpp"
#include "ui/SpeedrunTimer.hpp"
#include "ui/UIGameSceneController.hpp"

using QV::GameOptions;

namespace {
// The course, its opening segment (16 units of flat ground) first.
class CourseRun {
public:
    explicit CourseRun(const std::string& script)
    {
        Snarewood::LevelController::pinnedOrder = {"Trap_01"};
        std::string error;
        EXPECT_TRUE(host.LoadScene("GameScene", error)) << error;
        EXPECT_TRUE(host.SetInputScriptText(script, error)) << error;
    }
    ~CourseRun() { Snarewood::LevelController::pinnedOrder.clear(); }

    QV::Player& player() { return *host.engine().FindObjectOfType<QV::Player>(); }
    float X() { return player().transform().position().x; }
    // The player's x after each of the next `frames` frames.
    std::vector<float> Track(int frames)
    {
        std::vector<float> xs;
        for (int i = 0; i < frames; ++i) {
            host.RunFrame();
            xs.push_back(X());
        }
        return xs;
    }

    TempDataFolder folder;
    LogCapture log;
    GameHost host{GameHost::Options{}};
};

constexpr const char* kRunRight = "5 down Right\n";
constexpr int kUpToSpeed = 90; // frames: past the run-up at half speed too
constexpr int kSpan = 60;      // frames measured: one second of real time
} // namespace

// Half speed: the same second of real time covers half the ground, and the
// scale comes back after the pause layer, the options over it and a dialog box.
TEST(GameSpeedTest, HalfSpeedGivesHalfTheDistanceAndSurvivesPausesAndTheDialogBox)
{
    float full = 0;
    {
        CourseRun run(kRunRight);
        run.host.RunFrames(kUpToSpeed);
        float from = run.X();
        run.host.RunFrames(kSpan);
        full = run.X() - from;
    }
    CourseRun run(std::string("options game-speed=50\n") + kRunRight + "100 down Pause\n101 up Pause\n");
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f) << "the replay's options line sets the clock";
    run.host.RunFrames(kUpToSpeed);
    float from = run.X();
    run.host.RunFrames(10); // frames 91-100: the pause comes in frame 100
    const float beforePause = run.X() - from;
    auto* hud = QV::UIGameSceneController::instance;
    ASSERT_NE(hud, nullptr);
    ASSERT_TRUE(hud->IsPaused());
    EXPECT_EQ(Time::timeScale(), 0.f);
    const float pausedAt = run.X();
    hud->OptionsBtnPressed();
    run.host.RunFrames(5);
    ASSERT_TRUE(QV::OptionsScreen::IsOpen());
    EXPECT_FLOAT_EQ(run.X(), pausedAt) << "nothing moves under the options";
    QV::OptionsScreen* options = run.host.engine().FindObjectOfType<QV::OptionsScreen>();
    ASSERT_NE(options, nullptr);
    options->Close();
    run.host.RunFrames(1);
    EXPECT_FALSE(QV::OptionsScreen::IsOpen());
    hud->ResumeBtnPressed();
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f) << "the pause gives the chosen scale back";
    // A talking block's box holds the clock while it opens and closes, and gives it back.
    SceneObject& block = run.host.engine().CreateObject("DialogBlock");
    SceneObject& box = block.engine().CreateObject("Box", &block);
    auto& boxRenderer = box.AddComponent<SpriteRenderer>();
    auto& dialog = block.AddComponent<QV::DialogBlockController>();
    dialog.dialogBox = &boxRenderer;
    dialog.showDuration = 0.2f;
    run.host.RunFrame();
    dialog.ShowDialogBox(false);
    run.host.RunFrame();
    EXPECT_EQ(Time::timeScale(), 0.f) << "the box holds the clock";
    for (int i = 0; i < 600 && dialog.showing; ++i) run.host.RunFrame();
    ASSERT_FALSE(dialog.showing);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f) << "and gives the chosen scale back";
    // A full-screen ad holds it the same way, as one more owner.
    int ad = 0;
    Time::Stop(&ad);
    EXPECT_EQ(Time::timeScale(), 0.f);
    Time::Resume(&ad);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
    from = run.X();
    run.host.RunFrames(kSpan - 10);
    const float half = beforePause + (run.X() - from);
    EXPECT_NEAR(half, full / 2, 0.02f * full) << "full speed covered " << full;

    hud->RestartBtnPressed(false);
    EXPECT_FLOAT_EQ(Time::chosenTimeScale(), 0.5f) << "a restart keeps the game speed";
}

namespace {
// Frames in which the player stands on the ground after a hop at frame 20,
// with a second press of jump at `pressAt` (0: none).
struct Landing {
    int landedAt = -1;     // first frame whose update starts on the ground after the hop
    bool jumpedAgain = false;
};

Landing Hop(int pressAt, bool buffer)
{
    std::string script = std::string("options jump-buffer=") + (buffer ? "on" : "off") + "\n20 down Up\n23 up Up\n";
    if (pressAt > 0) script += std::to_string(pressAt) + " down Up\n" + std::to_string(pressAt + 1) + " up Up\n";
    CourseRun run(script);
    Landing l;
    bool airborne = false;
    for (int frame = 1; frame <= 120; ++frame) {
        run.host.RunFrame();
        QV::Player& p = run.player();
        const bool below = p.controller()->collisions.below;
        if (!below) airborne = true;
        if (airborne && below && l.landedAt < 0) l.landedAt = frame + 1;
        if (l.landedAt > 0 && frame >= l.landedAt && frame <= l.landedAt + 2 && p.velocity.y > 0) l.jumpedAgain = true;
    }
    return l;
}
} // namespace

TEST(JumpBufferTest, AJumpPressedFourFramesBeforeLandingFiresAndOneTenFramesBeforeDoesNot)
{
    const Landing plain = Hop(0, true);
    ASSERT_GT(plain.landedAt, 25);
    EXPECT_FALSE(plain.jumpedAgain);
    struct Case {
        int framesBefore;
        bool buffer;
        bool jumps;
    };
    for (const Case& c : {Case{4, true, true}, Case{1, true, true}, Case{GameOptions::kJumpBufferFrames, true, true},
                          Case{10, true, false}, Case{4, false, false}}) {
        const Landing l = Hop(plain.landedAt - c.framesBefore, c.buffer);
        EXPECT_EQ(l.landedAt, plain.landedAt) << "the press in the air changes nothing before landing";
        EXPECT_EQ(l.jumpedAgain, c.jumps) << c.framesBefore << " frames before landing, buffer " << c.buffer;
    }
}

TEST(SpeedrunTimerTest, TheTimerCountsGameTimeAndStopsAtTheFlag)
{
    CourseRun run("options speedrun-timer=on\n");
    run.host.RunFrames(60);
    QV::SpeedrunTimer* timer = QV::SpeedrunTimer::instance;
    ASSERT_NE(timer, nullptr);
    EXPECT_NEAR(timer->seconds, 1.0, 0.05);
    QV::UIGameSceneController::instance->PauseBtnPressed();
    run.host.RunFrames(30);
    EXPECT_NEAR(timer->seconds, 1.0, 0.05) << "a paused game's clock does not run";
    QV::UIGameSceneController::instance->ResumeBtnPressed();
    run.host.RunFrames(30);
    const double atFlag = timer->seconds;
    SceneObject& poleObj = run.host.engine().CreateObject("Pole");
    auto& pole = poleObj.AddComponent<QV::FlagPoleController>();
    pole.LowerFlag(run.player());
    run.host.RunFrames(60);
    EXPECT_FALSE(timer->running);
    EXPECT_DOUBLE_EQ(timer->seconds, atFlag) << "stopped at the flag";
    EXPECT_TRUE(timer->newBest);
    EXPECT_EQ(QV::BestTimes::Best(0, "GameScene"), atFlag);

    // A run started again at the checkpoint is not a whole run: however fast, no record.
    QV::UIGameSceneController::instance->RestartBtnPressed(true);
    run.host.RunFrames(2);
    timer = QV::SpeedrunTimer::instance;
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->fromCheckpoint);
    SceneObject& again = run.host.engine().CreateObject("Pole");
    again.AddComponent<QV::FlagPoleController>().LowerFlag(run.player());
    run.host.RunFrames(2);
    EXPECT_FALSE(timer->running);
    EXPECT_LT(timer->seconds, atFlag);
    EXPECT_FALSE(timer->newBest);
    EXPECT_EQ(QV::BestTimes::Best(0, "GameScene"), atFlag);
}
