/*
 * Holds the game clock from two sides at once, a dialog box and the pause layer, and checks when
 * it runs again. The fixture adds a dialog block to the HUD scene. The test opens the box, pauses,
 * then ends the two holds in both orders, comparing the game time with the value read while both
 * were on.
 */
#include "HudTestScene.hpp"

#include "platform/render/SpriteRenderer.hpp"
#include "triggers/DialogBlockController.hpp"

namespace {

// The pause layer and a talking block's box both hold the game clock; it
// runs again only when neither does, whichever lets go first.
class PauseUnderDialogTest : public HudTest {
protected:
    void SetUp() override
    {
        HudTest::SetUp();
        SceneObject& block = engine.CreateObject("DialogBlock");
        SceneObject& box = engine.CreateObject("Box", &block);
        auto& boxRenderer = box.AddComponent<SpriteRenderer>();
        boxRenderer.SetEnabled(false);
        dialog = &block.AddComponent<QV::DialogBlockController>();
        dialog->dialogBox = &boxRenderer;
        dialog->startHeight = 0.2f;
        dialog->endHeight = 1.4f;
        dialog->animationDuration = 0.25f;
        dialog->showDuration = 0.5f;
        Frame();
    }
    void RunUntilTheBoxCloses()
    {
        // The 600 frames are a limit: a box that stays open fails the assertion below instead of
        // looping forever.
        for (int i = 0; i < 600 && dialog->showing; ++i) Frame();
        ASSERT_FALSE(dialog->showing);
    }
    QV::DialogBlockController* dialog = nullptr;
};

TEST_F(PauseUnderDialogTest, TheClockRunsOnlyWhenBothHaveLetGo)
{
    enum class First { DialogCloses, PauseEnds };
    for (First first : {First::DialogCloses, First::PauseEnds}) {
        const char* what = first == First::DialogCloses ? "box closes first" : "pause ends first";
        // Both rounds use the same block and HUD, so each order has to end with the box closed and
        // the pause off.
        dialog->ShowDialogBox(false);
        Frame();
        TapKey(Key::Pause);
        ASSERT_TRUE(hud->IsPaused()) << what;
        const double stopped = Time::time();

        if (first == First::DialogCloses) {
            // The box has to close at time scale 0, so its timing cannot depend on game time.
            RunUntilTheBoxCloses();
            RunFor(0.5f);
            EXPECT_EQ(Time::timeScale(), 0) << what << ": the game stays stopped under the PAUSED layer";
            EXPECT_EQ(Time::time(), stopped) << what;
            TapKey(Key::Pause);
        } else {
            TapKey(Key::Pause);
            EXPECT_FALSE(hud->IsPaused()) << what;
            EXPECT_EQ(Time::timeScale(), 0) << what << ": the open box still holds the clock";
            EXPECT_EQ(Time::time(), stopped) << what;
            RunUntilTheBoxCloses();
        }
        EXPECT_EQ(Time::timeScale(), 1) << what;
        Frame();
        EXPECT_GT(Time::time(), stopped) << what << ": the game runs again";
    }
}

} // namespace
