/*
 * Checks the message box that a dialog block opens: it grows, shows its message, shrinks and hides
 * again while the game clock stands still. The fixture wires a block, a box and a message together
 * in a small engine and steps it by hand. A test calls ShowDialogBox and lets RunToEnd play the
 * frames and count the phases. The expected counts follow from the durations set in SetUp, and the
 * tests also look at the time scale before, during and after the box.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/core/Time.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "triggers/DialogBlockController.hpp"

using QV::DialogBlockController;

namespace {

constexpr float kFrame = 1.f / 60.f; // s: the game's frame rate

class DialogBlockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SceneObject& block = engine.CreateObject("DialogBlock");
        block.AddComponent<SpriteRenderer>().SetSprite("dialog_block");
        SceneObject& box = engine.CreateObject("Box", &block);
        boxRenderer = &box.AddComponent<SpriteRenderer>();
        boxRenderer->tiledSize = {3, 0.2f};
        // Box and message start switched off, so a test that finds them enabled knows that showing
        // the dialog did it.
        boxRenderer->SetEnabled(false);
        SceneObject& text = engine.CreateObject("Msg", &box);
        msgRenderer = &text.AddComponent<SpriteRenderer>();
        msgRenderer->SetEnabled(false);
        dialog = &block.AddComponent<DialogBlockController>();
        dialog->dialogBox = boxRenderer;
        dialog->msg = msgRenderer;
        dialog->startHeight = 0.2f;
        dialog->endHeight = 1.4f;
        // At 60 frames a second, 0.5 s makes 30 frames of growing and 30 of shrinking, and the 1 s
        // of showing makes 60 frames.
        dialog->animationDuration = 0.5f;
        dialog->showDuration = 1;
        dialog->spikedSprite.Set("spikes");
        engine.Frame(kFrame); // first frame: the block finds its renderer
    }

    struct Recording {
        int opening = 0; // frames the box grew before the message showed
        int message = 0; // frames the message was up
        int closing = 0; // frames the box shrank after it
        // Starts true and is only ever narrowed, so it also stays true when no frame was recorded;
        // the phase counts must show that frames ran.
        bool clockStopped = true;
        std::vector<float> heights;
    };

    // Runs frames until the box is done, recording what each frame left behind.
    Recording RunToEnd(int maxFrames = 400)
    {
        Recording r;
        bool seenMessage = false;
        // A whole run takes about 120 frames; the limit ends the loop even if the box stays open.
        for (int i = 0; i < maxFrames && dialog->showing; ++i) {
            engine.Frame(kFrame);
            // The frame that closes the box is left out, since by then the clock runs again and
            // would spoil clockStopped.
            if (!dialog->showing) break;
            r.clockStopped = r.clockStopped && Time::timeScale() == 0;
            r.heights.push_back(boxRenderer->tiledSize.y);
            if (msgRenderer->enabled()) {
                seenMessage = true;
                ++r.message;
            } else {
                // A frame without the message belongs to the opening until the message has been
                // seen once, and to the closing after that.
                ++(seenMessage ? r.closing : r.opening);
            }
        }
        return r;
    }

    Engine engine;
    SpriteRenderer* boxRenderer = nullptr;
    SpriteRenderer* msgRenderer = nullptr;
    DialogBlockController* dialog = nullptr;
};

TEST_F(DialogBlockTest, OpensShowsAndClosesOnRealTimeWithTheClockStopped)
{
    // A scale other than 1 shows that the earlier value is put back, not just a fixed 1.
    Time::SetTimeScale(0.75f);
    double gameTimeBefore = Time::time();
    dialog->ShowDialogBox(false);
    EXPECT_TRUE(dialog->showing);
    EXPECT_TRUE(boxRenderer->enabled());
    EXPECT_EQ(Time::timeScale(), 0);

    Recording r = RunToEnd();
    EXPECT_NEAR(r.opening, 30, 1);
    EXPECT_NEAR(r.message, 60, 1);
    EXPECT_NEAR(r.closing, 30, 1);
    EXPECT_TRUE(r.clockStopped);
    EXPECT_DOUBLE_EQ(Time::time(), gameTimeBefore) << "no game time passed while the box showed";

    ASSERT_GT(r.heights.size(), 60u);
    // The box grows 1.2 units in 30 frames, or 0.04 a frame, so the last height before the message
    // may be one such step short of 1.4.
    EXPECT_NEAR(r.heights[r.opening - 1], 1.4f, 1.2f / 30 + 1e-4f) << "opened to just about the end height";
    for (int i = 1; i < r.opening; ++i) EXPECT_GE(r.heights[i], r.heights[i - 1]);
    EXPECT_NEAR(r.heights.back(), 0.2f, 1.2f / 30 + 1e-4f);

    EXPECT_FALSE(dialog->showing);
    EXPECT_FALSE(boxRenderer->enabled());
    EXPECT_FALSE(msgRenderer->enabled());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.75f) << "the kept time scale comes back";
}

TEST_F(DialogBlockTest, APauseInEffectStaysAfterTheBoxCloses)
{
    // With the scale already 0, closing has to put back 0, and the box must still animate on real
    // time.
    Time::SetTimeScale(0);
    dialog->ShowDialogBox(false);
    Recording r = RunToEnd();
    EXPECT_GT(r.closing, 0);
    EXPECT_EQ(Time::timeScale(), 0);
}

TEST_F(DialogBlockTest, ASecondBumpWhileOpenIsIgnoredAndOneAfterOpensAgain)
{
    dialog->ShowDialogBox(false);
    for (int i = 0; i < 10; ++i) engine.Frame(kFrame);
    float height = boxRenderer->tiledSize.y;
    dialog->ShowDialogBox(false);
    EXPECT_FLOAT_EQ(boxRenderer->tiledSize.y, height) << "the box did not start over";
    Recording rest = RunToEnd();
    // The ten frames run by hand plus about twenty more make one opening of 30; a restart would
    // bring the sum to about 40.
    EXPECT_NEAR(10 + rest.opening, 30, 1) << "the first opening just went on";
    EXPECT_EQ(Time::timeScale(), 1);

    dialog->ShowDialogBox(false);
    EXPECT_TRUE(dialog->showing);
    Recording again = RunToEnd();
    EXPECT_NEAR(again.opening, 30, 1);
    EXPECT_NEAR(again.message, 60, 1);
}

TEST_F(DialogBlockTest, SwitchedOffMidwayGivesTheClockBack)
{
    dialog->ShowDialogBox(false);
    engine.Frame(kFrame);
    dialog->gameObject().SetActive(false);
    // No frame runs after the switch-off, so the clock must be given back by the deactivation
    // itself.
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(dialog->showing);
}

TEST_F(DialogBlockTest, SpikesChangeTheBlocksLook)
{
    dialog->ShowSpikes();
    EXPECT_EQ(dialog->gameObject().GetComponent<SpriteRenderer>()->sprite.name, "spikes");
}

} // namespace
