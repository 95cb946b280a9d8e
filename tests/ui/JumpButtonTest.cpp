/*
 * Presses the HUD's on-screen buttons with numbered fingers and checks the input flags and button
 * pictures that follow. A probe component samples the jump flags from inside its own Update,
 * because two of them hold for a single frame and the moment of reading matters; the other tests
 * read the HUD after the frame has run. Down and Up come before Frame(), so a touch is judged by
 * the frame that follows it.
 */
#include "HudTestScene.hpp"

#include "platform/core/Behaviour.hpp"
#include "platform/ui/UICanvasGroup.hpp"
#include "platform/ui/UIImage.hpp"

namespace {
// What the player sees of the HUD's jump flags in its Update.
class JumpProbe final : public Behaviour {
    SNW_COMPONENT(JumpProbe)
public:
    bool inputUp = false, rawInputUp = false, inputUpReleased = false;
    void Update() override
    {
        // Dereferenced without a check, so the probe may only be updated while a HUD exists.
        const QV::UIGameSceneController* hud = QV::UIGameSceneController::instance;
        inputUp = hud->inputUp();
        rawInputUp = hud->rawInputUp();
        inputUpReleased = hud->inputUpReleased();
    }
};

enum class Finger { Stay, Press, Release, PressAndRelease };
struct Step {
    Finger finger;
    bool inputUp, rawInputUp, inputUpReleased; // as the frame's updates see them
};
} // namespace

TEST_F(HudTest, JumpButtonFlagsFollowTheFrameOfPressAndRelease)
{
    const Step steps[] = {
        {Finger::Press, true, true, false},    // the press is seen in its own frame
        {Finger::Stay, false, true, false},    // held: no second jump
        {Finger::Stay, false, true, false},
        {Finger::Release, false, false, false},
        {Finger::Stay, false, false, true},    // the frame after the release
        {Finger::Stay, false, false, false},
        {Finger::PressAndRelease, false, false, false}, // within one frame: no jump
        {Finger::Stay, false, false, false},            // and no release either
    };
    // Created once for all the steps: each Frame() overwrites its three flags, and the
    // expectations read the samples of the frame just run.
    auto& probe = engine.CreateObject("Probe").AddComponent<JumpProbe>();
    SceneObject& jump = Find("JumpButton");
    // Counted from 1 so that a failure names its row: frame 4 is the Release.
    int frame = 0;
    for (const Step& s : steps) {
        ++frame;
        // PressAndRelease passes both conditions, press first, so the finger is down and up again
        // before the one Frame().
        if (s.finger == Finger::Press || s.finger == Finger::PressAndRelease) Down(jump, 1);
        if (s.finger == Finger::Release || s.finger == Finger::PressAndRelease) Up(jump, 1);
        Frame();
        EXPECT_EQ(probe.inputUp, s.inputUp) << "frame " << frame;
        EXPECT_EQ(probe.rawInputUp, s.rawInputUp) << "frame " << frame;
        EXPECT_EQ(probe.inputUpReleased, s.inputUpReleased) << "frame " << frame;
    }
}

TEST_F(HudTest, MovementButtonsWithTwoFingersAndTheirPicturesLightUpWhileHeld)
{
    SceneObject& left = Find("LeftButton");
    SceneObject& jump = Find("JumpButton");
    // Two finger numbers, so that lifting finger 1 below cannot let go of the jump button.
    Down(left, 1);
    Down(jump, 2);
    Frame();
    EXPECT_TRUE(hud->inputLeft());
    EXPECT_TRUE(hud->rawInputUp());
    EXPECT_FALSE(hud->inputRight());
    EXPECT_EQ(hud->leftButton->colour.a, QV::UIGameSceneController::kHeldAlpha);
    EXPECT_EQ(ui->eventSystem().selected(), &left) << "the held arrow becomes the selected object";

    Up(left, 1);
    Frame();
    EXPECT_FALSE(hud->inputLeft());
    EXPECT_TRUE(hud->rawInputUp()) << "the other finger still holds jump";
    EXPECT_EQ(hud->leftButton->colour.a, QV::UIGameSceneController::kIdleAlpha);
}

TEST_F(HudTest, TouchControlsHideWhileKeysAreUsedAndComeBackOnTouch)
{
    EXPECT_EQ(hud->touchControls->alpha, 0) << "the game starts on the keyboard";
    SceneObject& right = Find("RightButton");
    Down(right, 1);
    Frame();
    EXPECT_EQ(hud->touchControls->alpha, 1);
    EXPECT_TRUE(hud->inputRight()) << "a touch on a hidden button still presses it";
    Up(right, 1);
    // A gamepad key counts as keys too. No Frame() follows, so the controls must be hidden by the
    // time TapKey returns.
    TapKey(Key::Right, InputDevice::Gamepad);
    EXPECT_EQ(hud->touchControls->alpha, 0);
}
