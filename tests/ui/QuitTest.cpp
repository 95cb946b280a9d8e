/*
 * Follows a request to quit from the main menu and from the pause layer up to the engine's quit
 * flag. The menu tests load the real scene through MenuTest and read the save file back to see
 * what the quit wrote. The last test uses the HUD fixture, where the question lies on top of a
 * pause that has to survive it.
 */
#include <gtest/gtest.h>

#include <string>

#include "HudTestScene.hpp"
#include "platform/core/QuitSupport.hpp"
#include "platform/ui/EventSystem.hpp"
#include "ui/MenuTestHost.hpp"
#include "ui/QuitPrompt.hpp"
#include "ui/UIMainMenuController.hpp"

namespace {
bool Shown(const SceneObject& o) { return o.activeInHierarchy(); }
} // namespace

// The main menu's QUIT quits at once; Escape asks first, and a second Escape
// or STAY keeps the game. The quit saves what no change saved yet.
class MainMenuQuitTest : public MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        Load("MainMenu");
    }
    // Quitting is a flag on the engine, so a test can go on reading scene and save after it is
    // set.
    bool quitting() { return host.engine().quitRequested(); }
    SceneObject& layer() { return Named("QuitLayer"); }
};

TEST_F(MainMenuQuitTest, EscapeAsksAndASecondEscapeOrStayKeepsTheGame)
{
    ASSERT_TRUE(QuitSupport::Available());
    EXPECT_TRUE(Shown(Named("QuitButton")));
    EXPECT_FALSE(Shown(layer()));
    TapKey(Key::Pause);
    EXPECT_TRUE(Shown(layer())) << "Escape on the menu asks";
    EXPECT_FALSE(quitting());
    TapKey(Key::Pause);
    EXPECT_FALSE(Shown(layer())) << "a second Escape answers STAY";
    // Back opens the question just as Pause did, this time to answer it with Enter.
    TapKey(Key::Back);
    ASSERT_TRUE(Shown(layer()));
    TapKey(Key::Confirm);
    EXPECT_FALSE(Shown(layer())) << "Enter presses STAY, the safe answer, selected first";
    EXPECT_FALSE(quitting());
    EXPECT_EQ(host.engine().sceneName(), "MainMenu") << "that Enter started no slot";
}

TEST_F(MainMenuQuitTest, QuitFromTheQuestionSavesAndEnds)
{
    // Saved() loads the file into a fresh GameData, so the check below sees what was written, not
    // the running state.
    Find<QV::UIMainMenuController>().SFXToggle();
    ASSERT_TRUE(Saved().SFX) << "the sound toggle alone does not save";
    TapKey(Key::Pause);
    Tap(Named("ConfirmQuitButton"));
    EXPECT_TRUE(quitting());
    EXPECT_FALSE(Saved().SFX) << "the last save before the game ends";
}

TEST_F(MainMenuQuitTest, TheMenuButtonQuitsWithoutAsking)
{
    Tap(Named("QuitButton"));
    EXPECT_TRUE(quitting());
}

TEST_F(MainMenuQuitTest, EscapeClosesAnotherLayerFirst)
{
    // All rounds share one scene, so each layer has to be closed again before the next one opens.
    for (const char* other : {"RateLayer", "ConfirmDeleteLayer", "LevelSlotPrompt"}) {
        SCOPED_TRACE(other);
        if (std::string(other) == "LevelSlotPrompt") Tap(Named("LevelsButton")); // asks for a card
        else Named(other).SetActive(true);
        host.RunFrame();
        TapKey(Key::Pause);
        EXPECT_FALSE(Shown(Named(other)));
        EXPECT_FALSE(Shown(layer())) << "that Escape was the other layer's";
    }
}

// The pause layer asks first: a run is on.
TEST_F(HudTest, PauseLayerQuitAsksAndEscapeGoesBackToThePause)
{
    TapKey(Key::Pause);
    ASSERT_TRUE(hud->IsPaused());
    // Selected by hand, so that Confirm presses QUIT whatever the pause layer selected itself.
    EventSystem::Current()->SetSelected(&Find("QuitButton"));
    TapKey(Key::Confirm);
    EXPECT_TRUE(Find("QuitLayer").activeInHierarchy());
    EXPECT_FALSE(engine.quitRequested());
    TapKey(Key::Pause);
    EXPECT_FALSE(Find("QuitLayer").activeInHierarchy());
    EXPECT_TRUE(hud->IsPaused()) << "that Escape closed the question, not the pause";
    EXPECT_EQ(EventSystem::Current()->selected(), &Find("QuitButton")) << "the keys are back on QUIT";
    Tap(Find("QuitButton"));
    Tap(Find("ConfirmQuitButton"));
    EXPECT_TRUE(engine.quitRequested());
}
